#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "support/HeadlessHost.h"
#include "support/LoopbackServer.h"
#include "support/MessageBuilder.h"
#include "support/TempFolder.h"

namespace testsupport {

// A started headless client on temporary folders whose server list names a loopback game server.
// Direct-delivery tests use it as it is (the splash screen has not chosen a server yet); connect()
// lets the client's own start-up connect its main session to the server, so messages and answers go
// over the wire.
class DispatchClient {
  public:
    explicit DispatchClient(int width = 800, int height = 480);
    ~DispatchClient();
    DispatchClient(const DispatchClient&) = delete;
    DispatchClient& operator=(const DispatchClient&) = delete;

    HeadlessHost& host() { return host_; }
    LoopbackServer& server() { return server_; }

    // Runs the splash screen until the main session is connected and keyed; the client information
    // the client then sends is read off. Whether it all happened in time.
    bool connect();
    // The server sends the message to the client.
    void send(const MessageBuilder& message);
    // Runs the client (ticks and repaints, which drain the session) until the server receives a frame
    // of the command; frames of other commands on the way are kept in skipped().
    std::optional<LoopbackServer::Frame> awaitFrame(int8_t command, int timeoutMs = LoopbackServer::kWaitMs);
    const std::vector<LoopbackServer::Frame>& skipped() const { return skipped_; }

    // Forgets what the dispatcher and its handlers keep between messages.
    static void resetDispatchState();

  private:
    TempAppFolders folders_;
    LoopbackServer server_;
    HeadlessHost host_;
    std::vector<LoopbackServer::Frame> skipped_;
};

}  // namespace testsupport
