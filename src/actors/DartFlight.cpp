/*
 * Steers, moves and paints a dart together with its fading trail. The owner sets dx and dy to the
 * distance to the target before flightStep, which turns, accelerates and moves the dart.
 * leaveTrailPoint records positions, and ageTrail raises their index, which both selects a point's
 * picture and decides when it is dropped.
 */
#include "actors/DartFlight.h"

#include <cstdlib>
#include <vector>

#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "play/GameScreen.h"
#include "world/Arrow.h"

namespace {
constexpr int32_t kTurn = 15;
constexpr int32_t kAcceleration = 1024;
constexpr int32_t kTopSpeed = 8192;
// Closer than 64 px a target behind the dart does not make it turn.
constexpr int64_t kTurnDistanceSquared = 4096;
constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X + DrawContext::ANCHOR_CENTER_Y;

// Speeds and sines are in units of 1/1024, so speed 8192 at a sine of 512 gives 4096, or 4 pixels
// per step.
int32_t scaled(int32_t speed, int32_t trig) {
    return static_cast<int32_t>((int64_t{speed} * trig) >> 10);
}

// The id at index i, or none when the array is too short.
const int16_t* idAt(const std::vector<int16_t>& ids, int64_t i) {
    return i >= 0 && i < static_cast<int64_t>(ids.size()) ? &ids[static_cast<size_t>(i)] : nullptr;
}

void drawIdAt(DrawContext& g, const std::vector<int16_t>& ids, int64_t i, int32_t x, int32_t y,
              int32_t transform) {
    if (const int16_t* id = idAt(ids, i)) SmallImageStore::drawSmallImage(g, *id, x, y, transform, kCentred);
}
}  // namespace

DartTemplatePtr DartFlight::templateOf(int32_t dartType) {
    const auto& table = GameScreen::dartTemplates;
    if (dartType < 0 || static_cast<size_t>(dartType) >= table.size()) return nullptr;
    return table[static_cast<size_t>(dartType)];
}

void DartFlight::setAngle(int32_t a) {
    angle = a;
    vx = scaled(speed, GameMath::cos(a));
    vy = scaled(speed, GameMath::sin(a));
}

void DartFlight::flightStep() {
    const int32_t a = GameMath::angle(dx, dy);
    const int32_t d = a - angle;
    const int64_t distanceSquared = int64_t{dx} * dx + int64_t{dy} * dy;
    if (std::abs(d) < 90 || distanceSquared > kTurnDistanceSquared) {
        if (std::abs(d) >= kTurn) {
            // Takes the shorter way round: heading 350 toward 10 gives d = -340, below -180, so
            // the dart turns +15 through 360 instead of going back.
            const int32_t t = (d >= 0 && d < 180) || d < -180 ? kTurn : -kTurn;
            angle = GameMath::fixAngle(angle + t);
        } else {
            angle = a;
        }
    }
    // The last addition may pass the top: 7500 becomes 8524 and stays there. setAngle follows, so
    // the velocity uses the new speed and heading.
    if (speed < kTopSpeed) speed += kAcceleration;
    setAngle(angle);
    const int32_t sumX = vx + dx, sumY = vy + dy;
    x += sumX >> 10;
    dx = sumX & 1023;
    y += sumY >> 10;
    dy = sumY & 1023;
}

void DartFlight::leaveTrailPoint() {
    if (hasTail()) trail.add(std::make_shared<MapPoint>(x, y));
}

// A point lives as long as the tail has pictures for it: with 4 pictures it goes when its index
// reaches 4. Without a template the limit is 0, which drops points from the front.
void DartFlight::ageTrail() {
    const int32_t life = template_ ? static_cast<int32_t>(template_->tail.size()) : 0;
    for (const auto& point : trail) point->index += 1;
    // Oldest first, so the points to drop lead the list.
    while (trail.size() > 0 && trail.at(0)->index >= life) trail.removeAt(0);
}

bool DartFlight::isInViewX() const {
    return x >= GameScreen::cmx && x <= GameScreen::cmx + GameScreen::screenWidth;
}

// Later layers cover earlier ones: under-tail, under-head, tail, head, then sparks.
void DartFlight::paintDart(DrawContext& g) const {
    if (!template_) return;
    const DartTemplate& t = *template_;
    const int32_t s = Arrow::sectorOf(360 - angle);
    const int32_t picture = Arrow::sectorPicture[static_cast<size_t>(s)];
    const int32_t transform = Arrow::sectorTransform[static_cast<size_t>(s)];
    const int32_t frames = static_cast<int32_t>(t.headUnder.size());
    // Zero frames must not reach the modulo; k is then 0, so the first head picture can still be
    // drawn.
    const int32_t k = frames == 0 ? 0 : MainCanvas::gameTick % frames;
    const int32_t n = trail.size();
    // The under-tail covers the newer half of the trail: of 5 points, those at 2, 3 and 4.
    for (int32_t i = n / 2; i < n; ++i) {
        const auto p = trail.at(i);
        drawIdAt(g, t.tailUnder, p->index, p->x, p->y, 0);
    }
    if (k >= 0 && k < frames) drawIdAt(g, t.headUnder[static_cast<size_t>(k)], picture, x, y, transform);
    for (const auto& p : trail) drawIdAt(g, t.tail, p->index, p->x, p->y, 0);
    if (k >= 0 && static_cast<size_t>(k) < t.head.size())
        drawIdAt(g, t.head[static_cast<size_t>(k)], picture, x, y, transform);
    const bool odd = MainCanvas::gameTick % 2 != 0;
    for (const auto& p : trail) {
        // Drawn by lot again for each point at each paint, so sparks flicker; sparkChance acts as
        // a percentage.
        if (GameMath::random(100) < t.sparkChance)
            drawIdAt(g, odd ? t.sparksAlt : t.sparks, p->index, p->x, p->y, 0);
    }
}
