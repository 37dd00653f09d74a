/*
 * Moves my character over a flat map with a client connected to a loopback server and checks which
 * requests arrive. A test places the character, lets map.run advance it, and then collects the
 * frames with received; pointOf reads the position out of a -7 frame. Reading uses the frames up,
 * so a second received sees only what was sent since the first. The exit flags and waypoints are
 * static and have to be reset between cases within one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorState.h"
#include "support/DispatchClient.h"
#include "support/TileFixture.h"

using actortest::ActorState;
using actortest::otherCharAt;
using testsupport::LoopbackServer;
using testsupport::TileFixture;

namespace {

constexpr int32_t kGroundY = TileFixture::kFlatGroundY;

struct Move {
    int32_t x, y;
};

// My character's moves and map exit requests as the loopback server receives them.
class CharRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(client.connect());
        me = Char::getOwnCharacter();
        me->id = 1;
        me->hp = me->maxHp = 100;
        // The client's start-up gave my character the assistant's speed; these walks use the plain one.
        me->speed = 4;
        placeMe(100, kGroundY, 1);
    }

    void placeMe(int32_t x, int32_t y, int32_t state) {
        // The last sent point is set to the same place, so there is no move to report at first. A
        // test that needs a difference changes lastSentX or lastSentY afterwards.
        me->cx = me->lastSentX = x;
        me->cy = me->lastSentY = y;
        me->state = state;
    }

    // Every frame the server gets until the client has been quiet for a while.
    std::vector<LoopbackServer::Frame> received() {
        std::vector<LoopbackServer::Frame> frames;
        while (auto frame = client.server().readFrame(250)) frames.push_back(*frame);
        return frames;
    }

    static std::vector<int8_t> commandsOf(const std::vector<LoopbackServer::Frame>& frames) {
        std::vector<int8_t> commands;
        for (const auto& f : frames) commands.push_back(f.command);
        return commands;
    }

    // The point a move request carries; its y only when it changed.
    static Move pointOf(const LoopbackServer::Frame& move, int32_t lastY) {
        const auto& p = move.payload;
        // Two bytes with the high one first: 0 and 172 give 172, and the cast makes 0xFF, 0xFF
        // into -1. A payload that is too short makes at throw instead of reading past its end.
        const auto shortAt = [&](size_t i) { return static_cast<int16_t>((p.at(i) << 8) | p.at(i + 1)); };
        // Byte 0 is not read; x takes bytes 1 and 2. With fewer than 5 bytes there is no y, and
        // the caller's lastY stands in for it.
        return {shortAt(1), p.size() >= 5 ? shortAt(3) : lastY};
    }

    ActorState actors;
    testsupport::DispatchClient client;
    TileFixture map{TileFixture::flatRows()};
    CharPtr me;
};

}  // namespace

TEST_F(CharRequestsTest, FallSendsNothingUntilItLands) {
    // Above and beside the last sent point: a walk would have sent already.
    placeMe(100, 100, 4);
    me->lastSentX = 160;
    me->lastSentY = kGroundY;
    map.run(*me, 40);
    ASSERT_EQ(me->state, 1);
    const auto frames = received();
    ASSERT_EQ(commandsOf(frames), std::vector<int8_t>{-7});
    // The last sent y already equals the ground, so the request may leave y out; pointOf then
    // fills in kGroundY.
    const Move landed = pointOf(frames[0], kGroundY);
    EXPECT_EQ(landed.x, 100);
    EXPECT_EQ(landed.y, kGroundY);
    // The landing point has been sent, so standing there gives nothing more to send.
    map.run(*me, 5);
    EXPECT_TRUE(received().empty());
}

TEST_F(CharRequestsTest, WalkSendsOnceFarFromTheLastSentPointUnlessItWentDown) {
    for (const int32_t lastSentY : {kGroundY, kGroundY - 40}) {
        SCOPED_TRACE(lastSentY);
        placeMe(100, kGroundY, 1);
        // In the second case the last sent point is 40 higher than the ground, so the character is
        // now below it and the walk stays silent.
        me->lastSentY = lastSentY;
        me->moveStep = MoveStep(400, kGroundY);
        // 25 steps of 4 lead from 100 to 200. The move goes out at 172, after 18 steps; the
        // remaining 28 pixels are too few for a second one.
        map.run(*me, 25);
        EXPECT_EQ(me->cx, 200);
        const auto frames = received();
        if (lastSentY == kGroundY) {
            ASSERT_EQ(commandsOf(frames), std::vector<int8_t>{-7});
            EXPECT_EQ(pointOf(frames[0], kGroundY).x, 172);
        } else {
            EXPECT_TRUE(frames.empty());
        }
    }
}

TEST_F(CharRequestsTest, StandingInAnExitAsksForItOnceAndThenStaysSilent) {
    for (const auto& [mapId, exitCommand] : std::vector<std::pair<int32_t, int8_t>>{{1, -23}, {40, -33}}) {
        SCOPED_TRACE(mapId);
        TileMap::mapId = mapId;
        TileMap::waypoints.clear();
        map.addWaypoint(80, 200, 120, 250, false);
        Char::exitRequested = false;
        Char::movementLocked = false;
        WaitInfo::hide();
        placeMe(100, kGroundY, 1);
        // Being 10 away from the last sent point makes the exit send the position first and the
        // exit command after it.
        me->lastSentX = 90;
        map.run(*me, 1);
        EXPECT_TRUE(Char::exitRequested);
        EXPECT_TRUE(Char::movementLocked);
        EXPECT_TRUE(WaitInfo::isShown);
        me->moveStep = MoveStep(400, kGroundY);
        // The walk passes 172, where a move would normally go out, so the two frames below also
        // show that nothing is sent after the exit request.
        map.run(*me, 30);
        EXPECT_GT(me->cx, 200);
        const auto frames = received();
        ASSERT_EQ(commandsOf(frames), (std::vector<int8_t>{-7, exitCommand}));
        EXPECT_EQ(pointOf(frames[0], kGroundY).x, 100);
    }
}

TEST_F(CharRequestsTest, MapLockKeepsMyCharacterFromExiting) {
    AutoAssistant::isLockMap = true;
    // SetUp has already placed the character at x 100, within this exit, so it is the lock that
    // holds the request back.
    map.addWaypoint(80, 200, 120, 250, false);
    map.run(*me, 5);
    EXPECT_FALSE(Char::exitRequested);
    EXPECT_FALSE(WaitInfo::isShown);
    EXPECT_TRUE(received().empty());
}

TEST_F(CharRequestsTest, MyDeathEndsWithTheBodysPointSent) {
    // This call starts the death: movement is locked at once, and the character ends in state 14
    // at the given point.
    me->stopAndStand(160, kGroundY);
    EXPECT_TRUE(me->isMoveLocked);
    map.run(*me, 40);
    ASSERT_EQ(me->state, 14);
    const auto frames = received();
    ASSERT_FALSE(frames.empty());
    // Only the last frame is checked; moves sent before it are allowed.
    EXPECT_EQ(frames.back().command, -7);
    EXPECT_EQ(pointOf(frames.back(), 0).x, 160);
    EXPECT_EQ(pointOf(frames.back(), kGroundY).y, kGroundY);
}

TEST_F(CharRequestsTest, FlightToAPointArrivesWithoutAMove) {
    Char::exitRequested = true;
    me->startFlyTo(180, kGroundY);
    // A target 80 away is reached within the call itself, so the state is 1 again without any run.
    EXPECT_EQ(me->cx, 180);
    EXPECT_EQ(me->state, 1);
    EXPECT_FALSE(Char::exitRequested);

    Char::exitRequested = true;
    me->startFlyTo(300, 120);
    EXPECT_EQ(me->state, 16);
    // The target counts as sent from the start of the flight, so the arrival leaves no move to
    // report.
    EXPECT_EQ(me->lastSentX, 300);
    map.run(*me, 40);
    EXPECT_EQ(me->state, 1);
    EXPECT_EQ(me->cx, 300);
    EXPECT_EQ(me->cy, 120);
    EXPECT_FALSE(Char::exitRequested);
    EXPECT_TRUE(received().empty());
}

TEST_F(CharRequestsTest, WalkEndsOnThePointAndSendsIt) {
    me->moveStep = MoveStep(150, kGroundY);
    // The walk covers less than the 72 pixels after which a move goes out on the way, so the one
    // request comes from its end.
    map.run(*me, 15);
    EXPECT_EQ(me->state, 1);
    EXPECT_FALSE(me->moveStep);
    const auto frames = received();
    ASSERT_EQ(commandsOf(frames), std::vector<int8_t>{-7});
    EXPECT_EQ(pointOf(frames[0], kGroundY).x, me->cx);
    // The character comes to rest at 143, short of the target 150, and the request carries the
    // place where it stands, not the target.
    EXPECT_EQ(me->cx, 143);
}
