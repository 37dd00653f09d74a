/*
 * Flies a dart from its thrower to the thrower's current focus and settles the attack on arrival.
 * The focus is read again on each update, so the dart follows a moving target and turns to a new
 * one. Each flight step leaves a trail point, aims, and either hits or moves on. All endings run
 * through onHit, which clears the thrower's skill state and its hold on the dart.
 */
#include "actors/HomingDart.h"

#include <cstdlib>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/SkillPaint.h"
#include "foundation/GameMath.h"
#include "foundation/SoundEffects.h"
#include "play/GameScreen.h"

namespace {
constexpr int32_t kAimBeside = 10;
constexpr int32_t kHitBox = 20;
}  // namespace

HomingDart::HomingDart(const std::shared_ptr<Char>& charBelong, int32_t dartType,
                       std::shared_ptr<SkillPaint> sp, int32_t x, int32_t y)
    : charBelong(charBelong), sp(std::move(sp)) {
    template_ = templateOf(dartType);
    speed = template_ ? template_->speed : 0;
    this->x = x;
    this->y = y;
    const MapObject* target = charBelong ? targetOf(*charBelong) : nullptr;
    setAngle(target ? GameMath::angle(target->getX() - x, target->getY() - y) : 0);
}

const MapObject* HomingDart::targetOf(const Char& owner) {
    if (owner.mobFocus) return owner.mobFocus.get();
    return owner.charFocus.get();
}

void HomingDart::update() {
    const auto owner = charBelong.lock();
    if (!owner) return;
    const MapObject* target = targetOf(*owner);
    if (!target) {
        // The focus vanished in flight: the attack is still sent and the thrower freed, but no
        // damage is applied here.
        onHit(owner);
        return;
    }
    // Without a kind to fly by, the hit lands at once rather than the dart blocking its thrower for ever.
    if (!template_) {
        hit(owner);
        return;
    }
    for (int32_t i = 0; i < template_->stepsPerTick; ++i) {
        leaveTrailPoint();
        if (aimAt(*target, *owner)) {
            hit(owner);
            // The dart may already be destroyed by the hit, so the loop and the trail must not
            // touch it again.
            return;
        }
        flightStep();
    }
    ageTrail();
}

bool HomingDart::aimAt(const MapObject& target, const Char& owner) {
    // Aims at the side facing the thrower: with the thrower at 100 and the target at 60 the aim
    // point is 70. A dart at 89 is 19 px off and close enough, one at 90 is not.
    const int32_t tx = target.getX() < owner.cx ? target.getX() + kAimBeside : target.getX() - kAimBeside;
    dx = tx - x;
    dy = target.getY() - target.getHeight() / 2 - y;
    return std::abs(dx) < kHitBox && std::abs(dy) < kHitBox;
}

void HomingDart::hit(const std::shared_ptr<Char>& owner) {
    const CharPtr focus = owner->charFocus;
    // Only my own character takes its damage here, from the values stored with its last hit.
    if (focus && focus->isMe)
        focus->takeDamage(focus->lastHitDamage, 0, focus->lastHitCrit, focus->lastHitShown);
    onHit(owner);
}

void HomingDart::onHit(const std::shared_ptr<Char>& owner) {
    if (!owner->impactFlash && isInViewX()) SoundEffects::getInstance().playStrikeSound();
    owner->sendAttack();
    if (owner->impactFlash) {
        owner->impactFlash = false;
        const bool dead = owner->state == 5 || owner->state == 14;
        if (owner->isMe && owner->isCharging && !dead) owner->isCharging = false;
        // Needs the dart's position, so it has to come before the reset at the end.
        GameScreen::getInstance()->startWhiteFlash(x, y);
    }
    owner->skillPaint.reset();
    owner->skillPaintData.reset();
    owner->skillReleased = false;
    owner->homingDart.reset();
}
