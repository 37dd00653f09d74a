#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "actors/Char.h"
#include "app/AppTestSupport.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "dispatch/GameDataBodies.h"
#include "dispatch/GameDataState.h"
#include "foundation/SysUtil.h"
#include "login/ServerSelectScreen.h"
#include "net/GameSession.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/MapRoad.h"

using namespace testsupport;

namespace {

using Kind = AssistantTasks::Kind;
constexpr const char* kWaitLine = "Vui Lòng Đợi 25 Giây...";

class RecoveryLoopbackTest : public ::testing::Test {
  protected:
    struct Timed {
        int64_t at;
        LoopbackServer::Frame frame;
    };

    void TearDown() override { AssistantTasks::dropAll(); }

    // One tick of 25 ms with its repaint; the frames the server received on the way are timed.
    void step(FakeClock& clock) {
        clock.advance(25);
        tick();
    }
    void tick() {
        client.host().tick();
        client.host().repaint();
        while (const auto frame = client.server().readFrame(0))
            received.push_back({SysUtil::nowMillis(), *frame});
    }
    // What the session's sender still has on its way.
    void drain() {
        while (const auto frame = client.server().readFrame(300))
            received.push_back({SysUtil::nowMillis(), *frame});
    }
    // Requests may still be on their way on a busy machine: reads until the awaited one has come
    // (bounded, generously), then what follows it.
    void awaitReceived(const std::function<bool()>& arrived) {
        while (!arrived()) {
            const auto frame = client.server().readFrame(LoopbackServer::kWaitMs);
            if (!frame) break;
            received.push_back({SysUtil::nowMillis(), *frame});
        }
        drain();
    }
    // The client's own reset connects again while it ticks; the clock stands still meanwhile.
    bool acceptAgain() {
        // Bounded by real time, generously: a busy machine may take seconds to connect.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LoopbackServer::kWaitMs);
        bool accepted = false;
        while (!accepted && std::chrono::steady_clock::now() < deadline) {
            tick();
            accepted = client.server().waitForClient(2);
        }
        if (!accepted || !client.server().expectOpening()) return false;
        client.server().sendKey({0x11, 0x22, 0x33});
        // The key is taken on the session's thread and the connection reported on a tick: wait for
        // both before the clock moves on, however slow the machine, pausing between ticks (they are
        // the client's time too).
        const auto ready = [] {
            return GameSession::getInstance().isKeyed() && ServerSelectScreen::connectionState.load() == 2;
        };
        while (!ready() && std::chrono::steady_clock::now() < deadline) {
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return ready();
    }
    std::vector<Timed> framesOf(int8_t command) const {
        std::vector<Timed> found;
        for (const auto& timed : received)
            if (timed.frame.command == command) found.push_back(timed);
        return found;
    }
    // -29 sub-command 0; the client information shares the command.
    std::vector<Timed> logins() const {
        std::vector<Timed> found;
        for (const auto& timed : framesOf(-29))
            if (!timed.frame.payload.empty() && timed.frame.payload[0] == 0) found.push_back(timed);
        return found;
    }
    static bool isWaitDialogShown() { return apptest::dialogText() == kWaitLine; }

    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
    std::vector<Timed> received;
};

TEST_F(RecoveryLoopbackTest, ALostConnectionLogsInAgainAfterTwentyFiveSeconds) {
    ASSERT_TRUE(road.run());
    // The road ticks as fast as the machine goes, thousands of times; a player arrives in a few
    // hundred. Every ten thousand ticks the client checks for a player idle on the login screen,
    // which here would start a second reconnect at a moment that depends on the machine.
    MainCanvas::gameTick = 0;
    ASSERT_EQ(MainCanvas::currentScreen, GameScreen::getInstance());
    AutoAssistant::isAutoLogin = true;
    AutoAssistant::isPickAll = false;
    FakeClock clock{SysUtil::nowMillis()};
    clock.advance(GameSession::kConnectFailWindowMs + 100);
    client.server().closeClient();
    for (int i = 0; i < 2000 && !AssistantTasks::isRunning(Kind::Reconnect); ++i) step(clock);
    ASSERT_TRUE(AssistantTasks::isRunning(Kind::Reconnect)) << "the loss starts the reconnect task";
    const int64_t start = clock.now();

    // The canvas's reset goes back to the server screen, which connects again.
    ASSERT_TRUE(acceptAgain());
    while (clock.now() - start < 1000) {
        EXPECT_FALSE(isWaitDialogShown()) << clock.now() - start;
        step(clock);
    }
    EXPECT_TRUE(isWaitDialogShown());
    MainCanvas::currentDialog.reset();

    // A second loss while the task runs starts no second task, so no second wait notice.
    while (clock.now() - start < 10000) step(clock);
    client.server().closeClient();
    ASSERT_TRUE(acceptAgain());
    while (clock.now() - start < 24000) {
        step(clock);
        EXPECT_FALSE(isWaitDialogShown());
    }
    EXPECT_EQ(ServerSelectScreen::connectionState.load(), 2);
    drain();
    EXPECT_TRUE(logins().empty()) << "no login before 25 s";
    while (clock.now() - start < 27000) step(clock);
    awaitReceived([&] { return !logins().empty(); });
    const auto login = logins();
    ASSERT_EQ(login.size(), 1u);
    EXPECT_GE(login[0].at - start, 25000);
    const std::string payload(login[0].frame.payload.begin(), login[0].frame.payload.end());
    EXPECT_NE(payload.find("hero"), std::string::npos);
    EXPECT_NE(payload.find("secret"), std::string::npos);
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::loginScreen);
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::Reconnect));
}

TEST_F(RecoveryLoopbackTest, ADeathWithGobackOnStartsOneGobackTask) {
    ASSERT_TRUE(road.run());
    AutoAssistant::isPickAll = false;
    AutoAssistant::isGoback = true;
    AutoAssistant::gobackMapId = 42;
    FakeClock clock{SysUtil::nowMillis()};
    const auto me = Char::getOwnCharacter();
    for (int round = 0; round < 2; ++round) {
        client.send(MessageBuilder(-17)
                        .writeByte(0)
                        .writeShort(static_cast<int16_t>(me->cx))
                        .writeShort(static_cast<int16_t>(me->cy)));
        client.send(MessageBuilder(47));
        ASSERT_TRUE(client.awaitFrame(-15).has_value()) << round;
        EXPECT_TRUE(AssistantTasks::isRunning(Kind::Goback)) << round;
        EXPECT_FALSE(GameScreen::autoAttackOn);
    }
    // One task walks over the map's one item: a single pick-up.
    for (int i = 0; i < 400 && framesOf(-20).empty(); ++i) step(clock);
    for (int i = 0; i < 120; ++i) step(clock);
    awaitReceived([&] { return !framesOf(-20).empty(); });
    ASSERT_EQ(framesOf(-20).size(), 1u);
}

TEST_F(RecoveryLoopbackTest, ASessionNotLoggedInCarriesNoPlayRequestsUntilTheLoginIsAnswered) {
    ASSERT_TRUE(road.run());
    MainCanvas::gameTick = 0;
    ASSERT_FALSE(AutoAssistant::isAutoLogin);
    AutoAssistant::isPickAll = false;
    FakeClock clock{SysUtil::nowMillis()};
    clock.advance(GameSession::kConnectFailWindowMs + 100);
    client.server().closeClient();
    // Whatever starts the next connection (here the canvas's own connect), it is not logged in.
    for (int i = 0; i < 40; ++i) step(clock);
    MainCanvas::connect();
    ASSERT_TRUE(acceptAgain());
    received.clear();
    for (int i = 0; i < 200; ++i) step(clock);
    drain();
    const auto playRequests = [this] {
        return framesOf(29).size() + framesOf(-107).size() + framesOf(-100).size();
    };
    EXPECT_EQ(playRequests(), 0u) << "five seconds on a session that never logged in";

    // The login's answer: the assistant's requests go out again.
    client.send(dispatchtest::versions(5, 6, 7, 8));
    for (int i = 0; i < 200 && playRequests() == 0; ++i) step(clock);
    awaitReceived([&] { return playRequests() > 0; });
    EXPECT_GT(framesOf(29).size(), 0u);
}

}  // namespace
