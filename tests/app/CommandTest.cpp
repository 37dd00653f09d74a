/*
 * Checks a button's click test by feeding the canvas's static pointer functions directly, without
 * ticks or frames. isPressed reads that shared pointer state and uses the click up when it returns
 * true, so the state is reset before and after every test.
 */
#include <gtest/gtest.h>

#include "app/CanvasTestSupport.h"
#include "app/Command.h"
#include "app/MainCanvas.h"
#include "support/HeadlessHost.h"

using canvastest::CountingListener;

namespace {
class CommandTest : public ::testing::Test {
  protected:
    void SetUp() override { testsupport::HeadlessHost::resetClientState(); }
    void TearDown() override { testsupport::HeadlessHost::resetClientState(); }
    std::shared_ptr<CountingListener> listener = std::make_shared<CountingListener>();
};
}  // namespace

TEST_F(CommandTest, TapPerformsOnceAndASecondTestInTheSameTickIsFalse) {
    Command c("OK", listener, 7, nullptr, 100, 50);
    MainCanvas::pointerPressed(110, 60);
    // While the pointer is down isPressed returns false, but the call still sets isFocused.
    EXPECT_FALSE(c.isPressed());
    EXPECT_TRUE(c.isFocused);  // lit while held
    MainCanvas::pointerReleased(110, 60);
    ASSERT_TRUE(c.isPressed());
    c.perform();
    EXPECT_FALSE(c.isPressed());
    EXPECT_EQ(listener->actions, std::vector<int32_t>{7});
}

TEST_F(CommandTest, DragBeyondNineUnitsIsNoClickEvenBackAtThePressPoint) {
    struct Case {
        int dx, dy;
        bool isClick;
    };
    // A distance of 9 on both axes is still a click, while 10 on one axis is not, in either
    // direction.
    for (const Case& k : {Case{9, 9, true}, Case{10, 0, false}, Case{0, -10, false}}) {
        Command c("OK", listener, 7, nullptr, 100, 50);
        MainCanvas::pointerPressed(120, 60);
        MainCanvas::pointerDragged(120 + k.dx, 60 + k.dy);
        // The pointer is back at the press point before the release, so the verdict has to come
        // from the drag remembered earlier.
        MainCanvas::pointerDragged(120, 60);
        MainCanvas::pointerReleased(120, 60);
        EXPECT_EQ(c.isPressed(), k.isClick) << k.dx << "," << k.dy;
    }
}

TEST_F(CommandTest, EdgesOfTheBoxCountAndOutsideDoesNot) {
    Command c("OK", listener, 7, nullptr, 10, 10);
    // With no size the box shrinks to the point (10, 10), which still counts because the edges are
    // included. One unit to the right is outside.
    c.w = c.h = 0;
    MainCanvas::pointerPressed(10, 10);
    MainCanvas::pointerReleased(10, 10);
    EXPECT_TRUE(c.isPressed());
    MainCanvas::pointerPressed(11, 10);
    MainCanvas::pointerReleased(11, 10);
    EXPECT_FALSE(c.isPressed());
}

TEST_F(CommandTest, OnlyPositiveActionsReachTheListener) {
    Command zero("A", listener, 0, nullptr);
    zero.perform();
    Command negative("A", listener, -3, nullptr);
    negative.perform();
    EXPECT_TRUE(listener->actions.empty());
}

TEST_F(CommandTest, SetWideAndSetText) {
    Command c("Row", 5);
    // Without a callback the text is dropped and the caption stays "Row", as the last check
    // confirms.
    c.setText("ignored without a callback");
    c.setWide();
    EXPECT_EQ(c.type, 1);
    EXPECT_EQ(c.w, 160);
    EXPECT_EQ(c.halfWidth, 80);
    std::string got;
    c.textCallback = [&](const std::string& t) { got = t; };
    c.setText("hello");
    EXPECT_EQ(got, "hello");
    EXPECT_EQ(c.caption, "Row");
}
