/*
 * Drives the command menu on a headless host with pointer and key input, then checks which entry
 * runs and after how many ticks. The fixture makes its menu the canvas's own, so each host tick
 * moves it. A typical test opens the menu, calls settle until the buttons rest, sends input and
 * ticks on. Entry i carries action 100 + i, so the listener's record tells which entry ran. Scroll
 * position, scroll target, scroll limit and button heights are static in CommandMenu, so all menu
 * objects share them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Char.h"
#include "app/CommandMenu.h"
#include "app/HostedScreen.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/UiSkin.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "world/NpcTextBubble.h"

using platform::Key;
using testsupport::HeadlessHost;
using testsupport::HostedScreen;

namespace {
class RecordingListener : public ActionListener {
  public:
    std::vector<int32_t> actions;
    void perform(int32_t action, std::shared_ptr<void>) override { actions.push_back(action); }
};

// A side panel's item box that counts the pointer steps handed to it.
class CountingBubble : public NpcTextBubble {
  public:
    int32_t keyUpdates = 0;
    void updateKey() override { ++keyUpdates; }
};

// The canvas's menu on a 480 x 300 canvas, routed by the canvas's own update.
class CommandMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A lone entry with this caption runs without the menu opening, so the chat test needs a
        // known value here. The table is static, which is why TearDown clears the caption again.
        TextTable::chatCaption = "Chat";
        screen = HostedScreen::install(host, [] {});
        MainCanvas::w = 480;  // the desktop window gives 512; the menu's examples use 480
        menu = std::make_shared<CommandMenu>();
        MainCanvas::menu = menu;
        listener = std::make_shared<RecordingListener>();
    }
    void TearDown() override { TextTable::chatCaption.clear(); }
    ObjectList<Command> entries(int n) {
        ObjectList<Command> list;
        for (int i = 0; i < n; ++i) {
            list.add(std::make_shared<Command>("entry " + std::to_string(i), listener, 100 + i, nullptr));
        }
        return list;
    }
    // Ticks until the buttons rest; returns how many it took.
    int settle() {
        int ticks = 0;
        // The cap of 100 ticks keeps an animation that never rests from hanging the test.
        while (menu->isAnimating() && ticks < 100) {
            host.tick();
            ++ticks;
        }
        return ticks;
    }
    // Sends key down and key up with no tick in between, so the menu reacts at the next tick,
    // which the caller has to run.
    void press(Key key) {
        host.keyDown(key);
        host.keyUp(key);
    }
    // Takes canvas units, which are half the screen pixels, hence the factor 2. Press and release
    // each get a frame and a tick of their own, so a tap uses up two ticks.
    void tap(int32_t x, int32_t y) {
        host.pointerDown(x * 2, y * 2);
        host.endFrame();
        host.tick();
        host.pointerUp(x * 2, y * 2);
        host.endFrame();
        host.tick();
    }

    HeadlessHost host;
    std::shared_ptr<HostedScreen> screen;
    std::shared_ptr<CommandMenu> menu;
    std::shared_ptr<RecordingListener> listener;
};
}  // namespace

TEST_F(CommandMenuTest, PositionAndScrollLimitFollowTheEntryCount) {
    struct Case {
        int count, menuX, maxScroll, width;
    };
    // Entries are 60 units apart and the width is capped at 478, two less than the canvas. Five
    // entries give 5 * 60 - 1 = 299 and start at (480 - 299) / 2 = 90. Ten would need 600 units,
    // so the row starts at 1 and can scroll by 600 - 480 = 120.
    const Case cases[] = {{5, 90, 0, 299}, {7, 30, 0, 419}, {8, 1, 0, 478}, {10, 1, 120, 478}};
    const bool wasTouch = MainCanvas::isTouch;
    MainCanvas::isTouch = false;
    for (const auto& c : cases) {
        CommandMenu m;
        m.open(entries(c.count));
        EXPECT_EQ(m.menuX, c.menuX) << c.count;
        EXPECT_EQ(CommandMenu::maxScroll, c.maxScroll) << c.count;
        EXPECT_EQ(m.width, c.width) << c.count;
        EXPECT_EQ(m.menuY, MainCanvas::h - UiSkin::barHeight - 35);
        EXPECT_EQ(m.selected, 0);
        // Every button starts at the bottom edge of the canvas and slides up from there.
        EXPECT_EQ(CommandMenu::buttonY, std::vector<int32_t>(static_cast<size_t>(c.count), MainCanvas::h));
    }
    MainCanvas::isTouch = true;
    CommandMenu touch;
    touch.open(entries(2));
    EXPECT_EQ(touch.menuY, MainCanvas::h - UiSkin::barHeight - 38) << "3 px higher on touch screens";
    MainCanvas::isTouch = wasTouch;

    CommandMenu at;
    // From 270 it takes 15 steps to reach 240, which leaves 60 units down to the bottom of the
    // 300-unit canvas.
    at.openAt(entries(3), 40, 270);
    EXPECT_EQ(at.menuX, 40);
    EXPECT_EQ(at.menuY, 240) << "moved up in 2-px steps until the buttons fit";
}

TEST_F(CommandMenuTest, FlingMovesTheTargetTenPixelsThenATenthLessEachTick) {
    menu->open(entries(10));
    settle();
    // These are screen pixels. The drag runs from 400 to 280, which is 60 canvas units to the
    // left, so the scroll target goes from 0 to 60.
    host.pointerDown(400, 520);
    host.endFrame();
    host.tick();
    for (int x : {360, 320, 280}) {
        host.pointerDrag(x, 520);
        host.endFrame();
        host.tick();
    }
    const int32_t start = CommandMenu::scrollTarget;
    ASSERT_EQ(start, 60);
    host.pointerUp(280, 520);
    host.endFrame();
    host.tick();  // release, the fling is set
    std::vector<int32_t> steps;
    for (int i = 0; i < 6; ++i) {
        const int32_t before = CommandMenu::scrollTarget;
        host.tick();
        steps.push_back(CommandMenu::scrollTarget - before);
    }
    // The steps add up to 45 and bring the target from 60 to 105. That is still short of the limit
    // of 120 for ten entries, so the limit does not shorten any of them.
    EXPECT_EQ(steps, (std::vector<int32_t>{10, 9, 8, 7, 6, 5}));
    host.tick(40);
    EXPECT_EQ(menu->velocity, 0);
    EXPECT_EQ(menu->runCountdown, 0) << "a fling chooses nothing";
}

TEST_F(CommandMenuTest, SingleChatEntryRunsAtOnceAndAnyOtherSingleEntryOpens) {
    ObjectList<Command> chat;
    chat.add(std::make_shared<Command>("Chat", listener, 7, nullptr));
    // No tick runs in this test, so the action has to be performed inside open itself.
    menu->open(chat);
    EXPECT_FALSE(menu->isShown);
    EXPECT_EQ(listener->actions, std::vector<int32_t>{7});
    menu->open(entries(1));
    EXPECT_TRUE(menu->isShown);
    EXPECT_EQ(listener->actions, std::vector<int32_t>{7});
}

TEST_F(CommandMenuTest, TapDuringSlideInIsIgnoredAndOnTheRestingRowRunsAfterTheSlideOut) {
    menu->open(entries(5));
    // There is no settle before this tap, so it lands while the buttons are still moving and must
    // not start the countdown.
    tap(100, 260);
    EXPECT_EQ(menu->runCountdown, 0);
    settle();
    tap(215, 260);  // entry 2: (215 - 90) / 60
    EXPECT_EQ(menu->selected, 2);
    EXPECT_EQ(menu->runCountdown, 10);
    // The release tick leaves the countdown at 10. Nine more ticks run nothing, and the tenth
    // starts the slide-out.
    host.tick(9);
    EXPECT_TRUE(listener->actions.empty());
    host.tick();
    EXPECT_TRUE(menu->isClosing);
    int ticks = 0;
    while (menu->isShown && ticks++ < 100) {
        // Checked before each tick, so the action can arrive no earlier than the tick that hides
        // the menu.
        EXPECT_TRUE(listener->actions.empty());
        host.tick();
    }
    EXPECT_FALSE(menu->isShown);
    EXPECT_EQ(listener->actions, std::vector<int32_t>{102});
}

TEST_F(CommandMenuTest, CancelBySoftKeyOrTapOutsideRunsNothing) {
    for (bool bySoftKey : {true, false}) {
        menu->open(entries(5));
        settle();
        if (bySoftKey) {
            press(Key::F2);
            // A key press needs a tick of its own before the menu sees it, while tap already
            // ticks.
            host.tick();
        } else {
            // The point is within the row's width but far above the buttons, so it counts as
            // outside.
            tap(240, 50);
        }
        EXPECT_TRUE(menu->isCancelled);
        host.tick(40);
        EXPECT_FALSE(menu->isShown);
    }
    EXPECT_TRUE(listener->actions.empty());
}

TEST_F(CommandMenuTest, ServerMenuIgnoresTheRightSoftKeyAndTapsOutside) {
    menu->openFromServer(entries(5));
    settle();
    press(Key::F2);
    host.tick();
    tap(240, 50);
    // Gives a close that was wrongly started time to show before the checks.
    host.tick(20);
    EXPECT_TRUE(menu->isShown);
    EXPECT_FALSE(menu->isCancelled);
}

TEST_F(CommandMenuTest, NextKeyOnTheLastEntryWrapsAndTheRowJumpsToTheStart) {
    menu->open(entries(10));
    settle();
    // Nine presses lead from entry 0 to entry 9, the last one, with the row scrolled to its limit
    // of 120.
    for (int i = 0; i < 9; ++i) {
        press(Key::Right);
        host.tick();
    }
    EXPECT_EQ(menu->selected, 9);
    EXPECT_EQ(CommandMenu::scrollX, 120);
    press(Key::Right);
    // Just one tick is given, so a scrollX of 0 means the row jumped the whole 120 units instead
    // of gliding back.
    host.tick();
    EXPECT_EQ(menu->selected, 0);
    EXPECT_EQ(CommandMenu::scrollTarget, 0);
    EXPECT_EQ(CommandMenu::scrollX, 0);
}

TEST_F(CommandMenuTest, FireKeyRunsTheSelectedEntry) {
    menu->open(entries(3));
    settle();
    press(Key::Down);
    host.tick();
    press(Key::Return);
    // Forty ticks cover both the countdown and the slide-out, after which the action runs. Down
    // has moved the selection from 0 to 1, hence action 101.
    host.tick(40);
    EXPECT_EQ(listener->actions, std::vector<int32_t>{101});
}

TEST_F(CommandMenuTest, TransitionFlashToTheDragonHoldsTheKeys) {
    menu->open(entries(3));
    settle();
    GameScreen::flashOn = GameScreen::flashToDragon = true;
    press(Key::Right);
    host.tick();
    EXPECT_EQ(menu->selected, 0);
    // flashOn stays set, so clearing flashToDragon is enough to let the keys through again.
    GameScreen::flashToDragon = false;
    press(Key::Right);
    host.tick();
    EXPECT_EQ(menu->selected, 1);
}

TEST_F(CommandMenuTest, ClosingDropsThePanelItemBoxesAndACancelAlsoTheNpcBubble) {
    for (bool cancel : {true, false}) {
        MainCanvas::panel = std::make_shared<TabPanel>();
        MainCanvas::panel2 = std::make_shared<TabPanel>();
        MainCanvas::panel->npcBubble = std::make_shared<NpcTextBubble>();
        MainCanvas::panel2->npcBubble = std::make_shared<NpcTextBubble>();
        Char::npcBubble = std::make_shared<NpcTextBubble>();
        menu->open(entries(3));
        settle();
        press(cancel ? Key::F2 : Key::Return);
        host.tick(40);
        EXPECT_FALSE(menu->isShown) << cancel;
        EXPECT_EQ(MainCanvas::panel->npcBubble, nullptr) << cancel;
        EXPECT_EQ(MainCanvas::panel2->npcBubble, nullptr) << cancel;
        // Running an entry keeps the NPC bubble and a cancel drops it, while the panel boxes go in
        // both cases.
        EXPECT_EQ(Char::npcBubble == nullptr, cancel);
    }
    // The last pass runs an entry, so its bubble is still there. It is static and would outlive
    // the test.
    Char::npcBubble.reset();
}

TEST_F(CommandMenuTest, PointerHeldOnTheShownPanelItemBoxGoesToTheBox) {
    for (bool shown : {true, false}) {
        auto box = std::make_shared<CountingBubble>();
        box->isShown = shown;
        box->x = 300;
        box->width = 100;
        box->height = 80;
        MainCanvas::panel = std::make_shared<TabPanel>();
        MainCanvas::panel->npcBubble = box;
        menu->open(entries(3));
        settle();
        // The point is inside the box's 300 to 400 span and above the menu's buttons. A hidden box
        // gets no update from it, and in both passes the menu has closed 40 ticks after the
        // release.
        host.pointerDown(340 * 2, 40 * 2);
        host.endFrame();
        host.tick();
        EXPECT_EQ(box->keyUpdates, shown ? 1 : 0);
        host.pointerUp(340 * 2, 40 * 2);
        host.endFrame();
        host.tick(40);
        EXPECT_FALSE(menu->isShown);
    }
}
