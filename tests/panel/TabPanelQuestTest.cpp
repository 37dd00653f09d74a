/*
 * Checks the quest tab and the function rows of the main panel. The quest tests give the character
 * a task, paint that tab alone and compare the drawn texts, in order, with the lines expected from
 * the step index and count. The function tests rebuild the list of rows, fire one and look at what
 * follows: a captured message, another panel kind, a dialog or an input box. The character, the
 * row list and several flags are shared between tests, so a test sets the ones it depends on and
 * the list has to be rebuilt after a condition changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/FlaggedEntry.h"
#include "actors/Task.h"
#include "app/ChatInput.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/Scroller.h"
#include "app/TextField.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "panel/PanelItems.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "world/RadarScreen.h"
#include "world/TileMap.h"

namespace {

using Bytes = std::vector<int8_t>;
using Steps = std::vector<std::optional<std::string>>;

// Holds the main panel and the player's character, with helpers to hand out a task, paint it and
// fire a row by its label.
class TabPanelQuestTest : public ::testing::Test {
  protected:
    // Starts without a task, on the main kind, with the guard cleared after show(). The dialog and
    // its lines are emptied, so a message found later comes from the test itself.
    void SetUp() override {
        host.warmUp();
        panel = MainCanvas::panel;
        me = Char::getOwnCharacter();
        me->task.reset();
        me->state = 1;
        panel->showMain();
        panel->show();
        panel->showGuard = 0;
        MainCanvas::currentDialog.reset();
        MainCanvas::messageDialog->lines.clear();
    }
    void TearDown() override { me->task.reset(); }
    // Hands over a task at step index with count done so far. The name takes one line and the
    // details two, set here directly, and these are the 1 and the 2 in the line counts expected
    // below.
    void giveTask(Steps steps, std::vector<int16_t> counts, int8_t index, int16_t count) {
        me->task = std::make_shared<Task>(5, index, "Ridge errand", "Bring the stones", std::move(steps),
                                          std::move(counts), count, Steps{});
        me->task->nameLines = {"Ridge errand"};
        me->task->detailLines = {"Bring the stones", "to the hut"};
    }
    // The tick is set before painting because the jiggle of a pending step depends on it; the
    // default 0 is a tick at rest.
    void paint(int32_t tick = 0) {
        surface.clear();
        MainCanvas::gameTick = tick;
        DrawContext g;
        panel->paintQuest(g);
    }
    // Returns the texts in the order they were drawn, so a comparison checks their order as well.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& call : surface.callsOf(paneltest::SurfaceKind::Text)) out.push_back(call.text);
        return out;
    }
    // Finds the row by its label, since its index shifts when optional rows appear. If the row is
    // missing, the assertion leaves this helper, and the test that called it carries on with a
    // recorded failure.
    void fireRow(const std::string& row) {
        panel->initFunctionList();
        const auto& rows = TabPanel::functionTexts;
        const auto at = std::find(rows.begin(), rows.end(), row);
        ASSERT_NE(at, rows.end()) << row;
        panel->selected = static_cast<int32_t>(at - rows.begin());
        panel->fireFunctions();
    }

    testsupport::HeadlessHost host;
    std::shared_ptr<TabPanel> panel;
    CharPtr me;
    testsupport::RecordingSurface surface;
};

}  // namespace

TEST_F(TabPanelQuestTest, StepsShowTheirProgressByPlace) {
    const Steps steps{"Find A", "Kill B", "Talk C", "Go D", "Fly E"};
    const std::vector<int16_t> counts{3, -1, 5, 1, 4};
    struct Case {
        int8_t index;
        int16_t count;
        std::vector<std::string> lines;
    };
    // Steps before the index show their full count and the current one its progress. Once the
    // current step reaches its count, as with 5 of 5, the next is revealed; later ones stay "-
    // ...". A count of -1 or 1 shows no numbers, as with "Kill B" and "Go D".
    const std::vector<Case> cases{
        {2, 2, {"- Find A (3/3)", "- Kill B", "- Talk C (2/5)", "- ...", "- ..."}},
        {2, 5, {"- Find A (3/3)", "- Kill B", "- Talk C (5/5)", "- Go D", "- ..."}},
        {3, 0, {"- Find A (3/3)", "- Kill B", "- Talk C (5/5)", "- Go D", "- ..."}},
        {0, 1, {"- Find A (1/3)", "- ...", "- ...", "- ...", "- ..."}},
    };
    for (const auto& c : cases) {
        giveTask(steps, counts, c.index, c.count);
        paint();
        std::vector<std::string> expected{"Ridge errand"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.insert(expected.end(), {"Bring the stones", "to the hut"});
        auto drawn = texts();
        // The map button's label depends on the map and on a flag, not on the task, so it is taken
        // out before comparing.
        drawn.erase(std::remove(drawn.begin(), drawn.end(), "Map"), drawn.end());
        EXPECT_EQ(drawn, expected) << int(c.index) << " " << c.count;
        // One name line, five steps and two detail lines make 8, with hidden steps counted too.
        EXPECT_EQ(panel->questLineCount, 8);
    }
}

TEST_F(TabPanelQuestTest, FirstPendingStepJigglesAndARepeatedStepIsNotCounted) {
    giveTask({"Find A", "Kill B", std::nullopt}, {1, 1, 1}, 1, 0);
    // Divides by the zoom, so the differences below are in panel units.
    const auto xOf = [&](int32_t tick) {
        paint(tick);
        return paneltest::textCall(surface, "- Kill B")->rect.x / static_cast<float>(DrawContext::zoomLevel);
    };
    EXPECT_EQ(xOf(11) - xOf(10), 1.0f);  // (11 % 4) / 2
    // Tick 13 gives (13 % 4) / 2 = 0, the same place as at tick 10.
    EXPECT_EQ(xOf(13), xOf(10));
    // Here (27 % 4) / 2 would be 1, but 7 lies in the resting part of the 20-tick cycle, so
    // nothing moves.
    EXPECT_EQ(xOf(27) - xOf(10), 0.0f);  // 27 % 20 is 7
    paint();
    const auto drawn = texts();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "- ..."), 1);  // the step without text repeats
    // One name line, two steps and two detail lines: the third step has no text and adds nothing.
    EXPECT_EQ(panel->questLineCount, 1 + 2 + 2);
}

TEST_F(TabPanelQuestTest, MapButtonOnlyBelowMap53WhileAllowed) {
    GameScreen::smallButtonImage = Picture::createImage(8, 8);
    struct Case {
        int32_t map;
        bool allowed, shown;
    };
    // Map 52 is the last with a button and 53 the first without. Map 10 would have one, but the
    // flag forbids it.
    for (const auto& c : {Case{52, true, true}, Case{53, true, false}, Case{10, false, false}}) {
        TileMap::mapId = c.map;
        TabPanel::isMapAllowed = c.allowed;
        paint();
        EXPECT_EQ(paneltest::drawsOf(surface, GameScreen::smallButtonImage), c.shown ? 1u : 0u) << c.map;
        EXPECT_EQ(paneltest::hasText(surface, "Map"), c.shown) << c.map;
    }
    GameScreen::smallButtonImage.reset();
}

TEST_F(TabPanelQuestTest, WithoutATaskTheHintOrNothing) {
    // Keeps the "Map" label out, so the texts drawn are the hint or nothing.
    TabPanel::isMapAllowed = false;
    me->school = 9;
    me->hasJoinedClass = false;
    paint();
    ASSERT_FALSE(texts().empty());
    // rfind from position 0 tests for a prefix. The hint may wrap, so the first drawn line is just
    // its beginning.
    EXPECT_EQ(TextTable::afterJoinClassText.rfind(texts().front(), 0), 0u);
    EXPECT_TRUE(panel->scroller);
    // Dropped so that the next paint would have to make a new scroller, which it must not do when
    // there is nothing to draw.
    panel->scroller.reset();
    me->hasJoinedClass = true;
    paint();
    EXPECT_TRUE(texts().empty());
    EXPECT_FALSE(panel->scroller);  // nothing drawn: no scroller on that paint
    me->school = 0;
}

TEST_F(TabPanelQuestTest, ScrollerKeepsTheFirstPaintsLineCount) {
    giveTask({"Find A"}, {-1}, 0, 0);
    paint();
    ASSERT_TRUE(panel->scroller);
    const auto first = panel->scroller;
    // One name line, one step and two detail lines.
    EXPECT_EQ(first->itemCount, 4);
    // This task takes 1 + 3 + 2 = 6 lines, yet the scroller from the first paint is kept and goes
    // on counting 4.
    giveTask({"Find A", "Kill B", "Talk C"}, {-1, -1, -1}, 0, 0);
    paint();
    EXPECT_EQ(panel->scroller, first);
    EXPECT_EQ(first->itemCount, 4);
}

TEST_F(TabPanelQuestTest, FunctionRowsFollowTheirConditions) {
    const std::vector<std::string> base{"Collection book", "Who to Choose", "Notification"};
    const std::vector<std::string> rest{"Change Flag", "Change zone", "World chat", "Account", "Option",
                                        "Change account"};
    // The login screen may be absent or of another type, in which case the cast gives null and a
    // new one is put in place for the guest flag.
    auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    if (!login) MainCanvas::loginScreen = login = std::make_shared<LoginScreen>();
    struct Case {
        bool disciple, guest;
        int16_t taskId;
        bool deleteShown;
        std::vector<std::string> extra;
    };
    // A guest at task 1 gets no row for registering, while a guest at task 2 does. The delete row
    // follows its own flag, and "Disciple" goes in between the two fixed groups, at index 3.
    for (const auto& c : {Case{false, false, 0, false, {}}, Case{true, true, 1, false, {}},
                          Case{false, true, 2, true, {"Register to protect account", "Delete account"}}}) {
        me->hasDisciple = c.disciple;
        login->guestLogin = c.guest;
        giveTask({}, {}, 0, 0);
        // giveTask always uses id 5, so the id under test is written over it before the list is
        // built.
        me->task->taskId = c.taskId;
        SoundEffects::isDeleteAccountShown = c.deleteShown;
        panel->initFunctionList();
        auto expected = base;
        if (c.disciple) expected.push_back("Disciple");
        expected.insert(expected.end(), rest.begin(), rest.end());
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(TabPanel::functionTexts, expected) << c.disciple << c.guest << c.taskId;
    }
    // These flags are shared with other tests, so they are set back.
    login->guestLogin = false;
    SoundEffects::isDeleteAccountShown = false;
    me->hasDisciple = true;
}

TEST_F(TabPanelQuestTest, FunctionRowsSendOrOpen) {
    testsupport::CapturingSession session;
    // Without a disciple, "Change Flag" moves up to index 3, the row selected below.
    me->hasDisciple = false;
    panel->initFunctionList();
    EXPECT_EQ(TabPanel::functionTexts.at(3), "Change Flag");
    panel->selected = 3;
    panel->fireFunctions();
    ASSERT_EQ(session.withCommand(-103).size(), 1u);
    EXPECT_EQ(session.withCommand(-103).at(0).payload, (Bytes{0}));
    fireRow("Who to Choose");
    // The session gathers messages over the whole test, so a size of 1 also shows that the command
    // was not sent twice.
    ASSERT_EQ(session.withCommand(33).size(), 1u);
    EXPECT_EQ(session.withCommand(33).at(0).payload, (Bytes{0, 54}));
    fireRow("Account");
    EXPECT_EQ(panel->kind, TabPanel::PANEL_ACCOUNT);
    // Firing "Account" changed the kind, so the main kind has to be restored before the next row
    // is fired.
    panel->showMain();
    fireRow("Option");
    EXPECT_EQ(panel->kind, TabPanel::PANEL_OPTION);
    EXPECT_EQ(panel->rowCount, 4);
    panel->showMain();
    fireRow("Notification");
    EXPECT_EQ(panel->kind, TabPanel::PANEL_NOTIFICATION);
    me->hasDisciple = true;
}

TEST_F(TabPanelQuestTest, WorldChatNeedsFiveGemsAndRubies) {
    // 3 gems and 1 ruby make 4, one short of the price. With 2 rubies the sum is 5 and the box
    // opens, so both currencies count together.
    me->gems = 3, me->rubies = 1;
    fireRow("World chat");
    EXPECT_EQ(paneltest::dialogText(), "You don't have enough gem to chat on world channel");
    // The box may not exist yet or may exist and be hidden; either means that it was not opened.
    EXPECT_FALSE(panel->inputBox && panel->inputBox->isShown);
    me->rubies = 2;
    fireRow("World chat");
    ASSERT_TRUE(panel->inputBox);
    EXPECT_TRUE(panel->inputBox->isShown);
    EXPECT_EQ(panel->inputBox->title, "Chat on world channel (5 gems)");
    EXPECT_EQ(panel->inputBox->textField->hint, "Chat");
    EXPECT_EQ(panel->inputBox->textField->inputType, TextField::TYPE_ANY);
    EXPECT_EQ(panel->inputBox->textField->maxLen, 500);
    me->gems = me->rubies = 0;
}

TEST_F(TabPanelQuestTest, ChangeAccountAsksAGuestAndTheCollectionBookAsksForCards) {
    auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    if (!login) MainCanvas::loginScreen = login = std::make_shared<LoginScreen>();
    login->guestLogin = true;
    fireRow("Change account");
    ASSERT_TRUE(MainCanvas::messageDialog->left && MainCanvas::messageDialog->right);
    // For a guest the row opens a question with two answers, told apart by their action numbers.
    EXPECT_EQ(MainCanvas::messageDialog->left->action, 10019);
    EXPECT_EQ(MainCanvas::messageDialog->right->action, 10020);
    login->guestLogin = false;
    // Made before the row is fired, so that the request is captured.
    testsupport::CapturingSession session;
    fireRow("Collection book");
    ASSERT_EQ(session.withCommand(127).size(), 1u);
    EXPECT_EQ(session.withCommand(127).at(0).payload, (Bytes{0}));
    EXPECT_EQ(MainCanvas::currentScreen, RadarScreen::getInstance());
    // With a card in the list the book has something to show, so firing the row again must send no
    // request. The record is cleared first, or the earlier request would still be found.
    RadarScreen::allCards.add(std::make_shared<RadarCard>());
    session.clear();
    fireRow("Collection book");
    EXPECT_TRUE(session.withCommand(127).empty());
}

TEST_F(TabPanelQuestTest, NotificationRowMarksUnreadNews) {
    TabPanel::newMarkImage = Picture::createImage(6, 6);
    auto unread = std::make_shared<FlaggedEntry>();
    unread->id = 4;
    TabPanel::notifications.add(unread);
    panel->initFunctionList();
    const auto marks = [&](int32_t tick) {
        return paneltest::drawsAtTick(surface, TabPanel::newMarkImage, tick, [&](DrawContext& g) { panel->paintFunctions(g); });
    };
    // The mark blinks: it is drawn at tick 19 and not at tick 9. The check after isRead is set
    // uses tick 19 again, so the missing mark comes from the reading and not from the blink.
    EXPECT_EQ(marks(19), 1u);
    EXPECT_EQ(marks(9), 0u);
    unread->isRead = true;
    EXPECT_EQ(marks(19), 0u);
}

TEST_F(TabPanelQuestTest, ALongCurrentStepWrapsAndKeepsItsCount) {
    // The text is longer than one row and has many letters of more than one byte, so wrapping is
    // checked by drawn width and not by length.
    const std::string name = "Đánh bại những con quái vật hung dữ trên đỉnh núi phía bắc làng";
    giveTask({name, "Go home"}, {7, -1}, 0, 0);
    paint();
    auto drawn = texts();
    drawn.erase(std::remove(drawn.begin(), drawn.end(), "Map"), drawn.end());
    ASSERT_GE(drawn.size(), 5u);
    EXPECT_EQ(drawn.front(), "Ridge errand");
    // The step's lines, between the task's name and the next step.
    const auto next = std::find(drawn.begin(), drawn.end(), "- ...");
    ASSERT_NE(next, drawn.end());
    const std::vector<std::string> stepLines(drawn.begin() + 1, next);
    ASSERT_GE(stepLines.size(), 2u) << "a step wider than the list wraps";
    std::string joined;
    for (const auto& line : stepLines) {
        joined += line;
        // Each line keeps 20 free of the panel's width, which leaves 156 when the panel is 176
        // wide.
        EXPECT_LE(BitmapFont::tahoma_7_blue->getWidth(line), TabPanel::panelWidth - 20) << line;
    }
    // The count, six characters with its leading space, must end the last line instead of being
    // cut off or repeated on the others.
    EXPECT_EQ(joined.substr(joined.size() - 6), " (0/7)") << joined;
    // Wrapped lines count one by one: with two of them the sum is 1 + 2 + 1 + 2 = 6.
    EXPECT_EQ(panel->questLineCount, 1 + static_cast<int32_t>(stepLines.size()) + 1 + 2);
}
