#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "dispatch/GameDataState.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/MapRoad.h"

using namespace testsupport;

namespace {

constexpr int8_t kMove = -7, kPickUp = -20, kNpcMenu = 33;

// Waits, moves my character and asks the server for two things, then leaves the play screen.
AssistantTask walkAndAsk(std::shared_ptr<ScreenBase> next) {
    co_await AssistantTasks::wait(5000);
    const auto me = Char::getOwnCharacter();
    me->cx += 30;
    auto& sender = RequestSender::getInstance();
    sender.sendCharMove();
    sender.pickUpItem(7);
    sender.openNpcMenu(13);
    co_await AssistantTasks::wait(500);
    next->switchToMe();
}

class AssistantTasksLoopbackTest : public ::testing::Test {
  protected:
    void TearDown() override { AssistantTasks::dropAll(); }

    // One tick of 25 ms with its repaint; the frames the server received on the way are kept.
    void step(FakeClock& clock) {
        clock.advance(25);
        client.host().tick();
        client.host().repaint();
        while (!client.server().staysSilent(0)) {
            const auto frame = client.server().readFrame(100);
            if (!frame) break;
            if (frame->command == kMove || frame->command == kPickUp || frame->command == kNpcMenu)
                received.push_back(*frame);
        }
    }

    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
    std::vector<LoopbackServer::Frame> received;
};

}  // namespace

TEST_F(AssistantTasksLoopbackTest, ATaskWaitsMovesAsksAndSwitchesTheScreenWhileMessagesArrive) {
    ASSERT_TRUE(road.run());
    ASSERT_EQ(MainCanvas::currentScreen, GameScreen::getInstance());
    // The tick's own pick-up of the map's item would mix its requests in with the task's.
    AutoAssistant::isPickAll = false;
    FakeClock clock{SysUtil::nowMillis()};
    // My character's own announcements after the map entry go first.
    for (int tick = 0; tick < 20; ++tick) step(clock);
    received.clear();
    const auto me = Char::getOwnCharacter();
    const int32_t startX = me->cx;
    const auto next = std::make_shared<ScreenBase>();
    AssistantTasks::start(AssistantTasks::Kind::Goback, [next] { return walkAndAsk(next); });
    // The session threads deliver while the task waits and after it asked.
    for (int i = 0; i < 30; ++i) client.send(MessageBuilder(-25).writeUTF("news " + std::to_string(i)));
    for (int tick = 0; tick < 199; ++tick) step(clock);
    EXPECT_TRUE(received.empty()) << "nothing is asked before the wait is over";
    EXPECT_EQ(me->cx, startX);
    for (int tick = 0; tick < 30 && AssistantTasks::isRunning(AssistantTasks::Kind::Goback); ++tick) step(clock);
    EXPECT_FALSE(AssistantTasks::isRunning(AssistantTasks::Kind::Goback));
    EXPECT_EQ(MainCanvas::currentScreen, next);
    EXPECT_EQ(me->cx, startX + 30);
    for (int tick = 0; tick < 10; ++tick) step(clock);
    // On a busy machine the last requests or news may still be on their way: wait for them, bounded.
    while (received.size() < 3) {
        const auto frame = client.server().readFrame(LoopbackServer::kWaitMs);
        if (!frame) break;
        if (frame->command == kMove || frame->command == kPickUp || frame->command == kNpcMenu)
            received.push_back(*frame);
    }
    const auto& lines = GameScreen::infoBar->lines;
    const auto hasLastNews = [&lines] { return std::find(lines.begin(), lines.end(), "news 29") != lines.end(); };
    for (int i = 0; i < 400 && !hasLastNews(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        step(clock);
    }

    std::vector<int8_t> commands;
    for (const auto& frame : received) commands.push_back(frame.command);
    ASSERT_EQ(commands, (std::vector<int8_t>{kMove, kPickUp, kNpcMenu}));
    const auto& move = received[0].payload;
    ASSERT_GE(move.size(), 3u);
    EXPECT_EQ(static_cast<int16_t>((move[1] << 8) | move[2]), startX + 30);
    EXPECT_EQ(received[1].payload, (std::vector<uint8_t>{0, 7}));
    EXPECT_EQ(received[2].payload, (std::vector<uint8_t>{0, 13}));
    EXPECT_TRUE(hasLastNews());
}
