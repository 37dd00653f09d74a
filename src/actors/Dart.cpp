/*
 * Flies a projectile at a Char and delivers the hit on landing. add puts the dart in worldEffects,
 * and each update runs several steps, which steer through DartFlight until the target is near or
 * the life limit is passed. land then applies the result and takes the dart out of the list.
 */
#include "actors/Dart.h"

#include <cstdlib>

#include "actors/Char.h"
#include "foundation/GameMath.h"
#include "foundation/SoundEffects.h"
#include "world/AttachedEffect.h"
#include "world/TileMap.h"

namespace {
constexpr int32_t kAimAbove = 10;
constexpr int32_t kLifeOnMap0 = 600, kLife = 60;
constexpr int32_t kBlockedEffect = 80, kHitEffect = 81;

bool isDead(const Char& c) {
    return c.state == 5 || c.state == 14;
}
}  // namespace

Dart::Dart(int32_t x, int32_t y, bool isBoss, int32_t dame, int32_t dameMp, const std::shared_ptr<Char>& c,
           int32_t dartType)
    : dame(dame), dameMp(dameMp), isBoss(isBoss), dartType(dartType), c(c) {
    template_ = templateOf(dartType);
    // Must be set before setAngle, which computes the velocity from it.
    speed = template_ ? template_->speed : 0;
    this->x = x;
    this->y = y;
    setAngle(GameMath::angle(c->cx - x, c->cy - y));
    if (isInViewX()) SoundEffects::getInstance().playDartSound(dartType);
}

std::shared_ptr<Dart> Dart::add(int32_t x, int32_t y, bool isBoss, int32_t dame, int32_t dameMp,
                                const std::shared_ptr<Char>& c, int32_t dartType) {
    if (!c) return nullptr;
    auto dart = std::make_shared<Dart>(x, y, isBoss, dame, dameMp, c, dartType);
    worldEffects.add(dart);
    return dart;
}

void Dart::update() {
    // Without a kind to fly by, the hit lands at once so no damage is lost.
    if (!template_) {
        land();
        return;
    }
    for (int32_t i = 0; i < template_->stepsPerTick; ++i) {
        if (step()) return;
    }
    ageTrail();
}

bool Dart::step() {
    leaveTrailPoint();
    // Measured anew for each step, because flightStep leaves other values in dx and dy.
    dx = c->cx - x;
    dy = c->cy - y - kAimAbove;
    life += 1;
    if (isDead(*c)) {
        // A dead target is closed in on by half the distance per step, besides the normal flight.
        x += (c->cx - x) / 2;
        y += (c->cy - y) / 2;
    }
    if (hasArrived()) {
        land();
        return true;
    }
    flightStep();
    return false;
}

bool Dart::hasArrived() const {
    // Life counts steps, not ticks: with 2 steps per tick, the limit of 60 is passed in tick 31.
    const int32_t limit = TileMap::mapId == 0 ? kLifeOnMap0 : kLife;
    return (std::abs(dx) <= 15 && std::abs(dy) < 16) || life > limit;
}

// A blocked hit shows effect 80 alone. With -1 no damage is dealt, yet effect 81 still plays; a
// target with a negative id likewise gets effect 81 without damage.
void Dart::land() {
    if (c->id >= 0) {
        if (dameMp == kBlocked)
            AttachedEffect::addToCharacter(kBlockedEffect, c, 1);
        else if (dameMp != kShowNothing)
            c->takeDamage(dame, dameMp, false, true);
    }
    if (dameMp != kBlocked) {
        AttachedEffect::addToCharacter(kHitEffect, c, 1);
        if (isInViewX()) SoundEffects::getInstance().playDartFlightSound();
    }
    // Last: the list may hold the only reference to this dart.
    leave(worldEffects);
}
