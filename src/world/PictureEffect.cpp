/*
 * Plays two forms of numbered picture effect, chosen by type when the object is built: a banner
 * that falls to a resting line, and a group of sparkle parts that restart at new places. The
 * constructor prepares the data of one form, update then advances the ticks and positions, and
 * paint derives the frame to draw from those ticks. Both forms finish by setting ended, after
 * which paint draws nothing. A landing banner can pass its place on to a further effect through
 * GameScreen.
 */
#include "world/PictureEffect.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/SoundEffects.h"
#include "play/GameScreen.h"

namespace {
constexpr int32_t kBannerDuration = 100, kSparkleDuration = 90;
constexpr int32_t kStartSpeed = 10, kTopSpeed = 15;
constexpr int32_t kFirstBannerPicture = 4, kSparklePicture = 7;
// Half the size of picture 5: how far the flashes scatter.
constexpr int32_t kScatterX = 45, kScatterY = 34;
constexpr int32_t kTicksPerFrame = 3, kBannerTicksPerFrame = 5;
constexpr int32_t kSparkleSound = 30;
}  // namespace

PicturePtr PictureEffect::loadPicture(int32_t id) {
    if (id < 0) return nullptr;
    return MainCanvas::loadImage("/e/e_" + std::to_string(id) + ".png");
}

PictureEffect::PictureEffect(int32_t type, int32_t subtype, int32_t x, int32_t y, int32_t levelPaint,
                             int32_t dir)
    : type(type), subtype(subtype), x(x), y(y), levelPaint(levelPaint), dir(dir) {
    if (isBanner()) prepareBanner();
    if (isSparkle()) prepareSparkle();
}

void PictureEffect::prepareBanner() {
    // Types 0 to 2 map to pictures 4 to 6, so type 2 loads picture 6.
    strip = std::make_shared<FrameStrip>(kFirstBannerPicture + type);
    duration = kBannerDuration;
    speed = kStartSpeed;
    fallY = 0;
    restY = MainCanvas::h / 3 + 10;
}

void PictureEffect::prepareSparkle() {
    duration = kSparkleDuration;
    const int32_t count = GameMath::randomRange(3, 5);
    for (int32_t i = 0; i < count; ++i) {
        auto part = std::make_shared<EffectPart>();
        // This place stands for subtypes other than 0; for subtype 0 placePart overwrites it at
        // once.
        part->x = x + GameMath::randomNonZero(4);
        part->y = y + GameMath::randomNonZero(5);
        if (subtype == 0) {
            placePart(*part, i);
            part->strip = std::make_shared<FrameStrip>(kSparklePicture);
        }
        parts.add(part);
    }
}

void PictureEffect::placePart(EffectPart& part, int32_t index) const {
    part.delay = GameMath::random(10);
    const int32_t side = index % 2 == 1 ? 1 : -1;
    part.x = x + side * GameMath::random(kScatterX);
    part.y = y - GameMath::random(kScatterY);
}

void PictureEffect::update() {
    if (isBanner())
        updateBanner();
    else if (isSparkle())
        updateSparkle();
    else
        ended = true;  // no form to play: gone instead of held for ever
}

void PictureEffect::updateBanner() {
    tick += 1;
    x = MainCanvas::w / 2;
    // y takes the height reached on the tick before: with fallY at 23 after two ticks, the third
    // sets y to 23 and then moves fallY to 36.
    y = fallY;
    if (tick > duration) ended = true;
    // The speed rises before the first step, so the banner moves by 11, 12, 13, 14 and then 15
    // pixels per tick.
    speed = std::min(speed + 1, kTopSpeed);
    if (fallY + speed < restY) {
        fallY += speed;
        return;
    }
    fallY = restY;
    // Later ticks come through here too while the banner rests; landed limits the follow-up to one
    // start.
    if (landed) return;
    landed = true;
    if (subtype == -1) return;
    // A banner following a banner starts nothing more, so one landing never becomes a chain.
    const bool followUpIsBanner = subtype >= 0 && subtype <= 2;
    GameScreen::addMapEffect(subtype, followUpIsBanner ? -1 : 0, x, y, levelPaint, 0);
}

void PictureEffect::updateSparkle() {
    tick += 1;
    for (int32_t i = 0; i < parts.size(); ++i) {
        const auto part = parts.at(i);
        if (!part) continue;
        part->update();
        if (part->tick == part->delay)
            SoundEffects::playAt(part->x, part->y, kSparkleSound, SoundEffects::effectVolume);
        const int32_t frames = part->strip ? part->strip->frameCount : 1;
        // A run lasts three ticks a frame after the delay: with 4 frames the part restarts once
        // its tick is 12 past the delay. Passing the index again keeps the part on its side.
        if (part->tick - part->delay > kTicksPerFrame * frames - 1) {
            part->tick = 0;
            if (subtype == 0) placePart(*part, i);
        }
    }
    if (tick >= duration) ended = true;
}

void PictureEffect::paint(DrawContext& g) {
    if (ended || tick < 0) return;
    try {
        if (isBanner()) paintBanner(g);
        if (isSparkle()) paintSparkle(g);
    } catch (const std::exception&) {
        // The frame goes on without this effect.
    }
}

void PictureEffect::paintBanner(DrawContext& g) const {
    if (!strip) return;
    const int32_t step = tick / kBannerTicksPerFrame;
    // A frame holds for 5 ticks and the strip repeats: tick 23 gives step 4, which is frame 0 of a
    // 4-frame strip. The zero test avoids a division by zero.
    const int32_t frame = strip->frameCount == 0 ? step : step % strip->frameCount;
    strip->drawFrame(frame, x, y, 0, DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_BOTTOM, g);
}

void PictureEffect::paintSparkle(DrawContext& g) const {
    for (const auto& part : parts) {
        // A part still waiting out its delay has a negative age and is skipped.
        if (!part || !part->strip || part->tick - part->delay < 0) continue;
        const int32_t step = (part->tick - part->delay) / kTicksPerFrame;
        const int32_t frame = part->strip->frameCount == 0 ? step : step % part->strip->frameCount;
        part->strip->drawFrame(frame, part->x, part->y, 0,
                               DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y, g);
    }
}
