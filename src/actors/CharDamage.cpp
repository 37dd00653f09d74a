/*
 * Applies a hit to the bars and its visible signs, and clears the binding and hold states.
 * takeDamage lowers both bars, holds their display, shows the text and flinch, then settles a
 * delayed death.
 */
#include <algorithm>
#include <string>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "foundation/TextTable.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"

namespace {
// value - loss, raised to 0 and kept inside 32 bits.
int32_t lose(int32_t value, int32_t loss) {
    // A loss above the value stops at 0: 50 - 80 gives 0.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} - loss, 0, INT32_MAX));
}

void holdBars() {
    if (const auto& screen = GameScreen::instance) {
        screen->hpBarHold = true;
        screen->hpBarHoldTicks = 0;
    }
    GameScreen::mpBarHold = true;
    GameScreen::mpBarHoldTicks = 0;
}
}  // namespace

void Char::takeDamage(int32_t hpLoss, int32_t mpLoss, bool isCrit, bool showAlways) {
    lastHitCrit = isCrit;
    lastHitShown = showAlways;
    mp = lose(mp, mpLoss);
    hp = lose(hp, hpLoss);
    holdBars();
    if (showAlways || (typePk != 4 && damageTextMark != -100)) {
        // A hit without health loss shows the miss text and leaves hurtFrames alone.
        if (hpLoss <= 0) {
            GameScreen::startFlyText(TextTable::missText, cx, cy - height, 0, -2, isMe ? 7 : 4);
        } else {
            GameScreen::startFlyText("-" + std::to_string(hpLoss), cx, cy - height, 0, -2, isCrit ? 3 : 0);
            hurtFrames = 6;
        }
    } else if (hpLoss > 0) {
        hurtFrames = 6;
    }
    AttachedEffect::addToCharacter(80, weak_from_this().lock(), 1);
    // A delayed death is settled by the next hit: movement is unlocked and the character is put at
    // groundX and groundY.
    if (!deathDelayed) return;
    deathDelayed = false;
    movementLocked = false;
    stopAndStand(static_cast<int16_t>(groundX), static_cast<int16_t>(groundY));
}

void Char::clearBindState() {
    // A character that is both binding and bound loses only the first state here; isBound stays
    // for another call.
    if (isBinding)
        isBinding = false;
    else
        isBound = 0;
    bindTargetChar.reset();
    bindTargetMob.reset();
}

void Char::clearAllBinds() {
    isBound = 0;
    isBinding = false;
    hasShield = false;
    isStunned = false;
    isHypnotised = false;
    shieldEffect.reset();
    bindTargetChar.reset();
    bindTargetMob.reset();
}

void Char::clearHoldFlags() {
    fusionHold = false;
    movementLocked = false;
    fusionHoldFrames = 0;
}
