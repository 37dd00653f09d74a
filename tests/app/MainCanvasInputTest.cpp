/*
 * Feeds raw key codes and pointer positions to the canvas's static input methods and reads back
 * the flags they set. A press sets a key's pressed and hold flags, a release drops the hold, and
 * the current screen, an open dialog or the movement lock decides whether a code gets through. The
 * flags are static, so the fixture resets the client on both sides of a test.
 */
#include <gtest/gtest.h>

#include "actors/Char.h"
#include "app/CanvasTestSupport.h"
#include "app/Dialog.h"
#include "app/MainCanvas.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"

using canvastest::SpyScreen;

namespace {
class MainCanvasInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        MainCanvas::currentScreen = std::make_shared<SpyScreen>(trace);
        Char::movementLocked = false;
    }
    void TearDown() override {
        Char::movementLocked = false;
        testsupport::HeadlessHost::resetClientState();
    }
    std::vector<std::string> trace;
    // True when any of the 30 slots is set in either array, so a false result rules out a flag
    // under an unexpected index too.
    static bool anyKey() {
        for (int i = 0; i < 30; ++i)
            if (MainCanvas::isKeyPressed[i] || MainCanvas::isKeyHold[i]) return true;
        return false;
    }
};
}  // namespace

TEST_F(MainCanvasInputTest, FireDownAndUpSetFifteenTwiceAndTwentyFiveOnce) {
    MainCanvas::keyPressed(-5);
    EXPECT_TRUE(MainCanvas::isKeyPressed[25]);
    EXPECT_TRUE(MainCanvas::isKeyPressed[15]);
    // Wipes what the press set, so the pressed flag 15 found below can only come from the release.
    MainCanvas::isKeyPressed.fill(false);
    MainCanvas::keyReleased(-5);
    EXPECT_FALSE(MainCanvas::isKeyPressed[25]);
    EXPECT_FALSE(MainCanvas::isKeyHold[25]);
    EXPECT_TRUE(MainCanvas::isKeyPressed[15]);
    EXPECT_TRUE(MainCanvas::isKeyHold[15]);
}

TEST_F(MainCanvasInputTest, PressMapping) {
    struct Case {
        int32_t code;
        int32_t key;
    };
    for (const Case& k :
         {Case{-1, 21}, Case{-38, 21}, Case{-2, 22}, Case{-39, 22}, Case{-3, 23}, Case{-4, 24}, Case{10, 25},
          Case{-6, 12}, Case{-21, 12}, Case{-7, 13}, Case{-22, 13}, Case{-8, 14}, Case{-26, 16}, Case{'0', 0},
          Case{'7', 7}, Case{'9', 9}, Case{'*', 10}, Case{'#', 11}, Case{'q', 17}}) {
        // Several codes share a slot, such as -1 and -38 on 21, so a flag left by the code before
        // would hide a missing mapping.
        MainCanvas::clearKeyPressed();
        MainCanvas::clearKeyHold();
        MainCanvas::keyPressed(k.code);
        EXPECT_TRUE(MainCanvas::isKeyPressed[k.key] && MainCanvas::isKeyHold[k.key]) << k.code;
        MainCanvas::keyReleased(k.code);
        EXPECT_FALSE(MainCanvas::isKeyHold[k.key]) << k.code;
    }
}

TEST_F(MainCanvasInputTest, GameDigitsOnlyOnThePlayScreen) {
    // Unlike '0', '7' and '9' in PressMapping, '1' does nothing on the spy screen.
    MainCanvas::keyPressed('1');
    EXPECT_FALSE(anyKey());
    MainCanvas::currentScreen = GameScreen::getInstance();
    MainCanvas::keyPressed('1');
    EXPECT_TRUE(MainCanvas::isKeyPressed[1]);
    GameScreen::clearInstance();
}

TEST_F(MainCanvasInputTest, KeyLockOnThePlayScreenClearsInsteadOfSetting) {
    MainCanvas::currentScreen = GameScreen::getInstance();
    Char::movementLocked = true;
    // Set beforehand to show that the lock wipes flags already there, besides ignoring the new
    // key.
    MainCanvas::isKeyPressed[7] = true;
    MainCanvas::keyPressed(-1);
    EXPECT_FALSE(anyKey());
    GameScreen::clearInstance();
}

TEST_F(MainCanvasInputTest, AnOpenDialogTakesTheKeyAndSetsOnlyItsOwnFlags) {
    MainCanvas::currentDialog = std::make_shared<Dialog>();
    MainCanvas::keyPressed('5');
    EXPECT_FALSE(anyKey());
    EXPECT_EQ(MainCanvas::lastChar, 0);
    // Without a dialog this code sets 15 as well as 25; under a dialog only 25 is set.
    MainCanvas::keyPressed(-5);
    EXPECT_TRUE(MainCanvas::isKeyPressed[25]);
    EXPECT_FALSE(MainCanvas::isKeyPressed[15]);
    MainCanvas::currentDialog->update();
    EXPECT_FALSE(anyKey());  // a dialog consumes every key of its tick
}

TEST_F(MainCanvasInputTest, DialogPerformsItsSoftKeysOnTheirKeys) {
    auto listener = std::make_shared<canvastest::CountingListener>();
    auto dialog = std::make_shared<Dialog>();
    dialog->center = std::make_shared<Command>("C", listener, 1, nullptr);
    dialog->left = std::make_shared<Command>("L", listener, 2, nullptr);
    dialog->right = std::make_shared<Command>("R", listener, 3, nullptr);
    MainCanvas::currentDialog = dialog;
    // By the press mapping, -7 sets 13 and 10 sets 25, the keys of the right and centre commands.
    // The right one is pressed first, yet the dialog performs centre before right, giving {1, 3};
    // the left command stays untouched.
    MainCanvas::keyPressed(-7);
    MainCanvas::keyPressed(10);
    dialog->update();
    EXPECT_EQ(listener->actions, (std::vector<int32_t>{1, 3}));
}

TEST_F(MainCanvasInputTest, PointerTrailKeepsTheLastFourDraggedPoints) {
    MainCanvas::pointerPressed(0, 0);
    // Drags to 20, 40, 60, 80 and 100. Four slots keep 40 to 100: the index stands on the newest,
    // and the slot after it, wrapping at 4, holds the oldest.
    for (int i = 1; i <= 5; ++i) MainCanvas::pointerDragged(i * 20, 0);
    EXPECT_EQ(MainCanvas::pointerTrail[MainCanvas::pointerTrailIndex].x, 100);
    EXPECT_EQ(MainCanvas::pointerTrail[(MainCanvas::pointerTrailIndex + 1) % 4].x, 40);
}
