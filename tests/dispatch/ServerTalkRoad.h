#pragma once
#include <gtest/gtest.h>

#include <chrono>

#include "dispatch/GameDataState.h"
#include "dispatch/ServerTalkState.h"
#include "platform/Thread.h"
#include "support/HandlerSpy.h"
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

    GameDataState data;
    ServerTalkState talk;
    testsupport::DispatchClient client;
    testsupport::MapRoad road{client};

  private:
    // The time-mark echo, which the road never sends; its handler is replaced by the recorder.
    static constexpr int8_t kMarker = -121;
    testsupport::HandlerSpy marker{kMarker, true};
};

}  // namespace dispatchtest
