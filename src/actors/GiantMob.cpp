/*
 * Drives a boss through standing, walking and attacking by its status: the setters choose a status
 * and store what it needs, and the step methods play the matching frame table and move the boss. A
 * walk ends by itself in the standing status. Frame stepping, the lunge and the hits come from the
 * base class.
 */
#include "actors/GiantMob.h"

#include <cstdlib>

namespace {

using Seq = EffectBossMob::Seq;

const Seq kStand{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
const Seq kWalk{0, 0, 0, 2, 2, 2, 3, 3, 3, 4, 4, 4};
const Seq kAttack3{0, 0, 0, 4, 4, 4, 5, 5, 5, 6, 6, 6};
const Seq kAttack4{0, 0, 0, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10, 10, 11, 11};

}  // namespace

GiantMob::GiantMob(int32_t id, int16_t px, int16_t py, int32_t templateID, int32_t hp, int32_t maxHp,
                   int32_t /*s*/) {
    mobId = id;
    this->hp = hp;
    this->maxHp = maxHp;
    templateId = templateID;
    x = xFirst = xTo = px + 20;
    y = yFirst = yTo = py;
    loadKindSheet(108);
    status = STATUS_STAND;
}

void GiantMob::setAttack(const std::vector<std::shared_ptr<Char>>& targets,
                         const std::vector<int32_t>& damages, int8_t type) {
    storeAttack(targets, damages, type);
    status = STATUS_ATTACK;
}

void GiantMob::moveTo(int16_t x) {
    xTo = x;
    status = STATUS_MOVE;
}

const Seq& GiantMob::standSequence() const {
    return kStand;
}

void GiantMob::updateAttackStep() {
    if (attackType == 3) {
        attackStepWithEnd(kAttack3);
        lungeToFirstTarget(true);
        // The lunge has moved the boss, so its walk goal follows along and does not point back to
        // the old place.
        xTo = x;
    } else if (attackType == 4) {
        attackStepWithEnd(kAttack4);
    } else {
        return;
    }
    if (frameIndex == 8) hitTargets(102);
}

void GiantMob::updateWalkStep() {
    stepKindFrame(kWalk);
    // Two pixels a step can miss an odd distance, hence the snap below: from 100 to 105 it goes
    // 102, 104 and then lands on 105.
    x += x >= xTo ? -2 : 2;
    y = yTo;
    dir = x < xTo ? 1 : -1;
    if (std::abs(x - xTo) <= 1) {
        x = xTo;
        status = STATUS_STAND;
    }
}

void GiantMob::addDyingEffect() {
    addDyingEffectIn(x - 20, y - 20, 40, 20);
}
