#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dispatch/GameDataState.h"
#include "dispatch/ServerTalkState.h"
#include "net/RequestSender.h"
#include "platform/Thread.h"
#include "support/HandlerSpy.h"
#include "support/LoopbackServer.h"
#include "support/MapRoad.h"

namespace dispatchtest {

// My character on the map the road reaches; the server's messages come over the loopback server.
class ServerTalkRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(road.run());
        road.tick(5);
        ASSERT_EQ(MainCanvas::currentScreen, GameScreen::instance);
    }

    // The server sends the message and then a marker; the client runs until it has handled the marker, so
    // the message before it too.
    void over(const testsupport::MessageBuilder& message) {
        const int32_t before = marker.calls();
        client.send(message);
        client.send(testsupport::MessageBuilder(kMarker));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (marker.calls() == before && std::chrono::steady_clock::now() < deadline) {
            client.host().tick();
            client.host().repaint();
            platform::Thread::sleepMillis(1);
        }
        ASSERT_GT(marker.calls(), before) << "command " << int(message.command()) << " was not handled";
    }

    // The requests the server received since the last call. A duel request ends the exchange: every
    // request sent before it has reached the server then.
    std::vector<testsupport::LoopbackServer::Frame> receivedFrames() {
        const size_t from = client.skipped().size();
        RequestSender::getInstance().requestDuel(0);
        EXPECT_TRUE(client.awaitFrame(kEndMarker));
        const auto& frames = client.skipped();
        return {frames.begin() + static_cast<std::ptrdiff_t>(from), frames.end()};
    }
    // The payloads of that command among them.
    static std::vector<std::vector<uint8_t>> payloadsOf(
        const std::vector<testsupport::LoopbackServer::Frame>& frames, int8_t command) {
        std::vector<std::vector<uint8_t>> payloads;
        for (const auto& frame : frames)
            if (frame.command == command) payloads.push_back(frame.payload);
        return payloads;
    }
    std::vector<std::vector<uint8_t>> received(int8_t command) {
        return payloadsOf(receivedFrames(), command);
    }

    GameDataState data;
    ServerTalkState talk;
    testsupport::DispatchClient client;
    testsupport::MapRoad road{client};

  private:
    // The time-mark echo, which the road never sends; its handler is replaced by the recorder.
    static constexpr int8_t kMarker = -121;
    static constexpr int8_t kEndMarker = -118;
    testsupport::HandlerSpy marker{kMarker, true};
};

}  // namespace dispatchtest
