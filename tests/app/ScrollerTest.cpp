#include <gtest/gtest.h>

#include <vector>

#include "app/HostedScreen.h"
#include "app/Scroller.h"
#include "support/HeadlessHost.h"

using testsupport::HeadlessHost;
using testsupport::HostedScreen;

namespace {
// A scroller fed by the host's pointer once per tick, as its owners feed it.
class ScrollerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HostedScreen::install(host, [this] {
            last = scroller.getSelection();
            scroller.updateScroll();
            if (last.isSelected) selections.push_back(last.index);
        });
    }
    // Canvas units; the host takes screen pixels at zoom 2.
    void down(int32_t x, int32_t y) {
        send([&] { host.pointerDown(x * 2, y * 2); });
    }
    void moveTo(int32_t x, int32_t y) {
        send([&] { host.pointerDrag(x * 2, y * 2); });
    }
    void up(int32_t x, int32_t y) {
        send([&] { host.pointerUp(x * 2, y * 2); });
    }
    void send(const std::function<void()>& event) {
        event();
        host.endFrame();
        host.tick();
    }

    HeadlessHost host;
    Scroller scroller;
    FlagRecord last;
    std::vector<int32_t> selections;
};
}  // namespace

TEST(ScrollerLimits, FollowTheRowsOrTheLengthOfTheStrip) {
    struct Case {
        int32_t count, size, w, h;
        bool vertical;
        int32_t columns, maxX, maxY;
    };
    const Case cases[] = {
        {7, 40, 120, 100, true, 3, 0, 20},    // 3 rows
        {6, 40, 120, 100, true, 3, 0, 0},     // 2 rows fit
        {5, 30, 100, 100, true, 0, 0, 0},     // no columns: one row
        {10, 30, 100, 100, true, 1, 0, 200},  // one column
        {9, 50, 300, 60, false, 9, 150, 0},   // horizontal: 9 items of 50 in 300
        {3, 50, 300, 60, false, 3, 0, 0},
    };
    for (const auto& c : cases) {
        Scroller s;
        s.setStyle(c.count, c.size, 0, 0, c.w, c.h, c.vertical, c.columns);
        EXPECT_EQ(s.maxX, c.maxX) << c.count;
        EXPECT_EQ(s.maxY, c.maxY) << c.count;
    }
}

TEST(ScrollerMoveTo, CentresTheItemWithinTheLimits) {
    Scroller s;
    s.setStyle(20, 30, 0, 0, 100, 100, true, 1);  // maxY 500
    s.moveTo(0);
    EXPECT_EQ(s.targetY, 0);
    s.moveTo(300);
    EXPECT_EQ(s.targetY, 265);
    s.moveTo(5000);
    EXPECT_EQ(s.targetY, 500);
    EXPECT_EQ(s.scrollY, 0) << "only the target moves";
}

TEST(ScrollerEasing, ClosesAQuarterOfTheGapCarryingSixteenths) {
    Scroller s;
    s.targetY = 100;
    const int32_t expected[] = {25, 43, 58, 68, 76};
    for (int32_t e : expected) {
        s.updateScroll();
        EXPECT_EQ(s.scrollY, e);
    }
    for (int i = 0; i < 100; ++i) s.updateScroll();
    EXPECT_EQ(s.scrollY, 100);
}

TEST_F(ScrollerTest, ShortListFollowsAtHalfSpeedPastTheEndAndSpringsBack) {
    scroller.setStyle(2, 40, 10, 10, 100, 200, true, 1);
    down(50, 50);
    moveTo(50, 80);
    EXPECT_EQ(scroller.scrollY, -30) << "first step moves the full distance";
    EXPECT_EQ(scroller.targetY, 0);
    moveTo(50, 110);
    EXPECT_EQ(scroller.scrollY, -45);
    up(50, 110);
    EXPECT_FALSE(last.isDragging);
    EXPECT_FALSE(last.isSelected);
    EXPECT_EQ(scroller.targetY, 0);
    host.tick(60);
    EXPECT_EQ(scroller.scrollY, 0);
}

TEST_F(ScrollerTest, FlingCoastsATenthSlowerEachTickUntilBelowTheThreshold) {
    scroller.setStyle(100, 40, 10, 10, 100, 200, true, 1);
    down(50, 200);
    moveTo(50, 180);
    moveTo(50, 160);
    moveTo(50, 140);
    const int32_t before = scroller.targetY;
    std::vector<int32_t> steps;
    int32_t previous = before;
    // Release is handled and the first coasting step taken in the same tick.
    up(50, 140);
    steps.push_back(scroller.targetY - previous);
    for (int i = 0; i < 40; ++i) {
        previous = scroller.targetY;
        host.tick();
        steps.push_back(scroller.targetY - previous);
    }
    std::vector<int32_t> expected;
    for (int32_t v = 1000; v != 0; v = (v * 9 >= 1000) ? v * 9 / 10 : 0) expected.push_back(v / 100);
    expected.resize(steps.size(), 0);
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(scroller.velocity, 0);
}

TEST_F(ScrollerTest, TapSelectsTheItemUnderThePointer) {
    scroller.setStyle(7, 40, 10, 10, 120, 100, true, 3);
    down(95, 55);  // column 2, row 1
    up(95, 55);
    ASSERT_EQ(selections, std::vector<int32_t>{5});
    EXPECT_FALSE(MainCanvas::isPointerJustRelease) << "the release is consumed";
}

TEST_F(ScrollerTest, HoldSelectsAfterSixTicksAndMovingClearsIt) {
    scroller.setStyle(10, 40, 10, 10, 100, 200, true, 1);
    down(50, 60);
    host.tick(4);
    EXPECT_EQ(last.index, -1);
    host.tick();
    EXPECT_EQ(last.index, 1) << "sixth held tick";
    moveTo(50, 62);
    EXPECT_EQ(last.index, -1);
    up(50, 62);
    EXPECT_TRUE(selections.empty());

    down(50, 100);
    host.tick(6);
    EXPECT_EQ(last.index, 2);
    up(50, 100);
    EXPECT_EQ(selections, std::vector<int32_t>{2}) << "a hold that kept its selection selects on release";
}

TEST_F(ScrollerTest, DragThatBeganWhileCoastingNeverSelects) {
    scroller.setStyle(100, 40, 10, 10, 100, 200, true, 1);
    down(50, 200);
    moveTo(50, 170);
    moveTo(50, 140);
    up(50, 140);
    ASSERT_NE(scroller.velocity, 0);
    down(50, 100);
    host.tick(8);
    up(50, 100);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(scroller.velocity, 0);
}
