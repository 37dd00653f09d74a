/*
 * Gives the actor tests a known starting state and a few ready-made objects. The game keeps much
 * of its state in statics, so an ActorState object declared in a test or fixture resets them when
 * it is built and again when it is destroyed, and nothing set in between leaks into the next test.
 * The helpers below it write into those same statics or build objects for them, so they have to
 * run while an ActorState is alive, after its constructor has cleared the tables.
 */
#pragma once
#include "actors/BeanTreeNpc.h"
#include "actors/Char.h"
#include "actors/ClanImage.h"
#include "actors/EffectBase.h"
#include "actors/EffectManager.h"
#include "actors/EffectTemplate.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/SkillRegistry.h"
#include "actors/TemplateRegistry.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/GuideHand.h"
#include "world/TileMap.h"

namespace actortest {

// Forgets the character, item and task statics a test may change, on entry and on exit.
class ActorState {
  public:
    ActorState() { reset(); }
    ~ActorState() { reset(); }
    // Copying is ruled out because the destructor of a copy would reset the statics while the test
    // is still using them.
    ActorState(const ActorState&) = delete;
    ActorState& operator=(const ActorState&) = delete;

    // Being static, it can also be called in the middle of a test. A static that a new test
    // changes needs a line here, or its value survives into the tests that follow.
    static void reset() {
        Char::clearOwnCharacter();
        Char::npcBubble.reset();
        Char::focusChanged = false;
        Char::headIconIds.clear();
        Char::headIconValues.clear();
        GameScreen::items.clear();
        GameScreen::npcs.clear();
        GameScreen::beanCount = 0;
        GameScreen::optionTemplates.clear();
        GameScreen::powerLevelThresholds.clear();
        GameScreen::flagTable.clear();
        GameScreen::taskMapTable.clear();
        GameScreen::taskNpcTable.clear();
        GameScreen::autoFireTicks = 0;
        GameScreen::hitShake = {};
        GameScreen::isTaskMarkShown = false;
        GameScreen::tutorialArrow = -1;
        GameScreen::savedRightCommand.reset();
        GameScreen::effectTemplates.clear();
        EffectBase::clearLists();
        EffectBase::removeQueue.clear();
        TemplateRegistry::clear();
        SkillRegistry::clear();
        // Not every default is false or empty: this flag and showBubble start as true, and hudMode
        // below starts as 1.
        TabPanel::isMapAllowed = true;
        BeanTreeNpc::showBubble = true;
        GuideHand::world = false;
        TileMap::waypoints.clear();
        InfoBubble::bubbles.clear();
        MainCanvas::isLowGraphic = false;
        MainCanvas::gameTick = 0;
        Mob::hpBarPicture.reset();
        Char::exitRequested = false;
        Char::movementLocked = false;
        GameScreen::chars.clear();
        GameScreen::camTargetX = GameScreen::camTargetY = 0;
        GameScreen::freezeChars = false;
        GameScreen::isSuspended = false;
        GameScreen::reviveCommand.reset();
        GameScreen::mpBarHold = false;
        GameScreen::mpBarHoldTicks = 0;
        GameScreen::hudMode = 1;
        GameScreen::flyTextState.fill(-1);
        EffectManager::effects.clear();
        ClanImage::bagImageSets.clear();
        AutoAssistant::isLockMap = false;
        MainCanvas::isShortPulse = MainCanvas::isLongPulse = false;
        WaitInfo::hide();
    }
};

// Another player at (x, y) in that state, alive.
inline CharPtr otherCharAt(int32_t x, int32_t y, int32_t state) {
    auto c = std::make_shared<Char>();
    // Each character made here gets id 7, so a test that needs two of them must give one another
    // id.
    c->id = 7;
    c->hp = c->maxHp = 100;
    c->mp = c->maxMp = 50;
    c->cx = x;
    c->cy = y;
    c->state = state;
    return c;
}

// Registers an item template of that id, type and part.
inline ItemTemplatePtr registerTemplate(int16_t id, int8_t type, int16_t part = -1, int16_t icon = 0) {
    // The name is built from the id, so template 13 is called "item 13".
    auto t = std::make_shared<ItemTemplate>(id, type, 0, "item " + std::to_string(id), "", 0, 0, icon, part,
                                            false);
    TemplateRegistry::add(t);
    return t;
}

// Fills the effect template table with templates 1 to count, each with one frame of small image id number.
inline void fillEffectTemplates(int32_t count) {
    // The old entries go first, so that template k always sits at index k - 1 and a second call
    // does not append duplicates.
    GameScreen::effectTemplates.clear();
    for (int32_t k = 1; k <= count; ++k) {
        auto t = std::make_shared<EffectTemplate>();
        t->id = k;
        // The image id equals the template id, so a drawn image tells which template it came from.
        t->frames.push_back(EffectFrame{k, 0, 0});
        GameScreen::effectTemplates.push_back(t);
    }
}

}  // namespace actortest
