/*
 * Checks what goes along with a character: a disciple's words, fusion, the mount, a summoned
 * creature, saved body parts, the chest, task items, blinking eyes and the name above the head.
 * Characters come from standing() of the paint fixture, whose last argument makes one the player's
 * own. The tests then call one update method at a time and follow its fields step by step.
 * Requests are caught by a CapturingSession, which has to exist before the call that sends them.
 * Tests that loop over cases clear the shared lists or the own character, so that no case sees the
 * one before.
 */
#include <gtest/gtest.h>

#include <set>

#include "actors/CharPaintFixture.h"
#include "actors/CharacterNote.h"
#include "actors/ChatBubble.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/Item.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "actors/Task.h"
#include "assistant/AutoAssistant.h"
#include "panel/TabPanel.h"
#include "support/CapturingSession.h"
#include "support/SeededRandom.h"

using charpaint::CharPaintTest;

namespace {

// Makes an item with its own new template. Two items made with the same id therefore share no
// template object, just the id.
ItemPtr itemOf(int16_t templateId, int8_t type, int32_t quantity, bool stackable = false) {
    auto item = std::make_shared<Item>();
    item->template_ = std::make_shared<ItemTemplate>(templateId, type, 0, "item", "", 0, 0, 0, -1, stackable);
    item->quantity = quantity;
    return item;
}

SkillPtr skillOfType(int32_t type) {
    auto skill = std::make_shared<Skill>();
    skill->template_ = std::make_shared<SkillTemplate>();
    skill->template_->type = type;
    return skill;
}

bool hasEffect(int32_t id) {
    // The list can hold null entries, so each is checked before its id is read.
    for (const auto& e : EffectManager::effects)
        if (e && e->id == id) return true;
    return false;
}

class CharCompanionsTest : public CharPaintTest {
  protected:
    void TearDown() override {
        // Tests in this class set these three statics; they are put back before the base fixture
        // takes down its own state.
        GameScreen::lastBeanMillis = 0;
        AutoAssistant::isFusionEffect = false;
        MainCanvas::panel.reset();
        CharPaintTest::TearDown();
    }
};

}  // namespace

TEST_F(CharCompanionsTest, DisciplesWordsMakeMyCharacterEatABeanOrAttack) {
    struct Case {
        const char* name;
        int32_t speaker;
        const char* text;
        size_t beans;
        int32_t fights;
    };
    // My id is 5, so my disciple is -5. The word for a bean works from any of the negative ids
    // used here, in capitals and with spaces around it; the call to fight comes from -5, and my
    // own words do nothing.
    const Case cases[] = {
        {"negative id, capitals and spaces", -9, "  ĐẬU  ", 1, 0},
        {"positive id, not my disciple", 9, "  ĐẬU  ", 0, 0},
        {"my disciple calls to fight", -5, "Đánh đi", 0, 1},
        {"my own words", 5, "đậu đánh", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        testsupport::CapturingSession session;
        const CharPtr me = standing(100, 100, true);
        me->id = 5;
        me->bagItems = {itemOf(13, 6, 3)};
        // Set back in each round, so the time of a bean eaten in one case cannot hold back the
        // next.
        GameScreen::lastBeanMillis = 0;
        // A support skill in hand and an attack skill learnt: the call to fight attacks the first monster.
        GameScreen::mobs.clear();
        GameScreen::mobs.add(std::make_shared<Mob>());
        me->currentSkill = skillOfType(2);
        me->skills.add(skillOfType(1));
        const CharPtr speaker = k.speaker == 5 ? me : standing(120, 100);
        speaker->id = k.speaker;
        speaker->addChatBubble(k.text);
        EXPECT_EQ(session.withCommand(-43).size(), k.beans);
        // The skill in hand is of type 2, so the request shows that the learnt attack skill was
        // used in its place.
        EXPECT_EQ(session.withCommand(54).size(), static_cast<size_t>(k.fights));
        ASSERT_TRUE(speaker->chatBubble);
        ASSERT_EQ(speaker->chatBubble->queue.size(), 1u);
        // The bubble shows the words as they were spoken; trimming and lower case apply to the
        // comparison alone.
        EXPECT_EQ(speaker->chatBubble->queue.first()->text, k.text);
        // The next round then builds a new own character instead of meeting this one with its
        // items and skills.
        Char::clearOwnCharacter();
    }
}

TEST_F(CharCompanionsTest, FusionModesSendTheRequestShowTheirEffectAndHoldMyCharacter) {
    struct Case {
        int8_t mode;
        bool effectToggle;
        bool sent, effect34, effect38, locked, fused;
    };
    // Modes 4 and 5 send the request and show effect 34. Mode 6 sends nothing, shows effect 38 and
    // locks movement, unless the toggle is on, which leaves just the fused state. Mode 1 does not
    // fuse.
    const Case cases[] = {
        {4, false, true, true, false, false, true},  {5, false, true, true, false, false, true},
        {6, false, false, false, true, true, true},  {6, true, false, false, false, false, true},
        {1, false, false, false, false, false, false},
    };
    for (const Case& k : cases) {
        // Gives each case its own number in a failure message: mode 6 with the toggle on is 61.
        SCOPED_TRACE(k.mode * 10 + k.effectToggle);
        testsupport::CapturingSession session;
        EffectManager::effects.clear();
        Char::movementLocked = false;
        AutoAssistant::isFusionEffect = k.effectToggle;
        MainCanvas::panel = std::make_shared<TabPanel>();
        MainCanvas::panel->isShow = true;
        const CharPtr me = standing(100, 100, true);
        me->setFlagMode(k.mode);
        const auto sent = session.withCommand(125);
        ASSERT_EQ(sent.size(), k.sent ? 1u : 0u);
        if (k.sent) {
            EXPECT_EQ(sent[0].payload, std::vector<int8_t>{k.mode});
        }
        EXPECT_EQ(hasEffect(34), k.effect34);
        EXPECT_EQ(hasEffect(38), k.effect38);
        EXPECT_EQ(Char::movementLocked, k.locked);
        // The open panel is closed just in the case that locks movement.
        EXPECT_EQ(MainCanvas::panel->isShow, !k.locked);
        EXPECT_EQ(me->isFused, k.fused);
        // The hold is set in every case, even for mode 1, which leaves the character unfused.
        EXPECT_TRUE(me->fusionHold);
        Char::clearOwnCharacter();
    }
}

TEST_F(CharCompanionsTest, MountFliesInCarriesAndLeavesTheWayTheCharacterFaces) {
    TileMap::mapId = 1;
    GameScreen::cmx = 300;
    const CharPtr me = standing(500, 200, true);
    me->dir = 1;
    me->groundY = 400;
    me->state = 3;
    // The mount is called because an item of type 23 is worn.
    me->bodyItems = {itemOf(300, 23, 1)};
    me->checkMountCall();
    ASSERT_TRUE(me->hasMount);
    ASSERT_TRUE(me->mountArriving);
    EXPECT_EQ(me->mountX, 200);  // 100 px left of the camera
    std::vector<int32_t> path;
    for (int32_t k = 0; k < 11; ++k) {
        me->updateMount();
        path.push_back(me->mountX);
    }
    // It flies 30 px a tick from 200 and reaches the character at 500 in the tenth; the eleventh
    // stays there, and after it the mount counts as shown.
    EXPECT_EQ(path, (std::vector<int32_t>{230, 260, 290, 320, 350, 380, 410, 440, 470, 500, 500}));
    EXPECT_TRUE(me->mountShown);

    // 24 px above the ground is still high enough to ride; at 23 px, below, the mount is
    // dismissed.
    me->cy = 400 - 24;
    me->updateMount();
    EXPECT_TRUE(me->mountShown);
    me->cy = 400 - 23;
    me->updateMount();
    EXPECT_FALSE(me->mountShown);
    ASSERT_TRUE(me->mountLeaving);
    me->updateMount();
    // It leaves at 20 px a tick in the direction the character faces, so 500 becomes 520.
    EXPECT_EQ(me->mountX, 520);
    for (int32_t k = 0; k < 20; ++k) me->updateMount();
    EXPECT_FALSE(me->mountLeaving || me->mountArriving || me->mountShown);
}

TEST_F(CharCompanionsTest, PartsAreSetSavedAndRestored) {
    const CharPtr c = standing(100, 100);
    c->bag = 4;
    // A part of -1 keeps the present one, so just the body changes here.
    c->setParts(-1, 12, -1, -1);
    EXPECT_EQ(std::vector<int32_t>({c->head, c->body, c->leg, c->bag}),
              std::vector<int32_t>({charpaint::kHead, 12, charpaint::kLeg, 4}));
    c->saveParts();
    c->setParts(30, 31, 32, 33);
    // Brings back the parts as they were at saveParts(), including the body 12 set before it.
    c->restoreParts();
    EXPECT_EQ(std::vector<int32_t>({c->head, c->body, c->leg, c->bag}),
              std::vector<int32_t>({charpaint::kHead, 12, charpaint::kLeg, 4}));
    c->setParts(30, 31, 32, 33);
    c->restoreParts();
    // The saved set is good for one restore. This second one finds nothing saved and leaves the
    // body at 31.
    EXPECT_EQ(c->body, 31);

    // Every part frame the poses use counts as drawn; an unknown picture does not.
    const CharPtr plain = standing(100, 100);
    EXPECT_TRUE(plain->hasPoseHit(charpaint::kHeadBase + 2));
    EXPECT_TRUE(plain->hasPoseHit(charpaint::kLegBase + 13));
    EXPECT_FALSE(plain->hasPoseHit(999));
}

TEST_F(CharCompanionsTest, ChestSortMergesStackableItemsAndPacksTheChest) {
    const CharPtr me = standing(100, 100, true);
    const ItemPtr first = itemOf(20, 1, 3, true), other = itemOf(21, 1, 1), second = itemOf(20, 1, 4, true);
    // Both have the same template id as the stackable pair, but a locked or bound item must stay a
    // stack of its own.
    const ItemPtr locked = itemOf(20, 1, 5, true), bound = itemOf(20, 1, 6, true);
    locked->isLocked = true;
    bound->isBound = true;
    me->boxItems = {nullptr, first, other, second, locked, bound};
    me->boxSort();
    // The chest keeps its six slots: the gap at the front is closed, and the places won are null
    // at the end.
    ASSERT_EQ(me->boxItems.size(), 6u);
    EXPECT_EQ(me->boxItems[0], first);
    // The 4 pieces of the second stack are added to the 3 of the first, and the second stack
    // disappears.
    EXPECT_EQ(first->quantity, 7);
    EXPECT_EQ(me->boxItems[1], other);
    EXPECT_EQ(me->boxItems[2], locked);
    EXPECT_EQ(me->boxItems[3], bound);
    EXPECT_FALSE(me->boxItems[4] || me->boxItems[5]);
    // The item's own index has to follow its move from slot 5 to slot 3.
    EXPECT_EQ(bound->index, 3);
}

TEST_F(CharCompanionsTest, ClearTaskItemsDropsTheTaskAndTaskItems) {
    const CharPtr me = standing(100, 100, true);
    me->task = std::make_shared<Task>(3, 0, "task", "", std::vector<std::optional<std::string>>(1),
                                      std::vector<int16_t>(1, -1), 0, std::vector<std::optional<std::string>>{});
    const ItemPtr bean = itemOf(13, 6, 2);
    // Items of type 8 belong to the task; the bean between them is of type 6 and has to stay.
    me->bagItems = {itemOf(40, 8, 1), bean, itemOf(41, 8, 1)};
    auto npc = std::make_shared<Npc>();
    npc->taskMark = std::make_shared<EffectTemplate>();
    npc->taskMarkFrame = 2;
    GameScreen::npcs.add(npc);
    me->clearTaskItems();
    EXPECT_FALSE(me->task);
    // Task items are replaced by null in place, so the bean keeps slot 1 and the bag keeps its
    // size.
    EXPECT_EQ(me->bagItems, (std::vector<ItemPtr>{nullptr, bean, nullptr}));
    EXPECT_FALSE(npc->taskMark);
    // The task mark of the character standing on the map goes too, and its frame returns to -1.
    EXPECT_EQ(npc->taskMarkFrame, -1);
}

TEST_F(CharCompanionsTest, SummonedCreatureWaitsThenClosesAQuarterOfTheWay) {
    const CharPtr c = standing(100, 200);
    c->dir = 1;
    c->summonedMob = std::make_shared<Mob>();
    // Two calls count the timer down without a move; the third brings it to 0 and already moves.
    c->summonTimer = 3;
    std::vector<std::pair<int32_t, int32_t>> path;
    for (int32_t k = 0; k < 4; ++k) {
        c->followSummonedMob();
        path.emplace_back(c->summonedMob->x, c->summonedMob->y);
    }
    // The point 30 px behind and 60 px above the feet is (70, 140).
    EXPECT_EQ(path, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 0}, {17, 35}, {30, 61}}));
    EXPECT_EQ(c->summonTimer, 0);
    c->dir = -1;
    c->followSummonedMob();
    // After the turn the point behind the character is 30 px to the right, at 130, so the creature
    // moves from 30 to 55.
    EXPECT_EQ(c->summonedMob->x, 30 + (130 - 30) / 4);
    EXPECT_EQ(c->summonedMob->dir, -1);
}

TEST_F(CharCompanionsTest, RedEyesRestWhileTheirTimeRunsThenPlayOneOfTheBlinks) {
    testsupport::SeededRandom random;
    const CharPtr c = standing(100, 100);
    c->head = 934;
    // The wait still has 50 ms to run, so the update below sets the step back to 0 instead of
    // playing on.
    c->redEyeTime = clock.now() + 50;
    c->redEyeStep = 4;
    c->updateBlink();
    EXPECT_EQ(c->redEyeStep, 0);
    // One millisecond past the wait, so the updates now advance the blink.
    clock.advance(51);
    std::set<size_t> lengths;
    // Twelve rounds with seeded random numbers are enough for both blink lengths to be chosen.
    for (int32_t round = 0; round < 12; ++round) {
        const auto length = static_cast<int32_t>(c->redEyeFrames.size());
        // Moves from step 0 to the last step, which takes one update fewer than there are frames.
        for (int32_t k = 1; k < length; ++k) c->updateBlink();
        EXPECT_EQ(c->redEyeStep, length - 1);
        // Going past the last frame returns to step 0, picks the frames of the next blink and sets
        // a new wait of 2000 to 3499 ms.
        c->updateBlink();  // past the end
        EXPECT_EQ(c->redEyeStep, 0);
        const int64_t wait = c->redEyeTime - clock.now();
        EXPECT_GE(wait, 2000);
        EXPECT_LE(wait, 3499);
        lengths.insert(c->redEyeFrames.size());
        // Skips the whole wait, so that the next round starts playing at once.
        clock.advance(wait + 1);
    }
    // Both blinks come up, each played to its own end.
    EXPECT_EQ(lengths, (std::set<size_t>{23, 34}));
}

TEST_F(CharCompanionsTest, NameHidesWhereAnotherCharacterOrNpcStandsClose) {
    struct Case {
        const char* name;
        int32_t dx, rise;
        bool npc, shown;
    };
    // The cases sit on both sides of each limit: at the same height another character hides the
    // name up to 34 px away, a height difference of 32 px no longer hides it, and an npc hides it
    // up to 23 px away.
    const Case cases[] = {
        {"alone far away", 100, 0, false, true},    {"same height, 34 px", 34, 0, false, false},
        {"same height, 35 px", 35, 0, false, true}, {"31 px higher, 23 px", 23, 31, false, false},
        {"32 px higher", 0, 32, false, true},       {"npc 23 px away", 23, 0, true, false},
        {"npc 24 px away", 24, 0, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameScreen::chars.clear();
        GameScreen::npcs.clear();
        const CharPtr c = standing(100, 200);
        // The character is in the list itself and must not count as its own neighbour, as the
        // first case shows.
        GameScreen::chars.add(c);
        if (k.npc) {
            auto npc = std::make_shared<Npc>();
            npc->cx = 100 + k.dx, npc->cy = 200;
            GameScreen::npcs.add(npc);
        } else {
            // Screen y grows downward, so a neighbour standing higher has the smaller y.
            GameScreen::chars.add(standing(100 + k.dx, 200 - k.rise));
        }
        c->updateNameOverlap();
        EXPECT_EQ(c->showName, k.shown);
    }
}
