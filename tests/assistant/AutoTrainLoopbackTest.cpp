/*
 * Plays the assistant's loops against a loopback server and judges them by the frames that server
 * receives. A road first brings the client into a map in real time; then a fake clock takes over
 * and the host is run for set spans, after which the frames are read. Messages from the server
 * still arrive in real time, so each one is followed by a wait for its visible effect before the
 * clock moves on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "actors/Char.h"
#include "actors/MobTemplate.h"
#include "actors/Skill.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTrainConfig.h"
#include "dispatch/GameDataState.h"
#include "foundation/SysUtil.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/MapRoad.h"

using namespace testsupport;

namespace {

constexpr int16_t kItemMapId = 5;
constexpr int16_t kMobX = 196;  // 100 px from where my character enters

// Repaints (which drains the session) until the condition holds or a second has passed.
template <class Condition>
bool repaintUntil(DispatchClient& client, Condition holds) {
    // The limit uses the steady clock because a fake clock would not move here and the loop might
    // never end. A condition that already holds returns true without a repaint.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.host().repaint();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class AutoTrainLoopbackTest : public ::testing::Test {
  protected:
    // The road to the default map, with one monster 100 px away; the frames of the way in are read off.
    bool enterMap() {
        if (!road.logIn() || !road.loadGameData()) return false;
        road.sendTileTypesAndTask();
        road.sendMyCharacter(MapRoad::defaultCharacter());
        auto body = MapRoad::defaultBody();
        // A single monster leaves no doubt about which one the training loop picks.
        body.mobs = {MapMob{0, 100, kMobX, 192}};
        if (!road.enterMap(MapRoad::defaultHeader(), body, 20, 20, 8)) return false;
        drain();
        return true;
    }
    // The frames the server got within a short wait, in order.
    std::vector<LoopbackServer::Frame> drain() {
        // The wait starts afresh after each frame, so reading ends at the first gap rather than
        // after a fixed total.
        std::vector<LoopbackServer::Frame> frames;
        while (auto frame = client.server().readFrame(300)) frames.push_back(*frame);
        return frames;
    }
    static std::vector<LoopbackServer::Frame> only(const std::vector<LoopbackServer::Frame>& frames,
                                                   std::vector<int8_t> commands) {
        std::vector<LoopbackServer::Frame> kept;
        // The outer loop goes over the frames, which keeps their arrival order; the order check in
        // the training test relies on it.
        for (const auto& f : frames)
            for (const int8_t c : commands)
                if (f.command == c) kept.push_back(f);
        return kept;
    }

    // Members are built in this order and destroyed in reverse: the road is made from the client,
    // so it must come after it, and the state outlives both.
    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
};

TEST_F(AutoTrainLoopbackTest, TrainingPicksUpThenTeleportsToTheMonsterAndWaitsThereAfterItsDeath) {
    ASSERT_TRUE(enterMap());
    const auto me = Char::getOwnCharacter();
    ASSERT_EQ(GameScreen::mobs.size(), 1);
    const auto mob = GameScreen::mobs.at(0);
    ASSERT_TRUE(mob && mob->getTemplate());
    mob->getTemplate()->type = 1;  // a walker: no periodic re-teleport under it
    ASSERT_GT(me->skills.size(), 0);
    me->skills.at(0)->template_->iconId = 539;
    AutoAssistant::isPickAll = false;  // only the training loop picks up here
    me->hp = me->maxHp = me->mp = me->maxMp = 1000;

    // Starts 100 seconds ahead of the current time, so time does not run backwards when the fake
    // clock takes over.
    FakeClock clock(SysUtil::nowMillis() + 100000);
    RequestSender::getInstance().sendMapChat("ts");
    RequestSender::getInstance().sendMapChat("anhatts");
    EXPECT_TRUE(AutoTrainConfig::isAutoAttackMobs);
    EXPECT_TRUE(AutoTrainConfig::isPickFromKills);
    client.host().runFor(clock, 400);
    auto frames = drain();
    EXPECT_TRUE(only(frames, {44}).empty()) << "the commands never reach the server as chat";
    const auto picks = only(frames, {-20});
    ASSERT_FALSE(picks.empty());
    // The item's id is a short sent high byte first: 5 becomes 0, 5.
    EXPECT_EQ(picks[0].payload, (std::vector<uint8_t>{0, kItemMapId}));
    EXPECT_TRUE(only(frames, {54}).empty()) << "no attack while the item is there";

    client.send(MessageBuilder(-21).writeShort(kItemMapId));  // someone took it
    // The removal has to be processed before the clock runs, or the loop could still find the item
    // there.
    ASSERT_TRUE(repaintUntil(client, [] { return GameScreen::items.size() == 0; }));
    client.host().runFor(clock, 1500);
    // Command -20 is kept in the filter so that a late pick would upset the expected order.
    frames = only(drain(), {-7, 54, -20});
    ASSERT_GE(frames.size(), 4u);
    std::vector<int8_t> order;
    // Only the first four frames are compared, since more attacks may follow within the 1500 ms.
    // The three -7 frames must all come before the first attack.
    for (size_t i = 0; i < 4; ++i) order.push_back(frames[i].command);
    EXPECT_EQ(order, (std::vector<int8_t>{-7, -7, -7, 54}));
    EXPECT_EQ(me->cx, kMobX);
    EXPECT_EQ(me->mobFocus, mob);

    client.send(MessageBuilder(-12).writeByte(0).writeInt(100).writeBool(false).writeByte(0));
    ASSERT_TRUE(repaintUntil(client, [&] { return mob->deathCount == 1; }));
    // Another second with nothing alive on the map: my character must neither move away nor drop
    // its focus, and the death must not be counted again.
    client.host().runFor(clock, 1000);
    EXPECT_EQ(mob->deathCount, 1);
    EXPECT_GT(mob->lastDeathMillis, 0);
    EXPECT_EQ(me->mobFocus, mob) << "waits at the monster dead longest";
    EXPECT_EQ(me->cx, kMobX);
}

TEST_F(AutoTrainLoopbackTest, EnterZoneAsksTheServerForTheFreeZoneUntilStopped) {
    ASSERT_TRUE(road.run());
    drain();
    FakeClock clock(SysUtil::nowMillis() + 100000);
    // Zone 0 is mine, zone 1 has a free place.
    MessageBuilder zones(29);
    zones.writeByte(2);
    // Yields two entries: zone 0 with 10 of 10 players and zone 1 with 3 of 10.
    for (const int8_t players : {10, 3})
        zones.writeByte(players == 10 ? 0 : 1).writeByte(0).writeByte(players).writeByte(10).writeByte(0);
    client.send(zones);
    ASSERT_TRUE(repaintUntil(client, [] { return GameScreen::zonePlayers.size() == 2; }));
    AssistantTasks::start(AssistantTasks::Kind::EnterZone, [] { return AutoAssistant::enterZoneThread(1); });
    // Requests fall at 0, 500 and 1000 ms; the next would be due at 1500, so 1100 gives three.
    client.host().runFor(clock, 1100);
    std::vector<LoopbackServer::Frame> asks;
    for (const auto& frame : drain())
        if (frame.command == 21) asks.push_back(frame);
    ASSERT_EQ(asks.size(), 3u);  // at once, then every 500 ms
    EXPECT_EQ(asks[0].payload, std::vector<uint8_t>{1});
    EXPECT_TRUE(AutoAssistant::isEnteringZone);
    // Clearing the flag is how the task is stopped. The following second spans two request
    // intervals, enough to show that it has ended and asks no more.
    AutoAssistant::isEnteringZone = false;
    client.host().runFor(clock, 1000);
    EXPECT_FALSE(AssistantTasks::isRunning(AssistantTasks::Kind::EnterZone));
    for (const auto& frame : drain()) EXPECT_NE(frame.command, 21);
}

TEST(LagCheckLoopbackTest, BothSessionsCloseAfter30SecondsWithoutAZoneList) {
    // Client, road and state are built anew in each round, so the answering round leaves no
    // connection to the silent one.
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "the server answers" : "the server is silent");
        dispatchtest::GameDataState state;
        DispatchClient client;
        MapRoad road{client};
        ASSERT_TRUE(road.run());
        std::vector<std::string> events;
        // The static callback holds a reference to this round's local vector, so it is reset below
        // before the vector goes out of scope.
        MainCanvas::onConnectionEvent = [&](const std::string& event, bool) { events.push_back(event); };
        FakeClock clock(SysUtil::nowMillis() + 100000);
        AutoAssistant::isCheckLag = true;
        // At most 60 steps of 500 ms make up the 30 seconds; the first connection event ends the
        // loop early.
        for (int64_t t = 0; t < 30000 && events.empty(); t += 500) {
            client.host().runFor(clock, 500);
            bool asked = false;
            while (auto frame = client.server().readFrame(20)) asked |= frame->command == 29;
            if (!answers || !asked) continue;
            // A list of zero zones is enough of an answer: it sets the countdown back to 30.
            client.send(MessageBuilder(29).writeByte(0));
            EXPECT_TRUE(repaintUntil(client, [] { return AutoAssistant::lagCountdown == 30; }));
        }
        MainCanvas::onConnectionEvent = nullptr;
        if (answers) {
            EXPECT_TRUE(events.empty());
            EXPECT_TRUE(GameSession::getInstance().isConnected());
        } else {
            // The canvas may connect again within the same ticks: the loss comes first.
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.front(), "disconnected");
            EXPECT_TRUE(client.server().waitForClientClose(2000));
            EXPECT_FALSE(SecondSession::getInstance().isConnected());
            // The countdown is back at its full value after the close, ready for the next
            // connection.
            EXPECT_EQ(AutoAssistant::lagCountdown, 30);
        }
    }
}

}  // namespace
