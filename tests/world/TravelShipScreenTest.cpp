/*
 * Drives the journey screen with a fake clock and checks how far the ship moves and when arrival
 * is reported to the server. start puts the screen into the state of a new journey, tick advances
 * time and updates it, and the capturing session counts the messages sent. Three kinds of movement
 * are covered: by elapsed seconds, by the bought speed-up and by the submarine's fixed step. In
 * the runs that reach the end, arrival must be sent exactly once, however long the screen keeps
 * updating.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/Char.h"
#include "app/AppTestSupport.h"
#include "app/MainCanvas.h"
#include "foundation/SysUtil.h"
#include "support/CapturingSession.h"
#include "support/FakeClock.h"
#include "world/TravelShipScreen.h"

namespace {

class TravelShipScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = apptest::makeBareCanvas();
        MainCanvas::w = 480;
        MainCanvas::h = 320;
    }
    void TearDown() override { testsupport::HeadlessHost::resetClientState(); }

    // What the server's journey message does.
    std::shared_ptr<TravelShipScreen> start(int16_t seconds, int8_t kind, int32_t gems = 0) {
        // Gems are set before switchToMe because the speed-up command in center depends on them.
        Char::getOwnCharacter()->gems = gems;
        const auto screen = TravelShipScreen::getInstance();
        screen->elapsedSeconds = 0;
        screen->durationSeconds = seconds;
        screen->lastSecondMs = SysUtil::nowMillis();
        screen->kind = kind;
        screen->switchToMe();
        return screen;
    }
    size_t arrivals() { return capture.withCommand(-105).size(); }
    // One tick every 25 ms, as the canvas runs.
    void tick(const std::shared_ptr<TravelShipScreen>& screen, int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.advance(25);
            ++MainCanvas::gameTick;
            screen->update();
        }
    }

    testsupport::FakeClock clock;
    testsupport::CapturingSession capture;
    std::shared_ptr<MainCanvas> canvas;
};

TEST_F(TravelShipScreenTest, TheShipFollowsTheClockAndReportsArrivalOnceAtTwelveSeconds) {
    const auto screen = start(10, 0);
    while (screen->elapsedSeconds < 11) tick(screen);
    // These 39 ticks are 975 ms, one tick short of second 12.
    tick(screen, 39);  // the rest of second 11
    EXPECT_EQ(screen->elapsedSeconds, 11);
    EXPECT_EQ(arrivals(), 0u);
    while (screen->elapsedSeconds < 12) tick(screen);
    tick(screen);  // the offset follows the new second on the next tick
    // The offset is elapsed seconds * 240 / duration, here 288, so it runs on past 240 when the
    // duration is exceeded.
    EXPECT_EQ(screen->shipOffset, 12 * 240 / 10);
    EXPECT_EQ(arrivals(), 1u);
    tick(screen, 400);
    EXPECT_EQ(arrivals(), 1u);
}

TEST_F(TravelShipScreenTest, TheSpeedUpMovesThreePerTickAndSendsOnce) {
    // With 100 seconds to go, the clock cannot cause the arrival within the few seconds of ticks
    // below, so it must come from the speed-up.
    const auto screen = start(100, 0, 1);
    ASSERT_NE(screen->center, nullptr);
    tick(screen, 2);
    screen->perform(TravelShipScreen::ACTION_ASK, nullptr);
    ASSERT_NE(MainCanvas::currentDialog, nullptr);
    screen->perform(TravelShipScreen::ACTION_BUY, nullptr);
    EXPECT_TRUE(screen->fastMode);
    EXPECT_EQ(screen->center, nullptr);
    EXPECT_EQ(MainCanvas::currentDialog, nullptr);
    const int32_t before = screen->shipOffset;
    tick(screen);
    // Stops at 267, one step of 3 before the 270 at which arrival is sent.
    EXPECT_EQ(screen->shipOffset, before + 3);
    while (screen->shipOffset < 270 - 3) tick(screen);
    EXPECT_EQ(arrivals(), 0u);
    tick(screen);
    EXPECT_EQ(arrivals(), 1u);
    tick(screen, 100);
    EXPECT_EQ(arrivals(), 1u);
}

TEST_F(TravelShipScreenTest, TheSpeedUpIsOfferedOnlyOnTheShipAndBoughtOnlyWithGems) {
    EXPECT_EQ(start(10, 1, 5)->center, nullptr);  // the submarine
    EXPECT_EQ(start(10, 0, 0)->center, nullptr);
    const auto screen = start(10, 0, 1);
    EXPECT_NE(screen->center, nullptr);
    // The gems vanish after the offer was made, so the purchase has to check them again and leave
    // the offer in place.
    Char::getOwnCharacter()->gems = 0;
    screen->perform(TravelShipScreen::ACTION_BUY, nullptr);
    EXPECT_FALSE(screen->fastMode);
    EXPECT_NE(screen->center, nullptr);
}

TEST_F(TravelShipScreenTest, ANoneOrNegativeDurationWaitsForTheSpeedUp) {
    for (const int16_t seconds : {int16_t{0}, int16_t{-5}}) {
        // The session gathers messages over the whole test, so the first duration's arrival would
        // be counted again.
        capture.clear();
        const auto screen = start(seconds, 0, 1);
        // Thirty seconds pass without movement, since a duration of 0 or less gives no usable
        // divisor for the offset.
        tick(screen, 40 * 30);
        EXPECT_EQ(screen->shipOffset, 0) << seconds;
        EXPECT_EQ(arrivals(), 0u) << seconds;
        screen->perform(TravelShipScreen::ACTION_BUY, nullptr);
        // 200 ticks of 3 make 600, well past 270.
        tick(screen, 200);
        EXPECT_EQ(arrivals(), 1u) << seconds;
    }
}

TEST_F(TravelShipScreenTest, TheSubmarineMovesTwoPerTickFromTheLeftEdge) {
    const auto screen = start(10, 1);
    tick(screen, 5);
    // Five ticks are 125 ms, too short for movement by seconds, so the 10 comes from the ticks
    // alone.
    EXPECT_EQ(screen->shipOffset, 10);
    EXPECT_EQ(screen->shipBaseX, 0);
}

}  // namespace
