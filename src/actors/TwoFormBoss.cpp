/*
 * Runs a boss whose form picks the frame sequences and the hit box. setAttack stores the targets
 * and sets a status, and the step methods then play the matching sequence and fire darts, hits or
 * the shake at fixed positions in it. Those positions are compared with frameIndex, so the
 * sequences and the numbers must be changed together.
 */
#include "actors/TwoFormBoss.h"

#include <algorithm>

#include "app/MainCanvas.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"

namespace {

using Seq = EffectBossMob::Seq;

// Index 0 the first form, 1 the second.
const Seq kStand[2] = {{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
                       {37, 37, 37, 38, 38, 38, 39, 39, 40, 40, 40, 39, 39, 39, 38, 38, 38}};
const Seq kAttack0{0, 0, 34, 34, 35, 35, 36, 36, 2, 2, 1, 1};
// Both lists must be longer than 18 entries, because the hit comes at frameIndex 18; they have 23
// and 20.
const Seq kAttack1[2] = {{0, 0, 0, 4, 4, 6, 6, 9, 9, 10, 10, 13, 13, 15, 15, 17, 17, 19, 19, 21, 21, 23, 23},
                         {37, 37, 5, 5, 7, 7, 11, 11, 14, 14, 16, 16, 18, 18, 20, 20, 22, 22, 24, 24}};
const Seq kAttack2[2] = {{0, 0, 1, 1, 4, 4, 6, 6, 8, 8, 25, 25, 26, 26, 28, 28, 30, 30, 32, 32, 2, 2, 1, 1},
                         {37, 37, 37, 38, 38, 5, 5, 7, 7, 11, 11, 27, 27, 29, 29, 31, 31, 33, 33, 38, 38}};
const Seq kRise{8, 8, 9, 9, 10, 10, 12, 12};
const Seq kFall{0, 0, 1, 1, 4, 4, 6, 6, 8, 8, 25, 25, 26, 26, 28, 28, 30, 30, 32, 32, 2, 2, 1, 1};

}  // namespace

TwoFormBoss::TwoFormBoss(int32_t id, int16_t px, int16_t py, int32_t templateID, int32_t hp, int32_t maxhp,
                         int32_t s) {
    this->hp = hp;
    maxHp = maxhp;
    // The shifted x is also the home position: px 100 gives 120 for both x and xFirst.
    x = xFirst = px + 20;
    y = yFirst = py;
    mobId = id;
    templateId = templateID;
    if (s == 2) {
        loadSecondForm();
        isSecondForm = true;
    } else if (s == 1) {
        loadSecondForm();
    } else if (s == 0) {
        loadFirstForm();
    }
    status = STATUS_STAND;
}

void TwoFormBoss::loadFirstForm() {
    loadKindSheet(101);
}

// Changes the sheet and the status but not isSecondForm, so a caller that wants the second form's
// sequences and hit box must set that too.
void TwoFormBoss::loadSecondForm() {
    loadKindSheet(100);
    status = STATUS_STAND;
}

void TwoFormBoss::startJump() {
    status = STATUS_APPEAR;
    jumpUp = true;
}

void TwoFormBoss::setAttack(const std::vector<std::shared_ptr<Char>>& targets,
                            const std::vector<int32_t>& damages, int8_t type) {
    // Comes first because hitTargets takes no target list and type 4 calls it right away, without
    // changing the status.
    storeAttack(targets, damages, type);
    frameIndex = 0;
    if (type <= 2 || type == 7) {
        status = STATUS_ATTACK;
    } else if (type == 3) {
        jumpUp = true;
        status = STATUS_APPEAR;
    } else if (type == 4) {
        hitTargets(0);
    }
}

const Seq& TwoFormBoss::standSequence() const {
    return kStand[isSecondForm ? 1 : 0];
}

void TwoFormBoss::updateAttackStep() {
    const int32_t form = isSecondForm ? 1 : 0;
    switch (attackType) {
        case 7:
            updateCharge();
            break;
        case 0:
            attackStepWithEnd(kAttack0);
            if (frameIndex == 8) launchDarts(45, 30);
            break;
        case 1:
            attackStepWithEnd(kAttack1[form]);
            lungeToFirstTarget(true);
            if (frameIndex == 18) hitTargets(102);
            break;
        case 2:
            attackStepWithEnd(kAttack2[form]);
            // Tested after the step; entry 13 exists in both forms' lists, which have 24 and 21
            // entries.
            if (frameIndex == 13) {
                GameScreen::shakeCount = 10;
                waveActive = true;
                hitTargets(0);
            }
            break;
        default:
            break;
    }
}

void TwoFormBoss::updateCharge() {
    // The pose holds on entry 9 until the next command.
    frameIndex = std::min(frameIndex, 8);
    stepKindFrame(kAttack0);
    // On every fourth tick an effect is added 15 pixels to one side: x 200 gives 215 for dir 1 and
    // 185 otherwise.
    if (MainCanvas::gameTick % 4 == 0)
        AttachedEffect::addToCharacter(70, dir == 1 ? x + 15 : x - 15, y - 40, 1);
}

void TwoFormBoss::updateJumpStep() {
    updateJump(kRise, kFall);
}

void TwoFormBoss::addDyingEffect() {
    // Starts 30 left of x, half of the 60 passed on. The first form lies 40 higher, the same gap
    // as between the two results of getY.
    addDyingEffectIn(x - 30, isSecondForm ? y : y - 40, 60, 20);
}
