/*
 * Supplies the frame sequences and attack timing that the base class plays for this boss.
 * setAttack stores the attack and restarts the sequence; each attack step then advances it, and
 * one chosen index triggers the hit or the darts.
 */
#include "actors/BossMonster.h"

namespace {

using Seq = EffectBossMob::Seq;

// One entry per tick, so a repeated number holds that frame longer; here each frame lasts six
// ticks.
const Seq kStand{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
const Seq kAttack0{0, 0, 0, 7, 7, 7, 8, 8, 8, 9, 9, 9};
const Seq kAttack1{0, 0, 0, 10, 10, 10, 11, 11, 11, 12, 12, 12};
// Also the rise of the jump.
const Seq kAttack2{4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 6, 3, 3, 3, 2, 2, 2, 1, 1, 1};
const Seq kFall{6, 6, 6, 3, 3, 3, 2, 2, 2, 1, 1, 1};

}  // namespace

BossMonster::BossMonster(int32_t id, int16_t px, int16_t py, int32_t templateID, int32_t hp, int32_t maxHp,
                         int32_t /*s*/) {
    mobId = id;
    this->hp = hp;
    this->maxHp = maxHp;
    templateId = templateID;
    x = xTo = px + 20;
    y = yFirst = yTo = py;
    loadKindSheet(109);
    status = STATUS_STAND;
}

void BossMonster::setAttack(const std::vector<std::shared_ptr<Char>>& targets,
                            const std::vector<int32_t>& damages, int8_t type) {
    storeAttack(targets, damages, type);
    status = STATUS_ATTACK;
    // The hit indices below count from the start of the sequence, so a leftover index could skip
    // the hit.
    frameIndex = 0;
}

const Seq& BossMonster::standSequence() const {
    return kStand;
}

void BossMonster::updateAttackStep() {
    switch (attackType) {
        case 0:
            attackStepWithEnd(kAttack0);
            lungeToFirstTarget(true);
            // The target follows the lunge, so it no longer names the place held before.
            xTo = x;
            if (frameIndex == 8) hitTargets(102);
            break;
        case 1:
            attackStepWithEnd(kAttack1);
            if (frameIndex == 8) launchDarts(45, 25);
            break;
        case 2:
            attackStepWithEnd(kAttack2);
            lungeToFirstTarget(false);
            xTo = x;
            yTo = y;
            // Index 12 is the first tick of frame 3, right after frame 6 was held for six ticks.
            if (frameIndex == 12) hitTargets(102);
            break;
        default:
            break;
    }
}

void BossMonster::updateJumpStep() {
    updateJump(kAttack2, kFall);
}

void BossMonster::addDyingEffect() {
    addDyingEffectIn(x - 25, y - 30, 50, 20);
}
