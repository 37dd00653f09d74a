/*
 * Advances one character by one tick. update() first runs the upkeep shared by all modes, such as
 * shown hp and countdowns, then lets the first active special mode take the rest of the tick:
 * teleport, hold, meditation or charge. Without one, updateNormal() works in a fixed order: flying
 * skills, binds, regeneration, orders or queued steps, the state routine, then updateAfterState(),
 * which may override what the state routine set. Seconds are counted by the clock through
 * countDown(), while everyNth() and the frame counters go by ticks.
 */
#include <algorithm>
#include <cstdlib>

#include "actors/Char.h"
#include "actors/ChatBubble.h"
#include "actors/ChatPopup.h"
#include "actors/ClanImage.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/HomingDart.h"
#include "actors/Mob.h"
#include "actors/TimedEffect.h"
#include "app/MainCanvas.h"
#include "foundation/SysUtil.h"
#include "play/GameScreen.h"
#include "world/Arrow.h"
#include "world/AttachedEffect.h"
#include "world/TileMap.h"

namespace {
bool everyNth(int32_t n) {
    return MainCanvas::gameTick % n == 0;
}

// Takes one second each time more than gapMs have passed since the last step; stops at 0.
void countDown(int32_t& seconds, int64_t& tick, int64_t gapMs) {
    // The mark moves to now, not by gapMs, so a call after a stall of 5 seconds takes one second,
    // not five.
    const int64_t now = SysUtil::nowMillis();
    if (now - tick <= gapMs) return;
    tick = now;
    if (seconds > 0) --seconds;
}

// A countdown starts when its flag is first seen set and is forgotten when the flag is seen clear.
void runCountdown(bool on, int64_t& started, int32_t& seconds, int64_t& tick, int32_t startSeconds,
                  int64_t gapMs) {
    // The seconds keep their last value, and nothing here clears the flag when they reach 0; only
    // the flag starts and ends a run.
    if (!on) {
        started = 0;
        return;
    }
    if (started == 0) {
        started = 1;
        seconds = startSeconds;
        tick = SysUtil::nowMillis();
        return;
    }
    countDown(seconds, tick, gapMs);
}

void addEffectAt(int32_t id, int32_t x, int32_t y, int32_t loop) {
    EffectManager::addEffect(std::make_shared<Effect>(id, x, y, 3, loop, 1));
}

// value + add, capped at cap and kept inside 32 bits.
int32_t addCapped(int32_t value, int64_t add, int32_t cap) {
    // The 64-bit sum cannot wrap: 2147483600 plus 100 under a cap of INT32_MAX gives 2147483647
    // instead of a negative value.
    const int64_t sum = std::min<int64_t>(int64_t{value} + add, cap);
    return static_cast<int32_t>(std::max<int64_t>(sum, INT32_MIN));
}
}  // namespace

void Char::update() {
    if (isHidden || isHeldInPlace) return;
    updateFollower();
    if (!isMe && hp < 1 && clanId != -100 && state != 5 && state != 14)
        stopAndStand(static_cast<int16_t>(cx), static_cast<int16_t>(cy));
    updateShownHp();
    updateTitle();
    if (!isMe && GameScreen::freezeChars) return;
    updateTimedStates();
    updateMapBall();
    if (charFocus && charFocus->cy < 0) charFocus.reset();
    if (fusionHold) ++fusionHoldFrames;
    if (isFused && everyNth(25)) AttachedEffect::addToCharacter(114, weak_from_this().lock(), 1);
    // Order is priority from here on: the first mode found active ends the tick, so none of
    // updateNormal() runs under it.
    if (teleportPending) return finishTeleport();
    playSkillSounds();
    if (isUpdateSuspended) return;
    if (isSuspended) return updateServerHold();
    if (isMeditating) return updateMeditation();
    if (isCharging || isChargeB) {
        if (isCharging)
            updateCharging();
        else
            updateRising();
        return countCharge();
    }
    updateNormal();
}

void Char::updateFollower() {
    if (!follower) return;
    if (everyNth(3)) {
        int32_t x = getOwnCharacter()->dir == 1 ? cx - 20 : cx + 20;
        // Keeps the target 100 pixels from either map edge: a cx of 110 with an offset of -20
        // gives 90, raised to 100.
        x = std::max(100, std::min(x, TileMap::pixelWidth() - 100));
        follower->targetX = x;
        follower->targetY = cy - 40;
        follower->direction = cx < follower->x ? -1 : 1;
    }
    follower->update();
}

void Char::updateShownHp() {
    if (hitHold) {
        if (++hitHoldFrames >= 20) {
            hitHold = false;
            hitHoldFrames = 0;
        }
        return;
    }
    if (hpShown > hp) {
        const int64_t gap = int64_t{hpShown} - hp;
        // Falls by half the gap but at least 1, or it would stall one point short: from 100 to 60
        // it shows 80, 70, 65, 63, 62, 61, 60. A rise is shown at once.
        hpShown = static_cast<int32_t>(hpShown - std::max<int64_t>(1, gap / 2));
    } else {
        hpShown = hp;
    }
}

void Char::updateTitle() {
    if (titleSeconds <= 0) return;
    const int64_t now = SysUtil::nowMillis();
    if (now - titleLastTick <= 999) return;
    titleLastTick = now;
    --titleSeconds;
}

void Char::updateTimedStates() {
    runCountdown(isHypnotised, hypnosisStarted, hypnosisSeconds, hypnosisTick, 11, 1000);
    if (isHypnotised && everyNth(10)) addEffectAt(41, cx, cy, 1);
    if (hasWhistle) {
        // One shot: the countdown and its effect start, then the flag is spent.
        hasWhistle = false;
        // Because the flag is already spent, the seconds themselves mark a running count; setting
        // the flag again restarts it at 30.
        whistleSeconds = 30;
        whistleTick = SysUtil::nowMillis();
        addEffectAt(39, cx, cy, 3);
    } else if (whistleSeconds > 0) {
        countDown(whistleSeconds, whistleTick, 999);
    }
    runCountdown(isStunned, stunStarted, stunSeconds, stunTick, 4, 999);
    if (isStunned && everyNth(5)) AttachedEffect::addToCharacter(113, weak_from_this().lock(), 1);
    runCountdown(hasShield, shieldStarted, shieldSeconds, shieldTick, 45, 1000);
    if (hasShield) {
        if (!shieldEffect || everyNth(5)) shieldEffect = std::make_shared<Effect>(33, cx, cy + 37, 3, 3, 1);
        shieldEffect->update();
        shieldEffect->x = cx;
        shieldEffect->y = cy + 37;
    }
    runCountdown(transformKind == 1, monkeyStarted, monkeySeconds, monkeyTick, 120, 999);
    // A second bind counts its seconds again.
    if (isBound == 0) boundStarted = 0;
}

void Char::updateMapBall() {
    if (!isInBallMaps()) return;
    // A negative bag skips the lookup and counts as not carrying; the sets are keyed by the bag
    // number as decimal text.
    const auto found =
        bag >= 0 ? ClanImage::bagImageSets.find(std::to_string(bag)) : ClanImage::bagImageSets.end();
    const auto set = found != ClanImage::bagImageSets.end() ? found->second : nullptr;
    const bool carries =
        set && std::find(set->idImage.begin(), set->idImage.end(), 2322) != set->idImage.end();
    if (!carries) {
        carriesMapBall = false;
        mapBallSeconds = 0;
        return;
    }
    carriesMapBall = true;
    // 0 doubles as not started, so a ball still carried when the count runs out starts a new 300
    // seconds on the next call.
    if (mapBallSeconds == 0) {
        mapBallSeconds = 300;
        mapBallTick = SysUtil::nowMillis();
        return;
    }
    countDown(mapBallSeconds, mapBallTick, 999);
}

void Char::finishTeleport() {
    teleportPending = false;
    teleportCounter = 0;
    targetX = targetY = stateTimer = 0;
    cx = teleportX;
    cy = teleportY;
    if (teleportKind == 1) {
        if (isMe) {
            lastSentX = cx;
            lastSentY = cy;
        }
        moveStep.reset();
        noMoveSend = false;
        AttachedEffect::addToCharacter(173, cx, cy, 1);
    } else {
        AttachedEffect::addToCharacter(60, cx, cy, 1);
    }
    // Chosen last, since onGround() must judge the landing point: 1 on the ground, 4 in the air.
    state = onGround() ? 1 : 4;
}

void Char::updateServerHold() {
    frame = 23;
    if (everyNth(5)) AttachedEffect::addToCharacter(113, cx, cy, 1);
    const int64_t now = SysUtil::nowMillis();
    if (now - suspendTick > 999) {
        suspendTick = now;
        // Lowered before the test, so the hold ends one step below 0: from 3 it goes 2, 1, 0, -1
        // and lasts four steps.
        if (--suspendSeconds < 0) {
            isSuspended = false;
            chargeDuration = 0;
            if (isMe) {
                isMoveLocked = false;
                GameScreen::isSuspended = false;
            }
        }
    }
    if (TileMap::tileFlagsAt(cx, cy) != 0) return;
    ++idleFrames;
    flightSwing();
}

void Char::updateMeditation() {
    isMoveLocked = true;
    frame = 17;
    if (everyNth(5)) {
        AttachedEffect::addToCharacter(154, cx, cy - 10, 2);
        AttachedEffect::addToCharacter(1, cx, cy + 10, 1);
    }
    // The lock is set again on every tick above, so it has to be lifted together with
    // isMeditating.
    if (++meditationCounter >= 500) {
        isMeditating = false;
        isMoveLocked = false;
    }
}

void Char::countCharge() {
    if (++chargeCounter >= 500) stopAttackState();
}

void Char::updateNormal() {
    if (isMe) updateMenuButton();
    if (hasShadow) findGroundBelow();
    if (isTeleportHidden) return;
    if (chatBubble) chatBubble->update();
    if (ghostFrames > 0) --ghostFrames;
    if (markTimer > 0) {
        if (everyNth(2)) --markTimer;
        // 61 and 31 are end points as well as 0: from 90 the timer stops after 29 steps at 61,
        // from 60 at 31, and from 30 it runs down to 0.
        if (markTimer == 61 || markTimer == 31) markTimer = 0;
    }
    stepSkillAnimation();
    followSummonedMob();
    // The arrow may end itself and drop the owner's hold on it.
    if (const auto flying = arrow) flying->update();
    if (const auto dart = homingDart) dart->update();
    advanceHitEffects();
    // A bound, stunned, hypnotised or binding character skips all the rest, regeneration and
    // pending moves included.
    if (!updateBinds()) return;
    if (hp > 0) updateRegeneration();
    updateCameraTarget();
    tickCounter100 = (tickCounter100 + 1) % 100;
    if (isMe) {
        if (!updateMyOrders()) return;
    } else {
        updateQueuedSteps();
    }
    runStateRoutine();
    updateAfterState();
}

bool Char::updateBinds() {
    if (isBound != 0) {
        if (everyNth(5)) EffectManager::addEffect(std::make_shared<Effect>(32, cx, cy + 24, 3, 5, 1));
        if (boundStarted == 0) {
            boundStarted = 1;
            boundSeconds = 35;
            boundTick = SysUtil::nowMillis();
        } else {
            countDown(boundSeconds, boundTick, 999);
        }
        return false;
    }
    if (isStunned || isHypnotised) return false;
    if (isBinding) {
        // Even when checkBind() ends the bind, this tick stays blocked; normal updating can resume
        // on the next.
        checkBind();
        frame = onGround() ? 16 : 31;
        return false;
    }
    return true;
}

void Char::checkBind() {
    const bool targetDead = bindTargetChar && (bindTargetChar->state == 14 || bindTargetChar->state == 5);
    const bool mobDying = bindTargetMob && bindTargetMob->status == 1;
    const bool walkedAway = isMe && state == 2 && moveStep;
    if (!targetDead && !mobDying && !walkedAway) return;
    isBinding = false;
    bindTargetChar.reset();
    bindTargetMob.reset();
}

void Char::updateRegeneration() {
    if (MainCanvas::isShortPulse) {
        for (const auto& effect : timedEffects) {
            if (!effect || !effect->template_) continue;
            const int32_t kind = effect->template_->type;
            if (kind == 0 || kind == 12 || kind == 4 || kind == 17)
                hp = addCapped(hp, effect->param, INT32_MAX);
            if (kind == 0 || kind == 12) mp = addCapped(mp, effect->param, INT32_MAX);
            // Drains 3 percent of maxHp but leaves at least 1 hp: a maxHp of 1250 gives 3750 / 100
            // = 37. The product is 64-bit because maxHp times 3 can overflow.
            if (kind == 13) hp = std::max(1, addCapped(hp, -(int64_t{maxHp} * 3 / 100), INT32_MAX));
        }
    }
    if (MainCanvas::isLongPulse) {
        if (hpRegen > 0) hp = addCapped(hp, hpRegen, INT32_MAX);
        if (mpRegen > 0) mp = addCapped(mp, mpRegen, INT32_MAX);
    }
    // Clamped once after all sources, so hp may pass maxHp in between: at 100 of 100, a gain of 20
    // before a loss of 3 still ends at 100.
    hp = std::min(hp, maxHp);
    mp = std::min(mp, maxMp);
}

void Char::updateCameraTarget() {
    if (!isCameraTarget) return;
    GameScreen::camTargetX = cx - GameScreen::halfWidth;
    GameScreen::camTargetY = cy - GameScreen::twoThirdsHeight;
    if (MainCanvas::w < 240) GameScreen::camTargetX += dir * GameScreen::sixthWidth;
}

void Char::updateAfterState() {
    if (hurtFrames > 0) {
        frame = 23;
        --hurtFrames;
    }
    // Both at 0 means nothing is waiting, so a move to exactly (0, 0) cannot be expressed.
    if (pendingMoveX != 0 || pendingMoveY != 0) {
        stopAndStand(pendingMoveX, pendingMoveY);
        pendingMoveX = pendingMoveY = 0;
    }
    if (teleportIn) updateTeleportIn();
    if (state != 10) bobOffset = 0;
    if (isRegenerating) updateSkillRegen();
    updatePulledUp();
    updateMount();
    for (const auto& effect : effects) {
        if (effect) effect->update();
    }
    updateBlink();
    updateAnimatedHead();
}

// Slot 0 counts, slots 1 and 2 hold the destination. The first call shows the effect, nine more
// count up to 10, and the eleventh makes the jump.
void Char::updateTeleportIn() {
    auto& counter = (*teleportIn)[0];
    if (counter == 0) {
        counter = 1;
        AttachedEffect::addToCharacter(60, weak_from_this().lock(), 1);
    } else if (counter >= 1 && counter <= 9) {
        ++counter;
    } else if (counter == 10) {
        cx = (*teleportIn)[1];
        cy = (*teleportIn)[2];
        // counter refers into teleportIn, so it and the destination must be read before this
        // reset.
        teleportIn.reset();
        AttachedEffect::addToCharacter(60, weak_from_this().lock(), 1);
        if (!isMe) return;
        const bool grounded = onGround();
        if (grounded)
            send();
        else
            state = 4;
        constexpr size_t kTeleportInSkillPaint = 38;
        const auto& table = GameScreen::skillPaints;
        setAutoSkillPaint(table.size() > kTeleportInSkillPaint ? table[kTeleportInSkillPaint] : nullptr,
                          grounded ? 0 : 1);
    }
}

void Char::updatePulledUp() {
    if (!isPulledUp) return;
    // y grows downward: on a map 1000 pixels high the pull ends once cy is 760 or less. The own
    // character then goes on in state 4, while others stop at once in state 1.
    const bool risen = cy <= TileMap::pixelHeight() - 240;
    state = 3;
    vy = -8;
    if (isMe) movementLocked = true;
    if (!risen) return;
    isPulledUp = false;
    if (isMe) {
        movementLocked = false;
        state = 4;
    } else {
        vy = 0;
        state = 1;
    }
}
