/*
 * Calls GameScreen::perform with action numbers, as menus and dialogs do, and compares the
 * requests it sends byte by byte. The fixture's capturing session records them in place of a
 * server, with my character standing where its position was last sent. Depending on the action,
 * the target comes from the parameter or from the focused character. Other tests check what an
 * action leaves on the client, such as an open menu, a closed dialog or a changed skill.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Npc.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/WaitInfo.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/FocusFixture.h"

namespace {

using Bytes = std::vector<int>;

// Appends the value as four bytes, highest first: 300 becomes 0, 0, 1, 44 and -1 becomes four
// times 255. The cast keeps each byte between 0 and 255, while the command at the head stays
// signed.
Bytes withInt(Bytes head, int32_t value) {
    for (const int shift : {24, 16, 8, 0}) head.push_back(static_cast<uint8_t>(value >> shift));
    return head;
}

class ScreenActionsTest : public playtest::FocusFixture {
  protected:
    void SetUp() override {
        FocusFixture::SetUp();
        MainCanvas::menu = std::make_shared<CommandMenu>();
        other = std::make_shared<Char>();
        // This id is what the requests aimed at the other character must carry.
        other->id = 42;
        GameScreen::chars.add(other);
        clock.advance(100000);
    }
    // One entry per request, the signed command first and its payload bytes after it.
    std::vector<Bytes> sentBytes() { return requests.commandBytes(); }
    CharPtr other;
};

TEST_F(ScreenActionsTest, IdsSendTheirRequests) {
    // For actions that take two numbers; 300 doesn't fit in one byte, so a wrong byte order would
    // show.
    const auto pair = std::make_shared<std::pair<int32_t, int32_t>>(9, 300);
    struct Case {
        int32_t action;
        bool withFocus;
        std::shared_ptr<void> param;
        std::vector<Bytes> expected;
    };
    // A missing target isn't handled alike everywhere: 2000 and 2005 send -1 in its place, while
    // 2003, 11112 and 110391 send nothing.
    const std::vector<Case> cases = {
        {888351, false, nullptr, {{-108, 5}}},
        {2000, false, nullptr, {withInt({-59, 1, 3}, -1)}},
        {2003, true, nullptr, {withInt({-59, 0, 3}, 42)}},
        {2004, true, nullptr, {withInt({-59, 0, 4}, 42)}},
        {2005, false, other, {withInt({-59, 1, 4}, 42)}},
        {2005, false, nullptr, {withInt({-59, 1, 4}, -1)}},
        {2006, true, nullptr, {withInt({-59, 2, 4}, 42)}},
        {110382, false, nullptr, {{-15}}},
        {110383, false, nullptr, {{-16}}},
        {110381, false, nullptr, {}},
        {11112, false, other, {withInt({-80, 1}, 42)}},
        {11113, false, other, {withInt({-86, 0}, 42)}},
        {11114, false, other, {withInt({-86, 1}, 42)}},
        {12002, false, pair, {withInt(withInt({-57, 1}, 9), 300)}},
        {12003, false, pair, {withInt(withInt({-57, 2}, 9), 300)}},
        {110391, true, nullptr, {withInt({-57, 0}, 42)}},
        // Without the character or the values they need, these send nothing.
        {11112, false, nullptr, {}},
        {11113, false, nullptr, {}},
        {11114, false, nullptr, {}},
        {12002, false, nullptr, {}},
        {12003, false, nullptr, {}},
        {2003, false, nullptr, {}},
        {110391, false, nullptr, {}},
        {45, false, nullptr, {}},
    };
    for (const Case& c : cases) {
        // Each case starts with no requests and compares the whole list, so an extra request fails
        // it just as a missing one does.
        requests.clear();
        me->charFocus = c.withFocus ? other : nullptr;
        screen->perform(c.action, c.param);
        EXPECT_EQ(sentBytes(), c.expected) << c.action;
    }
}

TEST_F(ScreenActionsTest, DialogAnswersDropThePendingRequest) {
    const auto pair = std::make_shared<std::pair<int32_t, int32_t>>(1, 2);
    const std::vector<std::pair<int32_t, std::shared_ptr<void>>> answers = {
        {2000, other}, {2005, other}, {2009, other}, {11114, other}, {12002, pair}, {12003, pair}};
    for (const auto& [action, param] : answers) {
        // The dialog is opened anew for every answer, since the answer before has closed it.
        screen->showYesNoRequest("Hỏi?", 1, 2);
        ASSERT_TRUE(screen->confirmDialog);
        screen->perform(action, param);
        EXPECT_FALSE(screen->confirmDialog) << action;
    }
}

TEST_F(ScreenActionsTest, InviteWithACharacterAlsoSendsAMovedPosition) {
    // My character hasn't moved since its position was last sent, so the invitation goes out
    // alone.
    screen->perform(2000, other);
    ASSERT_EQ(sentBytes().size(), 1u);
    EXPECT_EQ(sentBytes()[0], withInt({-59, 1, 3}, 42));
    requests.clear();
    // Now 30 px from the last sent position, so the same action adds a position request, command
    // -7.
    me->cx += 30;
    screen->perform(2000, other);
    EXPECT_EQ(sent(-59), 1u);
    EXPECT_EQ(sent(-7), 1u);
}

TEST_F(ScreenActionsTest, DeathMenuOffersTheThreeRevivals) {
    screen->perform(11038, nullptr);
    ASSERT_EQ(MainCanvas::menu->commands.size(), 3);
    // The entries carry 110381, 110382 and 110383 in this order. The table above shows that the
    // last two send a request at once and the first doesn't.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(MainCanvas::menu->commands.at(i)->action, 110381 + i);
}

TEST_F(ScreenActionsTest, NpcMenuAnswerConfirmsOrPicksUp) {
    auto npc = std::make_shared<Npc>();
    npc->npcTemplate = std::make_shared<NpcTemplate>();
    npc->npcTemplate->npcTemplateId = 13;
    // The answer holds the NPC's template id as two bytes, 0 and 13, and then the chosen entry, 2.
    MainCanvas::menu->selected = 2;
    screen->perform(11057, npc);
    EXPECT_EQ(sentBytes(), (std::vector<Bytes>{{32, 0, 13, 2}}));

    requests.clear();
    // With this mark the action becomes a pick-up, which sends the mark itself: 300 is 1 * 256 +
    // 44.
    npc->specialMark = 300;
    screen->perform(11057, npc);
    EXPECT_TRUE(sentBytes().empty());  // only the first entry picks up
    MainCanvas::menu->selected = 0;
    screen->perform(11057, npc);
    EXPECT_EQ(sentBytes(), (std::vector<Bytes>{{-20, 1, 44}}));
}

TEST_F(ScreenActionsTest, ZoneChoiceChangesZoneUnlessAlreadyThere) {
    TileMap::zoneId = 3;
    screen->perform(11067, std::make_shared<int32_t>(3));
    EXPECT_EQ(sent(21), 0u);
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(GameScreen::infoBar->lines.empty());
    EXPECT_EQ(GameScreen::infoBar->lines.back(), TextTable::alreadyInZoneText);
    // Another zone than the current 3, so the request goes out and the client starts waiting.
    screen->perform(11067, std::make_shared<int32_t>(5));
    EXPECT_EQ(sentBytes(), (std::vector<Bytes>{{21, 5}}));
    EXPECT_TRUE(WaitInfo::isWaiting);
    // Without a zone nothing is sent; the count stays at the one request from before.
    screen->perform(11067, nullptr);
    EXPECT_EQ(sent(21), 1u);
}

TEST_F(ScreenActionsTest, PlayerMenuOpensForTheFocus) {
    MainCanvas::panel = std::make_shared<TabPanel>();
    // Nobody is in focus yet, so the action must send nothing.
    screen->perform(11111, nullptr);
    EXPECT_TRUE(sentBytes().empty());
    me->charFocus = other;
    screen->perform(11111, nullptr);
    EXPECT_EQ(MainCanvas::panel->kind, TabPanel::PANEL_PLAYER_MENU);
    EXPECT_EQ(MainCanvas::panel->playerMenuTarget, other);
    EXPECT_EQ(sent(-79), 1u);
    // Stops the test if the request is missing, because the next line reads its first element.
    ASSERT_EQ(sent(-30), 1u);
    EXPECT_EQ(requests.withCommand(-30)[0].payload[0], 63);
}

}  // namespace

TEST_F(ScreenActionsTest, TheSkillListsChoiceTakesTheChosenKeySlotsSkill) {
    // giveSkill teaches the skill without selecting it, so currentSkill can only become this one
    // through the action.
    const auto chosen = giveSkill(4);
    GameScreen::keySkills[3] = chosen;
    for (const int32_t index : {-1, 10, 2}) {  // outside the slots, or an empty slot: no skill changes
        GameScreen::skillListIndex = index;
        // Set again in each round to show that the action removes the centre command even when no
        // skill is chosen.
        screen->center = std::make_shared<Command>("", 11059);
        screen->perform(11059, nullptr);
        EXPECT_NE(me->currentSkill, chosen) << index;
        EXPECT_FALSE(screen->center) << index;
    }
    // Slot 3 holds the skill, so this time the choice takes effect.
    GameScreen::skillListIndex = 3;
    screen->perform(11059, nullptr);
    EXPECT_EQ(me->currentSkill, chosen);
}
