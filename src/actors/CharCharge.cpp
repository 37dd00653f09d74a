/*
 * Runs one step per call of the standing charge, the rising charge and the regeneration skill.
 * Both charges end through chargeTimeUp, which reads chargeStart and chargeDuration; the rising
 * one sets chargeStart itself at the top of its climb, while the standing one needs it set
 * beforehand. Visuals run for any character, but casting, bar gains and requests to the server are
 * kept to the own character.
 */
#include <algorithm>

#include "actors/Char.h"
#include "actors/Skill.h"
#include "app/MainCanvas.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"
#include "world/TileMap.h"

namespace {
bool everyNth(int32_t n) {
    return MainCanvas::gameTick % n == 0;
}

// The charge is released after 10 s, or sooner when its own length has passed.
bool chargeTimeUp(int64_t start, int32_t duration) {
    const int64_t passed = SysUtil::nowMillis() - start;
    // A duration of 3000 ends the charge after 3000 ms; a duration of 15000 is cut off once 10000
    // ms have passed.
    return passed > 10000 || passed > duration;
}

// value + add, kept inside 32 bits and at most cap.
int32_t addUpTo(int32_t value, int64_t add, int32_t cap) {
    // Taking the larger of value and cap means a value already above the cap is not pulled down:
    // 95 + 10 with cap 100 gives 100, but 120 + 5 stays 120.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + add, INT32_MIN, std::max(value, cap)));
}
}  // namespace

void Char::updateCharging() {
    ++chargeCounter;
    advanceHitEffects();
    stepSkillAnimation();
    teleportIn.reset();
    moveStep.reset();
    frame = isMe && !onGround() && planet != 2 ? 12 : 17;
    if (planet == 2) {
        if (everyNth(3)) AttachedEffect::addToCharacter(154, cx, cy - height / 2 + 10, 1);
        if (everyNth(5))
            AttachedEffect::addToCharacter(114, cx + GameMath::randomRange(-20, 20),
                                           cy - height / 2 + GameMath::randomRange(-20, 20), 1);
    } else if (planet == 1 && everyNth(2)) {
        AttachedEffect::addToCharacter(70, dir == 1 ? cx - 18 : cx + 18, cy - height / 2 + 8, 1);
        AttachedEffect::addToCharacter(70, dir == 1 ? cx + 23 : cx - 23, cy - height / 2 + 15, 1);
    }
    if (chargeTimeUp(chargeStart, chargeDuration)) releaseCharge();
}

void Char::releaseCharge() {
    stopAttackState();
    if (isMe) {
        GameScreen::autoFireTicks = 0;
        if (planet == 2) {
            setAutoSkillPaint(currentSkillPaint(), onGround() ? 0 : 1);
            RequestSender::getInstance().sendByte45(8);
        } else if (planet == 1) {
            isCasting = true;
            useSkill(currentSkillPaint(), onGround() ? 0 : 1);
        }
    } else if (planet == 2) {
        const auto& table = GameScreen::skillPaints;
        // The paint id of another character may lie outside the table, so it is checked first; an
        // unknown id passes null instead of reading past the end.
        const bool known = chargeSkillPaintId >= 0 && static_cast<size_t>(chargeSkillPaintId) < table.size();
        setAutoSkillPaint(known ? table[static_cast<size_t>(chargeSkillPaintId)] : nullptr, 0);
    } else {
        return;
    }
    if (planet == 2 && state != 5 && state != 14) GameScreen::getInstance()->startWhiteFlash(cx, cy);
}

// The first 20 calls lift the character 3 pixels each, 60 in all when chargeBCounter starts at 0.
// After that it hangs still until the time is up. A ceiling at head height ends the charge in
// either phase.
void Char::updateRising() {
    advanceHitEffects();
    stepSkillAnimation();
    ++chargeBCounter;
    teleportIn.reset();
    moveStep.reset();
    if (TileMap::tileTypeAt(cx, cy - height, kCeiling)) return stopAttackState();
    // The clock starts only at the top, so the climb does not use up the charge duration.
    if (chargeBCounter == 20) chargeStart = SysUtil::nowMillis();
    if (chargeBCounter <= 20) {
        if (state != 5 && state != 14) state = 3;
        vy = -3;
        cy -= 3;
        frame = 7;
        return;
    }
    if (chargeTimeUp(chargeStart, chargeDuration)) {
        isChargeB = false;
        if (!isMe) return;
        isCasting = true;
        isAirSkill = true;
        useSkill(currentSkillPaint(), onGround() ? 0 : 1);
        return;
    }
    frame = 32;
    if (planet == 0 && everyNth(3)) AttachedEffect::addToCharacter(153, cx, cy - height, 2);
}

void Char::updateSkillRegen() {
    frame = 17;
    if (everyNth(4)) AttachedEffect::addToCharacter(1, cx, cy, 1);
    if (!isMe) return;
    const int64_t now = SysUtil::nowMillis();
    if (now - regenTick <= 999) return;
    regenTick = now;
    // The skill's damage field serves as the percentage here: with maxHp 5000 and damage 10 the
    // gain is 500. Without a current skill the gain is 0.
    const int64_t percent = currentSkill ? currentSkill->damage : 0;
    // 64 bits: a large maximum times the percent does not fit in an int.
    const int64_t hpGain = int64_t{maxHp} * percent / 100;
    const int64_t mpGain = int64_t{maxMp} * percent / 100;
    hp = addUpTo(hp, hpGain, maxHp);
    mp = addUpTo(mp, mpGain, maxMp);
    const int32_t textY = cy - height - 20;
    // The text shows the computed gain and appears only while the bar is still not full after
    // adding it.
    if (hp < maxHp) GameScreen::startFlyText("+" + std::to_string(hpGain) + " " + TextTable::hpText, cx, textY, 0, -1, 9);
    if (mp < maxMp) GameScreen::startFlyText("+" + std::to_string(mpGain) + " " + TextTable::kiText, cx, textY, 0, -1, 10);
    // Sent about once a second, even when both bars are full; endHoldAndRegen sends 3 when a move
    // ends the regeneration.
    RequestSender::getInstance().sendByte45(2);
}
