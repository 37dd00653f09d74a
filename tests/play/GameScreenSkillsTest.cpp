/*
 * Drives skill choice, firing, auto fire, the mana and cooldown checks and the slot menus on a
 * play screen with two skills and a monster in focus. Input goes in as direct calls or a set fire
 * key, and time comes from a clock the tests advance; the outcome is read from fired(), the
 * current skill, autoFireTicks and the recorded requests. Several tests loop over small case
 * tables, so they set again what an earlier round left behind, such as hoverFrames, before the
 * next one.
 */
#include <gtest/gtest.h>

#include "app/CommandMenu.h"
#include "app/InfoBubble.h"
#include "app/MessageDialog.h"
#include "foundation/TextTable.h"
#include "play/FocusFixture.h"
#include "play/SkillSlotChoice.h"
#include "world/Waypoint.h"

namespace {

// Notes the actions it is asked to perform.
class RecordingListener : public ActionListener {
  public:
    void perform(int32_t action, std::shared_ptr<void>) override { actions.push_back(action); }
    std::vector<int32_t> actions;
};

class SkillChoiceTest : public playtest::FocusFixture {
  protected:
    void SetUp() override {
        FocusFixture::SetUp();
        first = giveSkill(1);
        second = giveSkill(2);
        me->currentSkill = first;
        mob = addMob(kMyX + 30, kGroundY);
        me->setFocus(mob);
    }
    // The skill id is the second byte of a command 34 payload; at() throws on a shorter one, which
    // fails the test.
    std::vector<int8_t> selectedIds() {
        std::vector<int8_t> ids;
        for (const auto& sent : requests.withCommand(34)) ids.push_back(sent.payload.at(1));
        return ids;
    }
    SkillPtr first, second;
    std::shared_ptr<Mob> mob;
};

TEST_F(SkillChoiceTest, TheFirstSlotPressSelectsAndFiresThenAnotherSlotOnlySelects) {
    screen->selectSkill(second);
    EXPECT_EQ(me->currentSkill, second);
    EXPECT_TRUE(fired());
    EXPECT_TRUE(screen->firedFromSlot);
    EXPECT_EQ(selectedIds(), std::vector<int8_t>{2});

    // Put back to 0 so that fired() answers for the next press and not for the shot just made.
    me->hoverFrames = 0;
    GameScreen::autoFireTicks = 10;
    screen->selectSkill(first);
    EXPECT_EQ(me->currentSkill, first);
    EXPECT_FALSE(fired());
    EXPECT_EQ(GameScreen::autoFireTicks, 0);

    // The slot of the current skill fires, once the last animation has run.
    me->skillPaint.reset();
    screen->selectSkill(first);
    EXPECT_TRUE(fired());
}

TEST_F(SkillChoiceTest, TwoFirePressesWithin800MsStartAutoFire) {
    MainCanvas::gameTick = 1;
    // 799 ms starts auto fire and 800 ms is already too late. The press that starts it is used up;
    // the late one stays set in isKeyPressed.
    for (const int64_t gap : {799, 800}) {
        GameScreen::autoFireTicks = 0;
        screen->lastFirePressMillis = clock.now();
        clock.advance(gap);
        MainCanvas::isKeyPressed[GameScreen::fireKey()] = true;
        screen->updateAutoFire();
        // Started at 10, it is lowered at the end of the tick.
        EXPECT_EQ(GameScreen::autoFireTicks, gap < 800 ? 9 : 0) << gap;
        EXPECT_EQ(MainCanvas::isKeyPressed[GameScreen::fireKey()], gap >= 800) << gap;
    }
    // A press while it runs stops it.
    GameScreen::autoFireTicks = 10;
    MainCanvas::isKeyPressed[GameScreen::fireKey()] = true;
    screen->updateAutoFire();
    EXPECT_EQ(GameScreen::autoFireTicks, 0);
}

TEST_F(SkillChoiceTest, AutoFireFiresEveryFifthTickOnlyAtALiveMonster) {
    struct Case {
        int32_t status;
        bool fires;
    };
    for (const Case c :
         {Case{Mob::STATUS_STAND, true}, Case{Mob::STATUS_ABSENT, false}, Case{Mob::STATUS_DYING, false}}) {
        mob->status = c.status;
        me->hoverFrames = 0;
        GameScreen::autoFireTicks = 10;
        MainCanvas::gameTick = 5;
        screen->updateAutoFire();
        EXPECT_EQ(fired(), c.fires) << c.status;
        // The countdown goes on even in the rounds where nothing was fired.
        EXPECT_EQ(GameScreen::autoFireTicks, 9);
    }
    mob->status = Mob::STATUS_STAND;
    me->hoverFrames = 0;
    MainCanvas::gameTick = 6;
    screen->updateAutoFire();
    EXPECT_FALSE(fired());
}

TEST_F(SkillChoiceTest, ManaAndLearningChecks) {
    GameScreen::infoBar = std::make_shared<InfoBar>();
    first->template_->manaCostKind = 1;
    // With cost kind 1 the cost is a percentage of maxMp, rounded down: 1009 * 10 / 100 = 100, so
    // 100 is just enough and 99 is not.
    first->manaCost = 10;
    me->maxMp = 1009;
    struct Case {
        int32_t mp;
        bool enough;
    };
    for (const Case c : {Case{100, true}, Case{99, false}}) {
        me->mp = c.mp;
        GameScreen::autoFireTicks = 10;
        EXPECT_EQ(screen->hasManaForSkill(), c.enough) << c.mp;
        EXPECT_EQ(screen->canUseCurrentSkill(), c.enough) << c.mp;
        EXPECT_EQ(GameScreen::autoFireTicks, c.enough ? 10 : 0);
    }
    // The round with 99 fails two checks in a row, yet the bar must hold one line.
    ASSERT_EQ(GameScreen::infoBar->lines.size(), 1u);
    EXPECT_EQ(GameScreen::infoBar->lines[0], TextTable::notEnoughKi);

    me->mp = 1000;
    first->level = 0;
    MainCanvas::messageDialog = std::make_shared<MessageDialog>();
    EXPECT_FALSE(screen->canUseCurrentSkill());
    EXPECT_EQ(MainCanvas::currentDialog, MainCanvas::messageDialog);
    // A skill at level 0 is refused with the dialog above, but not when its template's highest
    // level is 0 as well.
    first->template_->maxLevel = 0;
    EXPECT_TRUE(screen->canUseCurrentSkill());
    MainCanvas::messageDialog.reset();
    MainCanvas::currentDialog.reset();
}

TEST_F(SkillChoiceTest, ManaCheckHoldsForLargeMaximums) {
    first->template_->manaCostKind = 1;
    struct Case {
        int32_t maxMp, manaCost, mp;
        bool enough;
    };
    // 30,000,000 * 100 does not fit in 32 bits, so the product needs a wider type. The order
    // counts too: INT32_MAX * 50 / 100 is 1,073,741,823, which is INT32_MAX / 2, whereas dividing
    // first would give 1,073,741,800 and let the third row pass.
    for (const Case c : {Case{30'000'000, 100, 0, false}, Case{30'000'000, 100, 30'000'000, true},
                         Case{INT32_MAX, 50, INT32_MAX / 2 - 1, false}, Case{INT32_MAX, 50, INT32_MAX / 2, true}}) {
        me->maxMp = c.maxMp;
        first->manaCost = c.manaCost;
        me->mp = c.mp;
        EXPECT_EQ(screen->hasManaForSkill(), c.enough) << c.maxMp << " " << c.mp;
    }
}

TEST_F(SkillChoiceTest, AutoFireWaitsWhileTheCooldownRunsByTheClock) {
    first->cooldownMs = 1000;
    struct Case {
        int64_t usedAgo;
        bool staleMark, fires;
    };
    // The times decide and not blinkCooldown: the first row is still marked but long over, the
    // second is unmarked but running. At exactly 1000 ms the cooldown has ended.
    for (const Case c : {Case{5000, true, true}, Case{500, false, false}, Case{1000, false, true}}) {
        first->lastUsedAt = clock.now() - c.usedAgo;
        first->blinkCooldown = c.staleMark;
        me->skillPaint.reset();
        me->hoverFrames = 0;
        GameScreen::autoFireTicks = 10;
        MainCanvas::gameTick = 5;
        screen->updateAutoFire();
        EXPECT_EQ(fired(), c.fires) << c.usedAgo;
    }
}

TEST_F(SkillChoiceTest, FireOnAnExitPerformsItsCommandUnlessAMonsterIsAimedAt) {
    TileMap::mapId = 5;
    const auto exit =
        Waypoint::create(kMyX - 30, kGroundY - 30, kMyX + 30, kGroundY + 10, true, false, "Exit");
    exit->popup->isShown = true;
    const auto listener = std::make_shared<RecordingListener>();
    exit->popup->command = std::make_shared<Command>("", listener, 77, nullptr);
    struct Case {
        int32_t mobTemplate;
        bool viaExit;
    };
    // The monster stays in focus in both rounds; with template 0 it does not count as aimed at and
    // the exit's command runs, with template 3 it is shot at instead.
    for (const Case c : {Case{0, true}, Case{3, false}}) {
        mob->templateId = c.mobTemplate;
        listener->actions.clear();
        me->hoverFrames = 0;
        screen->doFire(false);
        EXPECT_EQ(listener->actions, c.viaExit ? std::vector<int32_t>{77} : std::vector<int32_t>{})
            << c.mobTemplate;
        EXPECT_EQ(fired(), !c.viaExit) << c.mobTemplate;
    }
    // The bubble list is static and would carry its entries into later tests.
    InfoBubble::bubbles.clear();
}

TEST_F(SkillChoiceTest, ASkillWithoutAnAnimationFiresNothing) {
    for (const int16_t id : {int16_t{1}, int16_t{-1}, int16_t{500}}) {
        first->skillId = id;
        if (id == 1) GameScreen::skillPaints[1].reset();
        me->hoverFrames = 0;
        screen->doFire(true);
        EXPECT_FALSE(fired()) << id;
    }
}

TEST_F(SkillChoiceTest, SlotMenusOfferTenSlotsAndPutTheSkillIntoTheirRow) {
    MainCanvas::menu = std::make_shared<CommandMenu>();
    GameScreen::openOnScreenSlotMenu(second->template_);
    ASSERT_EQ(MainCanvas::menu->commands.size(), 10);
    const auto last = MainCanvas::menu->commands.at(9);
    EXPECT_EQ(last->caption, "Into\nplace 10");
    EXPECT_EQ(last->action, 11120);
    const auto choice = std::static_pointer_cast<SkillSlotChoice>(last->p);
    EXPECT_EQ(choice->skill, second);
    // Slots count from 0 and captions from 1, so "place 10" carries slot 9.
    EXPECT_EQ(choice->slot, "9");

    MainCanvas::menu = std::make_shared<CommandMenu>();
    GameScreen::openKeySlotMenu(second->template_);
    EXPECT_EQ(MainCanvas::menu->commands.at(0)->action, 11121);
    EXPECT_EQ(MainCanvas::menu->commands.at(0)->caption, TextTable::keySlotNames->at(0));

    // A choice lands in the row its caption names, leaving the skill in one slot of that row only.
    GameScreen::onScreenSkills[2] = second;
    GameScreen::keySkills[4] = second;
    screen->perform(11120, std::make_shared<SkillSlotChoice>(SkillSlotChoice{second, "6"}));
    EXPECT_FALSE(GameScreen::onScreenSkills[2]);
    EXPECT_EQ(GameScreen::onScreenSkills[6], second);
    EXPECT_EQ(GameScreen::keySkills[4], second);
    const auto layouts = requests.withCommand(-113);
    ASSERT_EQ(layouts.size(), 1u);
    // One byte per slot, with -1 for an empty one and the skill's id, 2, at index 6.
    EXPECT_EQ(layouts[0].payload, (std::vector<int8_t>{-1, -1, -1, -1, -1, -1, 2, -1, -1, -1}));
    screen->perform(11121, std::make_shared<SkillSlotChoice>(SkillSlotChoice{second, "9"}));
    EXPECT_FALSE(GameScreen::keySkills[4]);
    EXPECT_EQ(GameScreen::keySkills[9], second);
    // A missing choice and slot 10, one past the last, must both be ignored: the count below stays
    // at the two requests from the valid choices.
    screen->perform(11121, nullptr);
    screen->perform(11121, std::make_shared<SkillSlotChoice>(SkillSlotChoice{second, "10"}));
    EXPECT_EQ(requests.withCommand(-113).size(), 2u);
}

}  // namespace
