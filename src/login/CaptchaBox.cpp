/*
 * Draws the captcha picture, its text and a small animated sprite that trails the character, and
 * moves that sprite from within the paint call. Each paint picks a target in screen coordinates,
 * draws at the current position and then eases towards the target, so speed depends on how often
 * paint runs. Once the finished flag is set, the next paint ends the check.
 */
#include "login/CaptchaBox.h"

#include "actors/Char.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"

namespace {
constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
constexpr int32_t kFrameSize = 40;
}  // namespace

void CaptchaBox::loadImage() {
    picture = MainCanvas::loadImage("/mainImage/myTexture2dmobCapcha.png");
}

void CaptchaBox::reset() {
    picture.reset();
    x = y = targetX = targetY = fractionX = fractionY = 0;
    facing = 1;
    frame = frameTicks = holdTicks = 0;
    hold = finished = false;
}

void CaptchaBox::paint(DrawContext& g, int32_t charX, int32_t charY) {
    aim(charX, charY);
    facing = charX - GameScreen::cmx < x ? -1 : 1;
    if (GameScreen::captchaPicture) g.drawImage(GameScreen::captchaPicture, x, y - 40, kCentre);
    InfoBubble::paintPopupFrame(g, x - 25, y - 70, 50, 20, 0xFFFFFF, false);
    if (BitmapFont::tahoma_7b_brown)
        BitmapFont::tahoma_7b_brown->drawString(g, GameScreen::captchaText, x, y - 65, BitmapFont::ALIGN_CENTER);
    if (finished) finish();
    if (picture) {
        // The sprite bobs: it sits one pixel lower on ticks 6 to 9 of every ten.
        const int32_t lift = MainCanvas::gameTick % 10 > 5 ? 1 : 0;
        g.drawRegion(picture, 0, frame * kFrameSize, kFrameSize, kFrameSize, facing == -1 ? 2 : 0, x, y + 3 + lift,
                     kCentre);
    }
    follow(y, targetY, fractionY);
    follow(x, targetX, fractionX);
    if (++frameTicks >= 5) {
        frameTicks = 0;
        frame = frame >= 2 ? 0 : frame + 1;
    }
}

// The height is renewed on every call, the sideways target only on every third tick, 20 pixels to
// one side of the character. While held, the target is the character's own point, for five calls.
void CaptchaBox::aim(int32_t charX, int32_t charY) {
    int32_t height = charY - 40;
    if (hold) {
        if (++holdTicks >= 5) {
            hold = false;
            holdTicks = 0;
        }
        targetX = charX - GameScreen::cmx;
        height = charY;
    } else if (MainCanvas::gameTick % 3 == 0) {
        const bool right = Char::getOwnCharacter()->dir == 1;
        targetX = charX - GameScreen::cmx + (right ? -20 : 20);
    }
    targetY = height - GameScreen::cmy;
}

// Clearing the flag first makes this run once per check. The effect takes map coordinates, so the
// camera offset is added back.
void CaptchaBox::finish() {
    finished = false;
    EffectManager::addEffect(std::make_shared<Effect>(18, x + GameScreen::cmx, y + GameScreen::cmy, 2, 10, -1));
    GameScreen::captchaMob.reset();
    // The next check starts from the map origin.
    x = targetX = -GameScreen::cmx;
    y = targetY = -GameScreen::cmy;
    fractionX = fractionY = 0;
}

// Covers a quarter of the distance per call, counted in sixteenths of a pixel. From 0 to 10 the
// fraction becomes 40, which moves 2 and keeps 8 for the next call.
void CaptchaBox::follow(int32_t& position, int32_t target, int32_t& fraction) {
    if (target == position) return;
    fraction += (target - position) * 4;
    position += fraction >> 4;
    fraction &= 0xF;
}
