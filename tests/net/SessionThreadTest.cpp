/*
 * Closes a game session at awkward moments, from other threads or in the middle of a name lookup,
 * and checks that it stays usable and that an abandoned connect reports nothing. HeldLookup makes
 * the awkward moment repeatable: it parks the lookup, the test closes or times out meanwhile, and
 * the end of the scope lets the lookup go on. The tests then connect anew and judge by what the
 * loopback server received and which events arrived. The lookup hook is static, as are the host,
 * port and event callback used by the last test.
 */
#include <gtest/gtest.h>

#include <netdb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "login/ServerSelectScreen.h"
#include "net/GameSession.h"
#include "net/MessageListener.h"
#include "platform/TcpSocket.h"
#include "platform/Thread.h"
#include "support/HeadlessHost.h"
#include "support/LoopbackServer.h"
#include "support/Waiting.h"

using testsupport::LoopbackServer;

namespace {
// Counts the connection events a session reports.
class CountingListener : public MessageListener {
  public:
    void onMessage(const std::shared_ptr<NetMessage>&) override {}
    void onConnectionFail(bool) override { ++events; }
    void onDisconnected(bool) override { ++events; }
    // Raises both counters, so a lone successful connect leaves 1 and 1, and a failure or
    // disconnect shows as events running ahead of connected.
    void onConnectOK(bool) override { ++connected, ++events; }
    std::atomic<int> events{0};
    std::atomic<int> connected{0};
};

// A name lookup that hangs until released (at most ten seconds), then answers as the system does. Its state is
// shared with the lookups, which may still be running once the test has moved on.
class HeldLookup {
  public:
    HeldLookup() {
        // The lambda holds its own copy of the shared pointer, not this, so a lookup that outlasts
        // the HeldLookup still has a valid mutex and condition variable.
        platform::TcpSocket::setLookup([state = state_](const char* host, const char* service,
                                                        const addrinfo* hints, addrinfo** out) {
            {
                std::unique_lock<std::mutex> lock(state->mutex);
                ++state->started;
                state->changed.notify_all();
                // Returns at once when already released. The result is ignored, so after ten
                // seconds the lookup goes on just as if it had been released.
                state->changed.wait_for(lock, std::chrono::seconds(10), [&] { return state->released; });
            }
            return ::getaddrinfo(host, service, hints, out);
        });
    }
    ~HeldLookup() {
        release();
        platform::TcpSocket::setLookup(nullptr);
    }
    // True as well when a lookup started before this call. The count is never reset, so a second
    // lookup can't be told from the first.
    bool waitStarted() {
        std::unique_lock<std::mutex> lock(state_->mutex);
        return state_->changed.wait_for(lock, std::chrono::seconds(30), [&] { return state_->started > 0; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }

  private:
    // The mutex guards both values. One condition variable serves both directions, the test
    // waiting for started and the lookups for released, hence notify_all.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int started = 0;
        bool released = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
}  // namespace

TEST(SessionThreads, ConnectAndCloseOnTwoThreadsLeaveTheSessionUsable) {
    LoopbackServer server;
    auto listener = std::make_shared<CountingListener>();
    GameSession session;
    session.setHandler(listener);
    std::atomic<bool> stop{false};
    std::atomic<bool> connectorDone{false};
    // Takes every client in, so the connects complete at every stage of their way.
    std::thread acceptor([&] {
        while (!stop) server.waitForClient(20);
    });
    std::thread connector = platform::Thread::start("Connector", [&] {
        for (int round = 0; round < 300; ++round) {
            session.connect("127.0.0.1", server.port());
            // Yields in rounds 0, 3, 6 and so on, 100 of the 300, to vary how far a connect gets
            // before its close.
            if (round % 3 == 0) std::this_thread::yield();
            session.close();
        }
        connectorDone = true;
    });
    std::thread closer = platform::Thread::start("Closer", [&] {
        while (!connectorDone) {
            session.close();
            std::this_thread::yield();
        }
    });
    // The connector is joined first because its flag ends the closer's loop. The acceptor stops
    // last, so clients are taken in until both are done.
    connector.join();
    closer.join();
    session.close();
    stop = true;
    acceptor.join();
    EXPECT_FALSE(session.isConnected());
    EXPECT_FALSE(session.isConnecting());

    // A new server, so that the client it sees can only come from this connect.
    LoopbackServer fresh;
    session.connect("127.0.0.1", fresh.port());
    ASSERT_TRUE(fresh.waitForClient());
    EXPECT_TRUE(fresh.expectOpening());
}

TEST(SessionThreads, CloseDuringTheLookupAbandonsItAndTheNextConnectRuns) {
    LoopbackServer server;
    auto listener = std::make_shared<CountingListener>();
    GameSession session;
    session.setHandler(listener);
    {
        HeldLookup lookup;
        session.connect("127.0.0.1", server.port());
        ASSERT_TRUE(lookup.waitStarted());
        session.close();
        EXPECT_FALSE(session.isConnected());
        // The next connect is taken while the first lookup still hangs.
        session.connect("127.0.0.1", server.port());
        EXPECT_TRUE(session.isConnecting());
        session.close();
    }
    session.connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForClient());
    ASSERT_TRUE(server.expectOpening());
    EXPECT_TRUE(testsupport::waitUntil([&] { return listener->connected == 1; }, nullptr));
    // The one event is the connectOK just waited for; a report from either closed connect would
    // make it 2 or more.
    EXPECT_EQ(listener->events, 1) << "the closed connects reported something";
}

TEST(SessionThreads, LookupCountsAgainstTheConnectTimeOut) {
    HeldLookup lookup;
    platform::TcpSocket socket;
    // The lookup is held far longer than the time-out of 50, and the text check tells a time-out
    // from other failures.
    EXPECT_FALSE(socket.connect("127.0.0.1", 9, 50));
    EXPECT_NE(socket.lastError().find("timed out"), std::string::npos) << socket.lastError();
}

TEST(SessionThreads, CloseBeforeTheConnectCompletesSendsNoClientInformation) {
    LoopbackServer server;
    testsupport::HeadlessHost host;
    ServerSelectScreen::builtInList = "";
    host.warmUp();
    std::vector<std::string> events;
    MainCanvas::onConnectionEvent = [&](const std::string& event, bool) { events.push_back(event); };
    GameApp::host = "127.0.0.1";
    GameApp::port = server.port();
    {
        HeldLookup lookup;
        MainCanvas::connect();
        ASSERT_TRUE(lookup.waitStarted());
        GameSession::getInstance().close();
    }
    // The ticks give a stray event of the closed connect the chance to reach the callback before
    // the check.
    host.tick(5);
    EXPECT_TRUE(events.empty());

    MainCanvas::connect();
    ASSERT_TRUE(server.waitForClient());
    ASSERT_TRUE(server.expectOpening());
    server.sendKey({0x13, 0x37});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !events.empty(); }, [&] { host.tick(); }));
    EXPECT_EQ(events, std::vector<std::string>{"connectOK"});
    // The client information goes out once, for the connection that was made.
    int clientInfos = 0;
    while (auto frame = server.readFrame(300)) clientInfos += frame->command == -29;
    EXPECT_EQ(clientInfos, 1);
}
