/*
 * Runs a headless client against a loopback server and drives it by hand, ticking the client and
 * reading the server's frames in turn. A test that needs the wire calls connect() first, then
 * send() and awaitFrame().
 */
#include "support/DispatchClient.h"

#include <chrono>
#include <string>

#include "dispatch/MessageDispatcher.h"
#include "foundation/RecordStore.h"
#include "login/ServerSelectScreen.h"
#include "login/SplashScreen.h"
#include "net/GameSession.h"
#include "net/ImageSourceList.h"
#include "net/SessionReader.h"
#include "platform/Thread.h"
#include "support/ServerNoticeState.h"

namespace testsupport {
namespace {
constexpr int kPollMs = 2;
// Far more ticks than the splash screen needs before it connects.
constexpr int kSplashTickLimit = 1000;
}

DispatchClient::DispatchClient(int width, int height) : host_(width, height) {
    resetDispatchState();
    // The start-up reads the built-in list from the "ServerAdd" record.
    RecordStore::saveString("ServerAdd", "Local:127.0.0.1:" + std::to_string(server_.port()) + ":1,1,0");
    // Has to follow the saved record, since start-up takes the server's port from it.
    host_.warmUp();
}

DispatchClient::~DispatchClient() {
    // The members go afterwards in reverse order, the host before the server and the folders.
    resetDispatchState();
}

void DispatchClient::resetDispatchState() {
    MessageDispatcher::isQueueOnHold = false;
    MessageDispatcher::mobTemplateImages.clear();
    MessageDispatcher::getInstance()->pendingMapMessage.reset();
    ImageSourceList::serverList.clear();
    ImageSourceList::storedList.clear();
    resetServerNoticeState();
}

bool DispatchClient::connect() {
    // The splash screen chooses the server and connects after its logo ticks.
    for (int i = 0; i <= kSplashTickLimit && SplashScreen::frameCounter <= SplashScreen::logoTicks; ++i) host_.tick();
    if (!server_.waitForClient() || !server_.expectOpening()) return false;
    // Counted from here, after the opening has arrived, so connect() as a whole can take longer
    // than kWaitMs.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(LoopbackServer::kWaitMs);
    while (ServerSelectScreen::connectionState != 2) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        host_.tick();
        platform::Thread::sleepMillis(kPollMs);
    }
    server_.sendKey({0x21, 0x43, 0x65});
    // Takes this frame off the wire so that it does not turn up in a test's own waits.
    return awaitFrame(-29).has_value();
}

void DispatchClient::send(const MessageBuilder& message) {
    const auto payload = message.payload();
    // Asks the client's own rule for the length form; with the wrong width its reader would
    // mistake payload bytes for length bytes.
    const bool longForm =
        SessionReader::isLongLength(message.command(), GameSession::getInstance().readsNamedImageLong());
    server_.sendFrame(message.command(), std::vector<uint8_t>(payload.begin(), payload.end()), longForm);
}

std::optional<LoopbackServer::Frame> DispatchClient::awaitFrame(int8_t command, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        host_.tick();
        host_.repaint();
        auto frame = server_.readFrame(kPollMs);
        if (!frame) continue;
        if (frame->command == command) return frame;
        // Set aside but not searched again: a later wait for this command needs a new frame.
        skipped_.push_back(*frame);
    }
    return std::nullopt;
}

}  // namespace testsupport
