/*
 * Feeds presses, drags and releases to the canvas and steps a TouchPad after each, then reads the
 * direction keys it holds down. The pad takes its region from the canvas size when it is
 * constructed, and the canvas keeps the pointer and key state in static members. The fixture
 * therefore resets the client, sets the size and only then makes the pad.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/TouchPad.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "foundation/GameMath.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"

namespace {
// Desktop key indices of the directions.
constexpr size_t kUp = 21, kDown = 22, kLeft = 23, kRight = 24;

class TouchPadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        MainCanvas::w = 480;
        MainCanvas::h = 320;
        // The angle lookups need their tables filled before the first drag is judged.
        GameMath::initTables();
        GameScreen::padMode = true;
        // Made anew after the size is set, because the constructor works out the region from the
        // width and height.
        pad = TouchPad{};
    }
    void TearDown() override { testsupport::HeadlessHost::resetClientState(); }

    // A press at the base point, then drags through the points, one pad step after each.
    void drag(std::initializer_list<MainCanvas::Point> points) {
        // One update per point matters: the pad judges the trail of recent points, so skipping
        // updates would change the path it sees.
        for (const auto& p : points) {
            MainCanvas::pointerDragged(p.x, p.y);
            pad.update();
        }
    }
    // The finger rests at the point long enough that the whole trail lies there.
    void holdAt(int32_t x, int32_t y) { drag({{x, y}, {x, y}, {x, y}, {x, y}}); }
    void pressAt(int32_t x, int32_t y) {
        MainCanvas::pointerPressed(x, y);
        pad.update();
    }
    static bool held(size_t key) { return MainCanvas::isKeyHold.at(key); }
    static bool anyDirectionHeld() { return held(kUp) || held(kDown) || held(kLeft) || held(kRight); }

    TouchPad pad;
};
}  // namespace

TEST_F(TouchPadTest, RegionFollowsTheScreenSize) {
    struct Case {
        int32_t w, h, left, top, right, bottom;
        bool small, medium, large;
    };
    // The share of the screen depends on its size. At 480 x 320 the region is a third of the width
    // and reaches the bottom; at 360 x 240 it is half the width and ends at two thirds of the
    // height; at 240 x 160 it ends at half. The top is a quarter of the height in each case.
    for (const Case& c : {Case{480, 320, 0, 80, 160, 320, false, false, true},
                          Case{360, 240, 0, 60, 180, 160, false, true, false},
                          Case{240, 160, 0, 40, 120, 80, true, false, false}}) {
        SCOPED_TRACE(c.w);
        MainCanvas::w = c.w, MainCanvas::h = c.h;
        const TouchPad p;
        EXPECT_EQ(p.regionLeft, c.left);
        EXPECT_EQ(p.regionTop, c.top);
        EXPECT_EQ(p.regionRight, c.right);
        EXPECT_EQ(p.regionBottom, c.bottom);
        EXPECT_EQ(p.isSmall, c.small);
        EXPECT_EQ(p.isMedium, c.medium);
        EXPECT_EQ(p.isLarge, c.large);
    }
}

TEST_F(TouchPadTest, DirectionOfTheDragPicksTheKeys) {
    struct Case {
        int32_t degrees;
        std::vector<size_t> keys;
    };
    // 30 degrees lies in the gap below the right where nothing is emitted.
    for (const Case& c : {Case{0, {kRight}}, Case{30, {}}, Case{50, {kRight}}, Case{90, {kDown}},
                          Case{180, {kLeft}}, Case{225, {kUp, kLeft}}, Case{270, {kUp}},
                          Case{315, {kUp, kRight}}, Case{350, {kRight}}}) {
        SCOPED_TRACE(c.degrees);
        // Run again for each angle, so that keys held by the previous direction do not carry over.
        SetUp();
        pressAt(100, 200);
        const double r = c.degrees * std::numbers::pi / 180;
        // Screen y grows downwards, so 90 degrees points down. For 225 degrees the offset is 40 *
        // -0.707, rounded to -28 on both axes, giving (72, 172): up and left of the base.
        const int32_t tx = 100 + static_cast<int32_t>(std::lround(40 * std::cos(r)));
        const int32_t ty = 200 + static_cast<int32_t>(std::lround(40 * std::sin(r)));
        holdAt(tx, ty);
        EXPECT_TRUE(pad.isActive());
        for (size_t key : {kUp, kDown, kLeft, kRight}) {
            const bool expected = std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end();
            EXPECT_EQ(held(key), expected) << key;
            // The pressed flag must go along with the hold flag, for code that reacts to single
            // presses.
            EXPECT_EQ(MainCanvas::isKeyPressed.at(key), expected) << key;
        }
    }
}

TEST_F(TouchPadTest, ASmallWiggleKeepsThePreviousHoldFlags) {
    pressAt(100, 200);
    holdAt(140, 200);
    ASSERT_TRUE(held(kRight));
    // Back within 4 px across and under 5 px down of the base: nothing new, the hold stays.
    drag({{104, 200}, {104, 204}, {96, 196}});
    EXPECT_TRUE(held(kRight));
    EXPECT_FALSE(held(kDown) || held(kLeft) || held(kUp));
}

TEST_F(TouchPadTest, ADiagonalJerkEmitsNothingUnlessMyCharacterJumps) {
    for (const bool jumping : {false, true}) {
        SCOPED_TRACE(jumping);
        SetUp();
        // State 3 is the jump; in it the pad accepts a bent trail that it refuses in state 1.
        Char::getOwnCharacter()->state = jumping ? 3 : 1;
        pressAt(100, 200);
        // The last point is 40 px straight to the right of the base, so the end position alone
        // would give the right key. The diagonal start of the trail is what blocks it.
        drag({{110, 210}, {120, 220}, {140, 200}});
        EXPECT_EQ(held(kRight), jumping);
        EXPECT_EQ(anyDirectionHeld(), jumping);
    }
}

TEST_F(TouchPadTest, KnobStaysOnTheRimOfTheBase) {
    pressAt(100, 200);
    holdAt(110, 200);
    EXPECT_EQ(pad.knobX, 110);
    holdAt(200, 200);
    // The finger is 100 px away, and the knob stops at the radius; at 10 px it simply sat under
    // the finger.
    EXPECT_EQ(pad.knobX, 100 + pad.radius);
    EXPECT_EQ(pad.knobY, 200);
}

TEST_F(TouchPadTest, ReleaseRestsThePadAndClearsEveryHold) {
    pressAt(100, 200);
    holdAt(140, 200);
    ASSERT_TRUE(held(kRight));
    // Index 5 is none of the four directions, which shows that the release clears the whole array.
    MainCanvas::isKeyHold.at(5) = true;
    MainCanvas::pointerReleased(140, 200);
    pad.update();
    EXPECT_FALSE(pad.isActive());
    EXPECT_EQ(pad.baseX, 45);
    EXPECT_EQ(pad.knobX, 45);
    // At rest the pad returns to 45 px from the left and 45 px from the bottom, here y 275.
    EXPECT_EQ(pad.baseY, 320 - 45);
    for (bool h : MainCanvas::isKeyHold) EXPECT_FALSE(h);
}

TEST_F(TouchPadTest, APressOutsideTheRegionOrWithThePadOffDoesNothing) {
    pressAt(300, 200);
    holdAt(340, 200);
    EXPECT_FALSE(pad.isActive());
    EXPECT_FALSE(anyDirectionHeld());
    // The same press and drag hold the right key while the pad is on, so the switch alone makes
    // the difference here.
    GameScreen::padMode = false;
    pressAt(100, 200);
    holdAt(140, 200);
    EXPECT_FALSE(pad.isActive());
    EXPECT_FALSE(anyDirectionHeld());
}

TEST_F(TouchPadTest, PressedCoversTheRegionAndTheRightEdge) {
    struct Case {
        int32_t x, y;
        bool pressed;
    };
    // The region's edges belong to it: (160, 320) counts and (161, 200) does not. On the right,
    // the last 50 px count as well, from 480 - 50 = 430, even at y 10 above the region's top of
    // 80.
    for (const Case& c : {Case{160, 320, true}, Case{0, 80, true}, Case{161, 200, false}, Case{100, 79, false},
                          Case{430, 10, true}, Case{429, 10, false}}) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        MainCanvas::px = c.x, MainCanvas::py = c.y;
        EXPECT_EQ(pad.isPressed(), c.pressed);
    }
}
