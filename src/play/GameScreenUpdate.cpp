// The world update: one tick of everything on the map, in a fixed order.
#include <exception>

#include "actors/EffectBase.h"
#include "actors/EffectManager.h"
#include "actors/TransportShip.h"
#include "app/ChatInput.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "assistant/InfoBar.h"
#include "foundation/GameMath.h"
#include "foundation/NamedImageCache.h"
#include "foundation/SysUtil.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/ConfirmDialog.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"
#include "world/BackgroundLayers.h"
#include "world/EffectList.h"
#include "world/TileMap.h"

namespace {
// Updates by index, reading the size at each step, so an element may remove itself.
template <class T>
void updateEach(const ObjectList<T>& list) {
    for (int32_t i = 0; i < list.size(); ++i) {
        if (auto element = list.at(i)) element->update();
    }
}

// The shown value falls by half the gap per tick (at least 1) and jumps up at once.
int32_t follow(int32_t shown, int32_t actual) {
    // From 100 toward 60 the shown value goes 80, 70, 65, 63, 62, 61, 60. Without the minimum of 1
    // it would stall one short, because 1 / 2 is 0.
    if (actual >= shown) return actual;
    const int32_t gap = shown - actual;
    return shown - (gap > 1 ? gap / 2 : 1);
}

// One held bar: counts its 20 ticks, else follows the value.
template <class Flag, class Ticks>
void updateBar(Flag& hold, Ticks& holdTicks, int32_t& shown, int32_t actual) {
    // The shown value is frozen while held. The 20th tick only ends the hold; following begins on
    // the tick after.
    if (hold) {
        holdTicks = holdTicks + 1;
        if (holdTicks >= 20) {
            holdTicks = 0;
            hold = false;
        }
        return;
    }
    shown = follow(shown, actual);
}
}  // namespace

// Only updateGuarded may fail quietly. The steps around it stand outside the try, so focus keys,
// images, cache purging and EffectList still run on a tick whose world update threw.
void GameScreen::update() {
    updateFocusKeys();
    if (MainCanvas::gameTick % 100 == 0 && TileMap::mapId == 137) shakeCount = 30;
    if (autoAttackOn && MainCanvas::gameTick % 20 == 0) updateBossFocus();
    updateLetterEffect();
    SmallImageStore::update();
    try {
        updateGuarded();
    } catch (const std::exception&) {
        // The rest of this tick's world is dropped; the next tick starts again.
    }
    // Runs once in 4000 ticks, at ticks 1000, 5000 and so on, so not at the very start.
    if (MainCanvas::gameTick % 4000 == 1000) NamedImageCache::purgeOld(NamedImageCache::table, 10, false);
    EffectList::updateAll();
}

// Each key is cleared as it is handled, so one press acts once. Key 13 is left set while the panel
// is open, for other readers of the key.
void GameScreen::updateFocusKeys() {
    auto& pressed = MainCanvas::isKeyPressed;
    const auto me = Char::getOwnCharacter();
    if (pressed[16]) {
        pressed[16] = false;
        me->rebuildFocusList();
    }
    if (pressed[13] && !(MainCanvas::panel && MainCanvas::panel->isShow)) {
        pressed[13] = false;
        me->rebuildFocusList();
    }
    if (pressed[17]) {
        pressed[17] = false;
        me->pickNearestItem();
        // The search may find nothing, so the focus is tested before picking up.
        if (me->itemFocus) pickUpFocusedItem();
    }
}

// The order matters: the camera moves before the actors and so works from their positions of the
// tick before, and a walk marker created here is already stepped by updateEffectLayers in the same
// tick.
void GameScreen::updateGuarded() {
    updateMoveTiming();
    updateHoldRelease();
    updateCamera();
    if (ChatInput::instance) ChatInput::instance->update();
    updateWorldActors();
    if (auto canvas = MainCanvas::instance.lock()) canvas->updateDust();
    updateFlyTexts();
    InfoBubble::updateAll();
    updateMarkers();
    updateWalkMarker();
    updateEach(items);
    updateEffectLayers();
    BackgroundLayers::updateAll();
    if (infoBar) infoBar->update();
    if (chatBar) chatBar->update();
    // secondChar can be my own character, which updateWorldActors has already updated; the test
    // prevents a second step in one tick.
    if (secondChar && secondChar != Char::getOwnCharacter()) secondChar->update();
    // Cycles 0, 1, 2, 3, 0; a value outside that range goes back to 0.
    phase4 = phase4 >= 3 || phase4 < 0 ? 0 : phase4 + 1;
    updateBars();
    updateTimers();
}

// This method does not advance timingState; it only reacts to it. The start time is renewed as
// long as the state is 1, and at 100 the state returns to 0 and whole seconds are sent: 12700 ms
// gives 12.
void GameScreen::updateMoveTiming() {
    const int32_t count = timingState;
    if (count == 1) timingStart = SysUtil::nowMillis();
    if (count == 100) {
        timingState = 0;
        timingEnd = SysUtil::nowMillis();
        RequestSender::getInstance().sendElapsedSeconds(
            static_cast<int32_t>((timingEnd - timingStart) / 1000));
    }
}

// Zero or less means no countdown is running. The queue is released once, on the tick that brings
// the count to 0.
void GameScreen::updateHoldRelease() {
    if (holdReleaseTicks <= 0) return;
    if (--holdReleaseTicks == 0) GameSession::isQueueOnHold = false;
}

void GameScreen::updateWorldActors() {
    updateEach(chars);
    // Each ship removes itself in its update: walk a copy, so the next one keeps its frame.
    const ObjectList<TransportShip> ships = TransportShip::ships;
    updateEach(ships);
    Char::getOwnCharacter()->update();
    if (confirmDialog) confirmDialog->update();
    EffectManager::updateAll();
    updateEach(mobs);
    updateEach(npcs);
    updateSkillBar();
}

void GameScreen::updateSkillBar() {
    // The highest filled slot plus one, not the number of skills: a single skill in slot 4 gives
    // 5.
    int32_t used = 0;
    for (size_t i = 0; i < onScreenSkills.size(); ++i) {
        if (onScreenSkills[i]) used = static_cast<int32_t>(i) + 1;
    }
    if (used == 1 && MainCanvas::isTouch) {
        // With nothing beyond the first slot, a touch device has the bar parked off screen. The
        // negative position also serves as the sign, on a later tick, that the buttons must be
        // laid out again.
        skillBarX = -200;
    } else if (skillBarX < 0) {
        layoutSkillButtons();
    }
}

void GameScreen::updateMarkers() {
    for (size_t slot = 0; slot < markerAge.size(); ++slot) {
        // An age of -1 marks a free slot. Ages 1 to 5 show frames 0, 1, 1, 2, 2, and reaching 6
        // frees the slot again.
        if (markerAge[slot] == -1) continue;
        markerAge[slot] += 1;
        markerX[slot] += markerStepX[slot] * 4;
        markerY[slot] -= 1;
        if (markerAge[slot] <= 5) {
            markerFrame[slot] = (markerAge[slot] / 2) % 3;
        } else {
            markerAge[slot] = -1;
        }
    }
}

void GameScreen::updateWalkMarker() {
    if (targetMarkerCooldown > 0) --targetMarkerCooldown;
    if (!walkMarkerPending) return;
    // One request gives at most one marker, so the flag is dropped before the search decides
    // whether to show it.
    walkMarkerPending = false;
    const auto target = findObjectAt(walkTargetX, walkTargetY);
    const auto me = Char::getOwnCharacter();
    // A tap on an object normally gets no marker; the NPC in focus on map 51 is the exception.
    const bool onFocusedNpc = target && me->npcFocus && target == me->npcFocus && TileMap::mapId == 51;
    if (!target || onFocusedNpc)
        walkMarkerEffect =
            AttachedEffect::addToCharacter(134, walkTargetX, walkTargetY + MainCanvas::groundOffset / 2, 3);
}

void GameScreen::removeTargetMarker() {
    walkMarkerPending = false;
    // The effect is only queued here; the next updateEffectLayers takes it out of worldEffects, so
    // this can be called while that list is being walked.
    if (const auto effect = walkMarkerEffect.lock()) EffectBase::removeQueue.add(effect);
    walkMarkerEffect.reset();
}

void GameScreen::updateEffectLayers() {
    auto& queue = EffectBase::removeQueue;
    // Walked from the end so removeAt does not shift entries still to be visited. It runs before
    // the updates, so a queued effect gets no further step.
    for (int32_t i = queue.size() - 1; i >= 0; --i) {
        EffectBase::worldEffects.remove(queue.at(i));
        queue.removeAt(i);
    }
    updateEach(EffectBase::worldEffects);
    updateEach(EffectBase::worldEffectsLate);
    updateEach(EffectBase::detailEffects);
    updateEach(EffectBase::groundEffects);
    updateEach(EffectBase::targetEffects);
}

void GameScreen::updateBars() {
    const auto me = Char::getOwnCharacter();
    updateBar(hpBarHold, hpBarHoldTicks, shownHp, me->hp);
    updateBar(mpBarHold, mpBarHoldTicks, shownMp, me->mp);
}

void GameScreen::updateTimers() {
    if (attackCooldown > 0) --attackCooldown;
    // Keeps the camera's top at least 100 above dragonY: with dragonY 300, a cmy of 250 becomes
    // 200.
    if (flashLiftCamera && cmy > dragonY - 100) cmy = dragonY - 100;
    updateEach(Char::itemTimes);
    updateEach(smallTimers);
    updateNotices();
}
