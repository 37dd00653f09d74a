#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include "actors/EffectManager.h"
#include "actors/MapItem.h"
#include "dispatch/CommandTable.h"
#include "dispatch/GameDataState.h"
#include "net/GameSession.h"
#include "platform/Host.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/MapRoad.h"
#include "support/Waiting.h"

using namespace testsupport;

namespace {

// A flooding server: the client stays on the map, with bounded memory, and answers input meanwhile.
class FloodLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(road.run());
        me = Char::getOwnCharacter();
    }
    void step() {
        client.host().tick();
        client.host().repaint();
        while (auto frame = client.server().readFrame(0)) frames.push_back(*frame);
    }
    // Sends a marker after what was sent and runs the client until it has handled everything.
    bool handleAll(const std::function<void()>& eachStep = nullptr) {
        const int32_t marker = ++markerValue;
        client.send(MessageBuilder(-68).writeShort(marker));
        return waitUntil([&] { return me->stamina == marker; },
                         [&] {
                             step();
                             if (eachStep) eachStep();
                         },
                         std::chrono::minutes(5));
    }
    std::map<int32_t, int32_t> effectDataRequests() const {
        std::map<int32_t, int32_t> asked;
        for (const auto& f : frames)
            if (f.command == -66 && f.payload.size() >= 2) ++asked[f.payload[0] << 8 | f.payload[1]];
        return asked;
    }

    FakeClock clock;
    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
    CharPtr me;
    std::vector<LoopbackServer::Frame> frames;
    int32_t markerValue = 100;
};

// Position effect `id` (none of them packaged), playing for ever.
MessageBuilder positionEffect(int32_t id, int32_t i) {
    return MessageBuilder(113).writeByte(-1).writeByte(1).writeByte(id).writeShort(i % 500).writeShort(100).writeShort(1);
}

}  // namespace

TEST_F(FloodLoopbackTest, EffectsWhoseDataNeverComesStayBoundedAndAskOncePerIdEveryTwoSeconds) {
    constexpr int32_t kFirstId = 200, kIds = 50;
    // Many times the limit, and few enough for a sanitizer build.
    for (int32_t i = 0; i < 20'000; ++i) client.send(positionEffect(kFirstId + i % kIds, i));
    int32_t most = 0;
    ASSERT_TRUE(handleAll([&] { most = std::max(most, EffectManager::effects.size()); }));
    EXPECT_EQ(most, EffectManager::kMaxEffects) << "the flood reached the limit and went no further";
    // The clock stood still: each id was asked for once, however often the small cache dropped it.
    auto asked = effectDataRequests();
    EXPECT_EQ(asked.size(), static_cast<size_t>(kIds));
    for (const auto& [id, times] : asked) EXPECT_EQ(times, 1) << id;

    // Two seconds on, an id may be asked for once more.
    clock.advance(2000);
    for (int32_t i = 0; i < 10 * kIds; ++i) client.send(positionEffect(kFirstId + i % kIds, i));
    ASSERT_TRUE(handleAll());
    asked = effectDataRequests();
    for (const auto& [id, times] : asked) EXPECT_LE(times, 2) << id;

    // Ten seconds of ticks without an answer (a little more, as effects leaving together delay the next
    // one's update by a tick), and no effect is left waiting.
    for (int32_t t = 0; t < 800 && EffectManager::effects.size() > 0; ++t) step();
    EXPECT_EQ(EffectManager::effects.size(), 0);
}

TEST_F(FloodLoopbackTest, DropsOfNewAndRepeatedIdsLeaveAtMostTheLimitOfItems) {
    // 800 deaths of the map's first monster, each dropping 125 items: every other one an id already on
    // the map, the others new.
    constexpr int32_t kRounds = 800, kPerDeath = 125, kRepeated = 7;
    int32_t next = 1000;
    for (int32_t round = 0; round < kRounds; ++round) {
        client.send(MessageBuilder(-13).writeByte(0).writeByte(0).writeByte(0).writeInt(100));
        MessageBuilder death(-12);
        death.writeByte(0).writeInt(5).writeBool(false).writeByte(kPerDeath);
        for (int32_t k = 0; k < kPerDeath; ++k) {
            const auto id = static_cast<int16_t>(k % 2 == 0 ? kRepeated : 1000 + next++ % 30'000);
            death.writeShort(id).writeShort(1).writeShort((round + k) % 400).writeShort(192).writeInt(0);
        }
        client.send(death);
        // And one item that appears, of the repeated id.
        MessageBuilder appears(68);
        client.send(appears.writeShort(kRepeated).writeShort(1).writeShort(50).writeShort(192).writeInt(0));
    }
    int32_t most = 0;
    ASSERT_TRUE(handleAll([&] { most = std::max(most, GameScreen::items.size()); }));
    EXPECT_LE(most, MapItem::kMaxOnMap);
    EXPECT_EQ(GameScreen::items.size(), MapItem::kMaxOnMap);
    int32_t repeated = 0;
    for (const auto& item : GameScreen::items) repeated += item && item->itemMapID == kRepeated;
    EXPECT_EQ(repeated, 1);
}

namespace {
// Command 124's handler for one test: records each message's length, and takes a few microseconds as a
// real handler does, so that a backlog outlasts a tick's budget.
class SlowRecorder {
  public:
    SlowRecorder() : slot_(slotOf124()), saved_(slot_) { slot_ = &record; }
    ~SlowRecorder() { slot_ = saved_; }
    SlowRecorder(const SlowRecorder&) = delete;
    SlowRecorder& operator=(const SlowRecorder&) = delete;
    static inline std::vector<int32_t> lengths;

  private:
    static MessageHandler& slotOf124() {
        return CommandTable::routeOf(124) == CommandTable::Route::ext ? CommandTable::extEntry(124)
                                                                      : CommandTable::ownEntry(124);
    }
    static void record(const MessagePtr& message) {
        lengths.push_back(message->reader->available());
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(3);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
    MessageHandler& slot_;
    MessageHandler saved_;
};
}  // namespace

TEST_F(FloodLoopbackTest, ABacklogIsHandledInOrderWhileFramesShowAndKeysAct) {
    // Each message's length tells its place.
    SlowRecorder::lengths.clear();
    SlowRecorder recorder;
    constexpr int32_t kMessages = 100'000, kCycle = 251;
    for (int32_t i = 0; i < kMessages; ++i) {
        MessageBuilder m(124);
        for (int32_t b = 0; b <= i % kCycle; ++b) m.writeByte(b);
        client.send(m);
    }
    // Everything arrived at the client before it hands any of it out.
    ASSERT_TRUE(waitUntil([&] { return GameSession::getInstance().receivedCount() >= kMessages; }, nullptr));

    const int presentedBefore = platform::Host::presentedFrames();
    me->dir = -1;
    client.host().keyDown(platform::Key::Right);
    step();
    step();
    EXPECT_EQ(me->dir, 1) << "the key acted within two ticks";
    EXPECT_EQ(platform::Host::presentedFrames(), presentedBefore + 2);
    EXPECT_GT(GameSession::getInstance().receivedCount(), 0u) << "the backlog was still draining";
    client.host().keyUp(platform::Key::Right);

    ASSERT_TRUE(handleAll());
    const auto& lengths = SlowRecorder::lengths;
    ASSERT_EQ(lengths.size(), static_cast<size_t>(kMessages));
    for (int32_t i = 0; i < kMessages; ++i) ASSERT_EQ(lengths[i], i % kCycle + 1) << i;
}
