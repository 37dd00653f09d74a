#include <gtest/gtest.h>

#include "app/ChatInput.h"
#include "app/Dialog.h"
#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "platform/Host.h"
#include "support/HeadlessHost.h"

namespace {
class CountingListener : public ActionListener {
  public:
    std::vector<int32_t> actions;
    void perform(int32_t action, std::shared_ptr<void>) override { actions.push_back(action); }
};

class ScreenBaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        MainCanvas::w = 320;
        MainCanvas::h = 240;
        screen = std::make_shared<ScreenBase>();
        MainCanvas::currentScreen = screen;
        listener = std::make_shared<CountingListener>();
    }
    void TearDown() override { testsupport::HeadlessHost::resetClientState(); }

    CommandPtr command(int32_t action) { return std::make_shared<Command>("c", listener, action, nullptr); }
    static void tapAt(int32_t x, int32_t y) {
        MainCanvas::pointerPressed(x, y);
        MainCanvas::pointerReleased(x, y);
    }

    std::shared_ptr<ScreenBase> screen;
    std::shared_ptr<CountingListener> listener;
};
}  // namespace

TEST_F(ScreenBaseTest, SoftKeyBoxesFollowTheCommandHeight) {
    struct Case {
        int32_t w, h, cmdH;
        int32_t top, height, centerX, rightX;
    };
    const Case cases[] = {
        {320, 160, 17, 138, 27, 126, 252},
        {320, 240, 26, 209, 36, 126, 252},
        {512, 300, 26, 269, 36, 222, 444},
        {641, 361, 26, 330, 36, 286, 573},
    };
    for (const auto& c : cases) {
        MainCanvas::w = c.w;
        MainCanvas::h = c.h;
        ScreenBase::cmdH = c.cmdH;
        EXPECT_EQ(ScreenBase::softKeyTop(), c.top);
        EXPECT_EQ(ScreenBase::softKeyHeight(), c.height);
        EXPECT_EQ(ScreenBase::centerKeyX(), c.centerX);
        EXPECT_EQ(ScreenBase::rightKeyX(), c.rightX);
    }
}

TEST_F(ScreenBaseTest, SmallScreenCanvasUsesTheShortSoftKeys) {
    testsupport::HeadlessHost host(640, 320);
    host.start();
    platform::Host::setResolution(640, 320, false);
    host.tick(10);
    EXPECT_EQ(MainCanvas::h, 160);
    EXPECT_EQ(ScreenBase::cmdH, 17);
    EXPECT_EQ(ScreenBase::softKeyTop(), 138);
}

TEST_F(ScreenBaseTest, TapOnTheSoftKeyBarPerformsTheScreensCommands) {
    screen->left = command(1);
    screen->center = command(2);
    screen->right = command(3);
    const int32_t y = ScreenBase::softKeyTop() + 5;
    tapAt(10, y);
    screen->updateKey();
    tapAt(ScreenBase::centerKeyX() + 68, y);  // right edge of the centre box
    screen->updateKey();
    tapAt(319, ScreenBase::softKeyTop() + ScreenBase::softKeyHeight());
    screen->updateKey();
    tapAt(100, 10);  // outside every box
    screen->updateKey();
    EXPECT_EQ(listener->actions, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(ScreenBaseTest, KeysPerformTheSoftKeysAndAreConsumed) {
    screen->left = command(1);
    screen->center = command(2);
    screen->right = command(3);
    MainCanvas::isKeyPressed[25] = MainCanvas::isKeyPressed[12] = MainCanvas::isKeyPressed[13] = true;
    screen->updateKey();
    EXPECT_EQ(listener->actions, (std::vector<int32_t>{2, 1, 3}));
    EXPECT_FALSE(MainCanvas::isKeyPressed[25] || MainCanvas::isKeyPressed[12] ||
                 MainCanvas::isKeyPressed[13]);
}

TEST_F(ScreenBaseTest, DraggedTapIsNotAClick) {
    screen->left = command(1);
    const int32_t y = ScreenBase::softKeyTop() + 5;
    MainCanvas::pointerPressed(10, y);
    MainCanvas::pointerDragged(30, y);
    MainCanvas::pointerDragged(10, y);
    MainCanvas::pointerReleased(10, y);
    screen->updateKey();
    EXPECT_TRUE(listener->actions.empty());
}

TEST_F(ScreenBaseTest, CommandWithAPlaceOfItsOwnUsesItsOwnBox) {
    auto placed = command(7);
    placed->x = 0;
    placed->y = 5;
    tapAt(10, 10);
    EXPECT_TRUE(ScreenBase::isSoftKeyTouched(placed));

    auto unplaced = command(8);  // 0, 0 counts as no place: tested against the bar
    screen->left = unplaced;
    tapAt(10, 10);
    EXPECT_FALSE(ScreenBase::isSoftKeyTouched(unplaced));
    tapAt(10, ScreenBase::softKeyTop() + 1);
    EXPECT_TRUE(ScreenBase::isSoftKeyTouched(unplaced));
}

TEST_F(ScreenBaseTest, DialogWithoutRightCommandTakesNoRightTap) {
    auto dialog = std::make_shared<Dialog>();
    dialog->left = command(1);
    MainCanvas::currentDialog = dialog;
    screen->right = command(3);
    tapAt(MainCanvas::w - 10, ScreenBase::softKeyTop() + 5);
    EXPECT_FALSE(ScreenBase::isSoftKeyTouched(screen->right));
    EXPECT_FALSE(ScreenBase::isSoftKeyTouched(dialog->left));
    tapAt(5, ScreenBase::softKeyTop() + 5);
    EXPECT_TRUE(ScreenBase::isSoftKeyTouched(dialog->left));
    EXPECT_EQ(ScreenBase::focusedKey, 0);
}

TEST_F(ScreenBaseTest, ShownChatBoxOwnsTheLeftSoftKey) {
    screen->left = command(1);
    auto chat = ChatInput::getInstance();
    chat->isShown = true;
    MainCanvas::isKeyPressed[12] = true;
    screen->updateKey();
    EXPECT_TRUE(listener->actions.empty());  // the box has no left command
    chat->left = command(9);
    MainCanvas::isKeyPressed[12] = true;
    screen->updateKey();
    EXPECT_EQ(listener->actions, (std::vector<int32_t>{9}));
}

TEST_F(ScreenBaseTest, SwitchClearsHeldKeysAndLeavesTheOldScreen) {
    class LeaveCounter : public ScreenBase {
      public:
        int leaves = 0;
        void onLeave() override { ++leaves; }
    };
    auto old = std::make_shared<LeaveCounter>();
    MainCanvas::currentScreen = old;
    MainCanvas::isKeyHold[21] = MainCanvas::isKeyPressed[21] = true;
    MainCanvas::isPointerJustRelease = true;
    auto next = std::make_shared<ScreenBase>();
    next->switchToMe();
    EXPECT_EQ(MainCanvas::currentScreen, next);
    EXPECT_EQ(old->leaves, 1);
    EXPECT_FALSE(MainCanvas::isKeyHold[21]);
    EXPECT_FALSE(MainCanvas::isKeyPressed[21]);
    EXPECT_FALSE(MainCanvas::isPointerJustRelease);
}
