/*
 * Drives the side panel's achievement, top-list and player-menu lists from both ends. A test fills
 * in the data, opens the list through the fixture, then either fires a selected row and reads the
 * packets or commands that result, or paints a frame and looks up its texts, fills and colours.
 * The canvas, its menu and the own character are reached through statics, so the host is warmed up
 * before the fixture reads them, and the top-list tests empty the menu before counting its
 * commands. Data has to be in place before a list is opened, because the row count is settled at
 * that point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/InfoEntry.h"
#include "actors/QuestEntry.h"
#include "app/ActionListener.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "world/NpcTextBubble.h"

using paneltest::hasFill;
using paneltest::hasText;
using paneltest::textCall;

namespace {

// Colours are compared as packed integers, so a painted text can be matched against the colour of
// the font it should use.
int32_t rgb(const platform::Color& c) { return DrawContext::toRgb(c); }

// The description is derived from the title ("1. Walk" gives "1. Walk text"), which lets a test
// look up either line of a row separately.
std::shared_ptr<QuestEntry> quest(const std::string& title, int32_t reward, bool done, bool rewarded) {
    auto q = std::make_shared<QuestEntry>();
    q->title = title;
    q->description = title + " text";
    q->reward = reward;
    q->isDone = done;
    q->isRewarded = rewarded;
    return q;
}

// The four part ids differ from one another, so the order in which the popup takes them over can
// be checked. Both info lines are built from the name, which makes them unique to their entry.
std::shared_ptr<InfoEntry> topEntry(int32_t rank, int32_t playerId, const std::string& name) {
    auto e = std::make_shared<InfoEntry>();
    e->rank = rank;
    e->playerId = playerId;
    e->head = 4;
    e->avatar = 7;
    e->bodyId = 5;
    e->legId = 6;
    e->name = name;
    e->info = name + " info";
    e->info2 = name + " more";
    return e;
}

// Records the actions it receives.
class ActionLog : public ActionListener {
  public:
    void perform(int32_t action, std::shared_ptr<void>) override { actions.push_back(action); }
    std::vector<int32_t> actions;
};

// The host is declared first and therefore destroyed last, after the panel, character and surface
// held here.
class TabPanelRanksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.warmUp();
        panel = MainCanvas::panel;
        // A fatal failure here makes gtest skip the test body, so no test goes on to dereference a
        // null panel or menu.
        ASSERT_TRUE(panel && MainCanvas::menu);
        me = Char::getOwnCharacter();
        // 77 is also the player id of "Tamsin" in openTopList, which makes that entry my own.
        me->id = 77;
    }
    void TearDown() override { MainCanvas::isTouch = false; }
    // Skips the opening animation: the guard count goes to zero and the slide jumps to its target,
    // so a test needs no frames before it fires or paints.
    void shown() {
        panel->show();
        panel->showGuard = 0;
        panel->slideX = panel->slideTargetX;
    }
    // The surface is emptied first, so lookups and counts see just the latest frame.
    void paint() {
        surface.clear();
        DrawContext g;
        panel->paint(g);
    }
    // The list is stored before showAchievements runs, since the panel sizes its rows from it.
    void openAchievements(std::vector<std::shared_ptr<QuestEntry>> quests) {
        me->achievements = std::move(quests);
        panel->showAchievements();
        shown();
    }
    // Entry 2 carries my own id. A flag of 1 opens the list in request mode, where a tap goes to
    // the server; 0 opens the mode that offers a challenge.
    void openTopList(int32_t flag) {
        panel->title = "Strongest";
        panel->topEntries = {topEntry(1, 10, "Orvek"), topEntry(2, 77, "Tamsin"), topEntry(3, 12, "Quillan")};
        panel->showTopList(flag);
        shown();
    }
    // Gives the colour the text was drawn in, or -1 when the frame has no such text.
    int32_t fontOf(const std::string& text) {
        const auto call = textCall(surface, text);
        return call ? rgb(call->color) : -1;
    }

    testsupport::HeadlessHost host;
    std::shared_ptr<TabPanel> panel;
    CharPtr me;
    testsupport::RecordingSurface surface;
};

}  // namespace

TEST_F(TabPanelRanksTest, AFinishedRewardWaitsForATapOnItsButtonStripOnTouchScreens) {
    testsupport::CapturingSession sent;
    openAchievements({quest("1. Walk", 5, false, false), quest("2. Run", 7, true, false), quest("3. Fly", 9, true, true)});
    EXPECT_EQ(panel->kind, TabPanel::PANEL_ACHIEVEMENT);
    EXPECT_EQ(panel->rowCount, 3);
    // The strip is the rightmost 40 px of the list, and its left edge is exclusive: a touch at
    // strip does not claim, one at strip + 1 does.
    const int32_t strip = panel->listX + panel->listW - 40;
    struct Case {
        bool touch;
        int32_t row, px;
        bool claims;
    };
    // Row 1 is finished and unclaimed, so it can be claimed; without touch the pointer position
    // does not matter, and even 0 works. Row 0 is unfinished, row 2 already rewarded, -1 is no
    // selection and 3 is one past the last row; these send nothing.
    for (const Case c : {Case{false, 1, 0, true}, Case{true, 1, strip + 1, true}, Case{true, 1, strip, false},
                         Case{false, 0, strip + 1, false}, Case{false, 2, strip + 1, false}, Case{false, -1, 0, false},
                         Case{false, 3, 0, false}}) {
        sent.clear();
        MainCanvas::isTouch = c.touch;
        MainCanvas::px = c.px;
        panel->selected = c.row;
        panel->fireAchievement();
        const auto claims = sent.withCommand(-76);
        ASSERT_EQ(claims.size(), c.claims ? 1u : 0u) << c.touch << " row " << c.row << " at " << c.px;
        if (c.claims) {
            // The claim names the quest by its row index, in a single byte.
            EXPECT_EQ(claims[0].payload, (std::vector<int8_t>{static_cast<int8_t>(c.row)}));
        }
    }
}

TEST_F(TabPanelRanksTest, AchievementRowsShowTheirStateAndReward) {
    openAchievements({quest("1. Walk", 5, false, false), quest("2. Run", 7, true, false), quest("3. Fly", 9, true, true)});
    const std::string ruby = " " + TextTable::rubyText;
    struct Case {
        int32_t selected;
        int32_t receiveFont;
        size_t buttons;
        int32_t selectedRowTop;  // the row drawn in the selection colour, -1 none
    };
    const int32_t top = panel->listY;
    // Rows are 24 px apart, so row 2 starts at listY + 48. Selecting the claimable row 1 changes
    // the font of its receive text instead of filling the row, and no small button picture is
    // drawn.
    for (const Case& c : {Case{0, rgb(BitmapFont::tahoma_7b_brown->color), 1, top},
                          Case{1, rgb(BitmapFont::tahoma_7b_green2->color), 0, -1},
                          Case{2, rgb(BitmapFont::tahoma_7b_brown->color), 1, top + 48}}) {
        panel->selected = c.selected;
        paint();
        EXPECT_EQ(fontOf(TextTable::receiveText), c.receiveFont) << c.selected;
        // The button picture may be absent, in which case there is nothing to count and zero is
        // expected.
        EXPECT_EQ(paneltest::drawsOf(surface, GameScreen::smallButtonImage), GameScreen::smallButtonImage ? c.buttons : 0u);
        EXPECT_EQ(paneltest::fillsOf(surface, 0xF9FF4A), c.selectedRowTop == -1 ? 0u : 1u) << c.selected;
        if (c.selectedRowTop != -1) {
            EXPECT_TRUE(hasFill(surface, 0xF9FF4A, static_cast<float>(panel->listX), static_cast<float>(c.selectedRowTop),
                                static_cast<float>(panel->listW), 23.0f));
        }
    }
    // These checks read the last frame of the loop, with row 2 selected. An unfinished quest shows
    // its reward and a red description, a finished one the completion line with its reward, and a
    // claimed one is green with no reward at all.
    const int32_t green = rgb(BitmapFont::tahoma_7_green->color);
    EXPECT_EQ(fontOf("1. Walk"), rgb(BitmapFont::tahoma_7->color));
    EXPECT_EQ(fontOf("5" + ruby), green);
    EXPECT_EQ(fontOf("1. Walk text"), rgb(BitmapFont::tahoma_7_red->color));
    EXPECT_EQ(fontOf(TextTable::completeRewardText + "7" + ruby), rgb(BitmapFont::tahoma_7_blue->color));
    EXPECT_EQ(fontOf("3. Fly"), green);
    EXPECT_EQ(fontOf("3. Fly text"), green);
    EXPECT_FALSE(hasText(surface, "9" + ruby));
}

TEST_F(TabPanelRanksTest, AchievementsDrawNothingWhileTheListAndTheRowsDisagree) {
    openAchievements({quest("1. Walk", 5, false, false)});
    // Added behind the panel's back: the list now has two quests while the panel still counts one
    // row. Painting must then draw neither rows nor the "no quest" line.
    me->achievements.push_back(quest("2. Run", 7, false, false));
    paint();
    EXPECT_FALSE(hasText(surface, "1. Walk"));
    EXPECT_FALSE(hasText(surface, TextTable::noQuestText));

    // Reopening with an empty list brings both counts to zero, and now the "no quest" line is
    // right.
    openAchievements({});
    paint();
    EXPECT_EQ(fontOf(TextTable::noQuestText), rgb(BitmapFont::tahoma_7_green2->color));
}

TEST_F(TabPanelRanksTest, TopListTapsAskTheServerInRequestMode) {
    testsupport::CapturingSession sent;
    openTopList(1);
    EXPECT_TRUE(panel->isTopListRequest);
    EXPECT_EQ(panel->slideX, 0);
    EXPECT_EQ(panel->rowCount, 3);
    MainCanvas::menu->commands.clear();
    // No selection is still a valid request here: -1 goes out as the last byte, just as 2 does.
    for (const int32_t row : {-1, 2}) {
        sent.clear();
        panel->selected = row;
        panel->fireTopList();
        const auto asked = sent.withCommand(-96);
        ASSERT_EQ(asked.size(), 1u) << row;
        // The title as UTF (length, bytes), then the row.
        std::vector<int8_t> expected{0, 9};
        for (const char ch : std::string("Strongest")) expected.push_back(static_cast<int8_t>(ch));
        expected.push_back(static_cast<int8_t>(row));
        EXPECT_EQ(asked[0].payload, expected) << row;
        EXPECT_EQ(MainCanvas::menu->commands.size(), 0);
    }
}

TEST_F(TabPanelRanksTest, TopListRowsOfferAChallengeWithTheEntrysInformation) {
    testsupport::CapturingSession sent;
    openTopList(0);
    EXPECT_FALSE(panel->isTopListRequest);
    // Outside request mode an unselected list does nothing: no menu entry and no packet.
    panel->selected = -1;
    MainCanvas::menu->commands.clear();
    panel->fireTopList();
    EXPECT_EQ(MainCanvas::menu->commands.size(), 0);
    EXPECT_TRUE(sent.all().empty());

    panel->selected = 2;
    panel->fireTopList();
    ASSERT_EQ(MainCanvas::menu->commands.size(), 1);
    const auto challenge = MainCanvas::menu->commands.at(0);
    EXPECT_EQ(challenge->caption, TextTable::playerMenuTexts->front());
    EXPECT_EQ(challenge->action, 9999);
    EXPECT_EQ(challenge->p, panel->topEntries[2]);
    ASSERT_TRUE(panel->infoPopup);
    std::string popup;
    for (const auto& line : panel->infoPopup->lines) popup += line + "\n";
    for (const char* part : {"Quillan", "Top 3", "Quillan info", "Quillan more"})
        EXPECT_NE(popup.find(part), std::string::npos) << part;
    // The order is head, leg, body (4, 6, 5); the avatar id 7 is not among them.
    EXPECT_EQ(panel->infoParts, (std::vector<int32_t>{4, 6, 5}));
    EXPECT_FALSE(panel->infoItem);
    challenge->perform();
    const auto duels = sent.withCommand(-118);
    ASSERT_EQ(duels.size(), 1u);
    // The challenge carries the player id 12 as a four-byte big-endian integer, not the row 2 or
    // the rank 3.
    EXPECT_EQ(duels[0].payload, (std::vector<int8_t>{0, 0, 0, 12}));
}

TEST_F(TabPanelRanksTest, TopListNamesMyOwnEntryInRed) {
    openTopList(0);
    paint();
    EXPECT_TRUE(hasText(surface, "Strongest")) << "the list's title heads it";
    // Ownership is decided by player id: entry 77 matches me->id and turns red, while 10 and 12
    // stay green.
    EXPECT_EQ(fontOf("Tamsin"), rgb(BitmapFont::tahoma_7b_red->color));
    for (const char* other : {"Orvek", "Quillan"}) EXPECT_EQ(fontOf(other), rgb(BitmapFont::tahoma_7b_green->color));
    EXPECT_EQ(fontOf(TextTable::rankText + ": 3"), rgb(BitmapFont::tahoma_7_green2->color));
    EXPECT_EQ(fontOf("Orvek info"), rgb(BitmapFont::tahoma_7_blue->color));
}

TEST_F(TabPanelRanksTest, PlayerMenuDrawsOneOrTwoLinesAndRunsTheChoiceAfterTheSlide) {
    auto log = std::make_shared<ActionLog>();
    auto single = std::make_shared<Command>("Trade", log, 501, nullptr);
    auto twoLines = std::make_shared<Command>("Invite", log, 502, nullptr);
    // A sub-caption is what turns a menu row into two lines.
    twoLines->subCaption = "to clan";
    panel->playerMenuCommands = {single, twoLines};
    auto target = std::make_shared<Char>();
    panel->showPlayerMenu(target);
    shown();
    EXPECT_EQ(panel->kind, TabPanel::PANEL_PLAYER_MENU);
    EXPECT_EQ(panel->rowCount, 2);
    EXPECT_EQ(panel->playerMenuTarget, target);
    paint();
    const auto first = textCall(surface, "Trade"), upper = textCall(surface, "Invite"), lower = textCall(surface, "to clan");
    ASSERT_TRUE(first && upper && lower);
    const auto zoom = static_cast<float>(DrawContext::zoomLevel);
    // Row tops 24 px apart: the single line 6 px below its top, the two lines 1 and 11 px below theirs.
    EXPECT_EQ(upper->rect.y - first->rect.y, (24 + 1 - 6) * zoom);
    EXPECT_EQ(lower->rect.y - first->rect.y, (24 + 11 - 6) * zoom);
    EXPECT_EQ(rgb(lower->color), rgb(BitmapFont::tahoma_7b_brown->color));

    panel->selected = 1;
    // Firing the row just starts the slide out; the chosen command runs once the panel is gone.
    panel->fireKind();
    EXPECT_TRUE(log->actions.empty()) << "not before the panel has slid out";
    // The limit of 30 updates turns a panel that does not close into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 30 && panel->isShow; ++i) panel->update();
    EXPECT_FALSE(panel->isShow);
    EXPECT_EQ(log->actions, (std::vector<int32_t>{502}));
    EXPECT_TRUE(panel->playerMenuCommands.empty());
}
