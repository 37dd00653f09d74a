/*
 * Drives Char::updateTaskStep with hand-made tasks and reads back what it changes: the main
 * panel's tabs, the stored mark, the tutorial flags, the soft keys and the text shown to the
 * player. Each test replaces my character's task, calls the refresh, then checks static client
 * state. Because that state is shared, values left by one case are reset before the next where
 * they could hide a result.
 */
#include <gtest/gtest.h>

#include "actors/ActorState.h"
#include "actors/Task.h"
#include "assistant/InfoBar.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "panel/PanelKeys.h"
#include "panel/TabPanel.h"
#include "support/HeadlessHost.h"
#include "support/TempFolder.h"
#include "world/NpcTextBubble.h"

using actortest::ActorState;

namespace {

// A started client whose play screen has its info bar.
class TaskStepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.warmUp();
        GameScreen::infoBar = std::make_shared<InfoBar>();
        // A recognisable face number, looked up later as the avatar of the guide that speaks for
        // planet 1.
        GameScreen::infoBar->faceIcons[1][2] = 4321;
    }
    void TearDown() override { GameScreen::infoBar.reset(); }

    static void giveTask(int16_t taskId, int8_t step, std::vector<std::optional<std::string>> steps) {
        // The size is read before the steps are moved away, so the two parallel lists get one
        // entry per step.
        const size_t n = steps.size();
        Char::getOwnCharacter()->task = std::make_shared<Task>(taskId, step, "task", "detail",
                                                               std::move(steps), std::vector<int16_t>(n, -1),
                                                               0, std::vector<std::optional<std::string>>(n));
    }

    // Members are built in this order and destroyed in reverse, so the folders exist before the
    // host starts and go after it.
    testsupport::TempAppFolders folders;
    testsupport::HeadlessHost host;
    ActorState state;
};

}  // namespace

// Task 12 brings the clan tab while the main panel is open on its last of four tabs: the keys move
// between the four shown tabs until the next layout shows the five.
TEST_F(TaskStepTest, TheClanTabJoinsAnOpenMainPanelAtItsNextLayout) {
    const auto& panel = MainCanvas::panel;
    ASSERT_TRUE(panel);
    giveTask(11, 0, {"step"});
    Char::updateTaskStep(false);
    panel->showMain();
    panel->show();
    ASSERT_EQ(panel->tabCount(), 4);
    // Index 3 is the last of the four shown tabs, the place where a move to the right has to wrap.
    panel->currentTab = 3;
    giveTask(12, 0, {"step"});
    Char::updateTaskStep(false);
    // The refresh has already extended the main tab names, but the count in use is still that of
    // the shown layout.
    EXPECT_EQ(panel->tabCount(), 4);
    MainCanvas::isKeyPressed.at(static_cast<size_t>(PanelKeys::current().right)) = true;
    // Wrapping by the five new names would give index 4, which the four laid-out tabs do not have;
    // wrapping by the shown tabs gives 0.
    EXPECT_NO_THROW(panel->switchTab());
    EXPECT_EQ(panel->currentTab, 0) << "past the last of the four shown tabs";
    MainCanvas::clearKeyPressed();
    panel->showMain();
    EXPECT_EQ(panel->tabCount(), 5);
    // The per-tab selection list has to grow together with the tabs, or the fifth tab would index
    // past its end.
    EXPECT_EQ(panel->tabSelected.size(), 5u);
    panel->hide();
}

TEST_F(TaskStepTest, MainTabsAndTheStoredMarkFollowTheTaskId) {
    ASSERT_TRUE(MainCanvas::panel);
    struct Case {
        int16_t taskId;
        size_t tabs;
        bool stored;
    };
    // The ids sit on both sides of two thresholds: 11 is the first to store the mark, 12 the first
    // to have the fifth tab.
    for (const Case& c : {Case{10, 4, false}, Case{11, 4, true}, Case{12, 5, true}}) {
        // Erased for each case, so that a mark written for an earlier id cannot pass for this one.
        RecordStore::deleteRecord("fake");
        giveTask(c.taskId, 0, {"step"});
        // A copy, not a reference, since it must keep the tabs as they were before the refresh.
        const auto shownTabs = MainCanvas::panel->tabNames;
        Char::updateTaskStep(false);
        const auto& panel = *MainCanvas::panel;
        EXPECT_EQ(panel.mainTabNames.size(), c.tabs) << c.taskId;
        EXPECT_EQ(panel.kindTabNames[0], panel.mainTabNames);
        EXPECT_EQ(panel.tabNames, shownTabs) << "the shown tabs change at the next layout";
        EXPECT_EQ(RecordStore::loadString("fake").value_or(""), c.stored ? "aa" : "") << c.taskId;
    }
    // The last case was task 12, so the panel now holds the captions with the clan tab, at index
    // 3.
    EXPECT_EQ(MainCanvas::panel->mainTabNames, *TextTable::mainClanTabCaptions);
    EXPECT_EQ(MainCanvas::panel->mainTabNames[3], (std::vector<std::string>{"Clan", ""}));
}

TEST_F(TaskStepTest, TutorialFlagsAndSoftKeysFollowTheTaskAndStep) {
    auto me = Char::getOwnCharacter();
    const auto screen = GameScreen::getInstance();
    // Both commands must be non-null: otherwise a soft key that was put in place would look the
    // same as one that was removed.
    GameScreen::savedRightCommand = std::make_shared<Command>("right", nullptr, 1, nullptr);
    screen->menuCommand = std::make_shared<Command>("menu", nullptr, 11000, nullptr);
    struct Case {
        int16_t taskId;
        int8_t step;
        bool tutorialDone, marks, right, left;
        int32_t arrow;
        bool bubbleBefore, bubbleAfter;
    };
    // For task 0, step 2 takes the bubble away, step 4 brings it back with arrow 1, and step 6
    // allows the right key alone. Task 1 adds the marks and the left key, and task 3 also counts
    // the tutorial as done.
    for (const Case& c : {Case{0, 2, false, false, false, false, -1, true, false},
                          Case{0, 4, false, false, false, false, 1, false, true},
                          Case{0, 6, false, false, true, false, -1, false, false},
                          Case{1, 0, false, true, true, true, -1, false, false},
                          Case{3, 0, true, true, true, true, -1, false, false}}) {
        // Set back for each case, or the arrow 1 of step 4 would still be there at step 6.
        GameScreen::tutorialArrow = -1;
        BeanTreeNpc::showBubble = c.bubbleBefore;
        // Eight steps keep the indices up to 6 in range, and having no names they give no text to
        // show.
        giveTask(c.taskId, c.step, std::vector<std::optional<std::string>>(8));
        Char::updateTaskStep(false);
        EXPECT_EQ(me->tutorialDone, c.tutorialDone) << c.taskId << "/" << int(c.step);
        EXPECT_EQ(GameScreen::isTaskMarkShown, c.marks) << c.taskId << "/" << int(c.step);
        EXPECT_EQ(screen->right != nullptr, c.right) << c.taskId << "/" << int(c.step);
        EXPECT_EQ(screen->left != nullptr, c.left) << c.taskId << "/" << int(c.step);
        EXPECT_EQ(GameScreen::tutorialArrow, c.arrow) << c.taskId << "/" << int(c.step);
        EXPECT_EQ(BeanTreeNpc::showBubble, c.bubbleAfter) << c.taskId << "/" << int(c.step);
        EXPECT_TRUE(TabPanel::isMapAllowed);
    }
    screen->menuCommand.reset();
}

TEST_F(TaskStepTest, MarkedStepTextIsSpokenByATemporaryNpcOnThePlayScreen) {
    auto me = Char::getOwnCharacter();
    me->planet = 1;
    // Step 9 lies past the two steps, so it is lowered to index 1. The text there starts with a
    // mark, and all three marks are gone from what is spoken.
    giveTask(3, 9, {"first", "#Go #see# him"});
    Char::updateTaskStep(true);
    // The step index is brought back to the last step; not on the play screen, nothing is spoken.
    EXPECT_EQ(me->task->index, 1);
    EXPECT_EQ(Char::npcBubble, nullptr);

    // The current screen is the one thing changed between the two calls, so it alone decides
    // whether the bubble appears.
    MainCanvas::currentScreen = GameScreen::getInstance();
    Char::updateTaskStep(true);
    ASSERT_TRUE(Char::npcBubble);
    ASSERT_TRUE(Char::npcBubble->pages);
    EXPECT_EQ(Char::npcBubble->pages->at(0), "Go see him");
    ASSERT_TRUE(Char::npcBubble->npc);
    EXPECT_EQ(Char::npcBubble->npc->id, 5);
    EXPECT_EQ(Char::npcBubble->npc->cx, -100);
    EXPECT_EQ(Char::npcBubble->npc->avatar, 4321);
    // The guide's talk marks the info line with an empty line of its own.
    EXPECT_EQ(GameScreen::infoBar->lines, (std::vector<std::string>{""}));

    // A plain text goes to the info line only when asked to.
    Char::npcBubble.reset();
    // Drops the empty line left by the guide, so that the checks below see just the plain text.
    GameScreen::infoBar->lines.clear();
    giveTask(3, 0, {"Talk to the elder", std::nullopt});
    Char::updateTaskStep(false);
    EXPECT_TRUE(GameScreen::infoBar->lines.empty());
    Char::updateTaskStep(true);
    EXPECT_EQ(GameScreen::infoBar->lines, (std::vector<std::string>{"Talk to the elder"}));
    EXPECT_EQ(Char::npcBubble, nullptr);
    // A step without a name shows nothing.
    me->task->index = 1;
    Char::updateTaskStep(true);
    // The one line is still the elder's from before; the nameless step added none.
    EXPECT_EQ(GameScreen::infoBar->lines.size(), 1u);
    // A step outside the steps ends the refresh before its flags.
    GameScreen::isTaskMarkShown = false;
    // Unlike an index that is too high, -1 is not brought into range, and an empty step list has
    // no last step to fall back on. Both reach a checked access that throws.
    for (int8_t step : {int8_t{-1}, int8_t{0}}) {
        giveTask(3, step,
                 step < 0 ? std::vector<std::optional<std::string>>{"a"}
                          : std::vector<std::optional<std::string>>{});
        EXPECT_THROW(Char::updateTaskStep(true), std::out_of_range);
        // Task 3 turns the marks on in a completed refresh, so a flag still false shows the
        // exception came first.
        EXPECT_FALSE(GameScreen::isTaskMarkShown);
    }
}
