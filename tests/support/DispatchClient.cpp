#include "support/DispatchClient.h"

#include <chrono>
#include <string>

#include "app/SplashScreen.h"
#include "foundation/RecordStore.h"
#include "login/ServerSelectScreen.h"
#include "platform/Thread.h"

namespace testsupport {
namespace {
constexpr int kPollMs = 2;
}

DispatchClient::DispatchClient(int width, int height) : host_(width, height) {
    // The start-up reads the built-in list from the "ServerAdd" record.
    RecordStore::saveString("ServerAdd", "Local:127.0.0.1:" + std::to_string(server_.port()) + ":1,1,0");
    host_.warmUp();
}

bool DispatchClient::connect() {
    // The splash screen chooses the server and connects after its logo ticks.
    while (SplashScreen::frameCounter <= SplashScreen::logoTicks) host_.tick();
    if (!server_.waitForClient() || !server_.expectOpening()) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LoopbackServer::kWaitMs);
    while (ServerSelectScreen::connectionState != 2) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        host_.tick();
        platform::Thread::sleepMillis(kPollMs);
    }
    server_.sendKey({0x21, 0x43, 0x65});
    return awaitFrame(-29).has_value();
}

void DispatchClient::send(const MessageBuilder& message) {
    const auto payload = message.payload();
    server_.sendFrame(message.command(), std::vector<uint8_t>(payload.begin(), payload.end()));
}

std::optional<LoopbackServer::Frame> DispatchClient::awaitFrame(int8_t command, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        host_.tick();
        host_.repaint();
        auto frame = server_.readFrame(kPollMs);
        if (!frame) continue;
        if (frame->command == command) return frame;
        skipped_.push_back(*frame);
    }
    return std::nullopt;
}

}  // namespace testsupport
