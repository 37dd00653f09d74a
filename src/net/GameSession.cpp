/*
 * Runs the client's connection to the game server and brings received messages to the main thread.
 * connect claims the session and starts a thread that dials, writes the opening message, reports
 * success and only then starts the sender and reader threads. Received frames collect in a locked
 * queue, which update empties on the main thread within a time budget. A connection can be ended
 * by the client or by one of its own threads; claimEnd settles which of them goes on to report it.
 * No lock of the session is held while the listener is called or threads are joined.
 */
#include "net/GameSession.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iterator>

#include "net/SessionConnection.h"
#include "net/SessionReader.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Thread.h"

namespace {
constexpr int8_t kOpeningCommand = -27;
constexpr int kWaitStepMs = 5;
}  // namespace

GameSession& GameSession::getInstance() {
    static GameSession instance;
    return instance;
}

GameSession::GameSession() : GameSession(true, true) {}

GameSession::GameSession(bool isMain, bool namedImageLong)
    : isMain_(isMain), namedImageLong_(namedImageLong), sender_(*this) {
    platform::Log::info("init Session_ME");
}

GameSession::~GameSession() {
    close();
    std::vector<std::shared_ptr<SessionConnection>> all;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        // Taken out under the lock but waited for without it, because the finishing threads lock
        // stateMutex_ themselves. The list also holds earlier connections that close no longer
        // reaches.
        all.swap(connections_);
    }
    for (auto& connection : all) {
        while (!connection->isIdle()) platform::Thread::sleepMillis(kWaitStepMs);
        // The connect thread itself starts the sender and reader, so the join waits until the
        // whole connection is idle.
        connection->joinThreads();
    }
}

void GameSession::setHandler(std::shared_ptr<MessageListener> listener) {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    listener_ = std::move(listener);
}

std::shared_ptr<MessageListener> GameSession::listener() {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    // The caller gets its own shared pointer, so a listener replaced by setHandler during a call
    // stays alive until that call returns.
    return listener_;
}

void GameSession::sendMessage(std::shared_ptr<NetMessage> message) {
    if (!message) return;
    if (message->isRefused()) {
        platform::Log::error("message " + std::to_string(message->command) + " dropped: a field was refused");
        return;
    }
    const auto payload = message->getData();
    // A payload of 65535 bytes still goes; one of 65536 is dropped here, before it reaches the
    // queue.
    if (payload && payload->size() > kMaxPayload) {
        platform::Log::error("message " + std::to_string(message->command) + " dropped: payload of " +
                             std::to_string(payload->size()) + " bytes is too long");
        return;
    }
    sender_.add(std::move(message));
}

void GameSession::connect(const std::string& host, int32_t port) {
    // Must come before the lock: it takes stateMutex_ itself, and a std::mutex locked twice by one
    // thread would hang.
    reapConnections();
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (isConnected_ || isConnecting_) return;
    auto connection = std::make_shared<SessionConnection>();
    isConnecting_ = true;
    // Set from the claim on, so isConnected() is already true while dialling; isConnecting_ tells
    // the two stages apart.
    isConnected_ = true;
    isKeyed_ = false;
    if (isMain_) connectionState = -1;
    host_ = host;
    port_ = port;
    current_ = connection;
    connections_.push_back(connection);
    platform::Log::info("connecting...!");
    platform::Log::info("host: " + host);
    platform::Log::info("port: " + std::to_string(port));
    // Started inside the claim: the thread counts as running before any close can see the connection.
    connection->startThread(connection->connectThread, "session-connect",
                            [this, host, port](SessionConnection& c) { runConnect(c, host, port); });
}

void GameSession::runConnect(SessionConnection& connection, const std::string& host, int32_t port) {
    const bool allowed = !isConnectAllowed || isConnectAllowed(host, port);
    if (!allowed || !connection.socket.connect(host, port, kConnectTimeoutMs)) {
        platform::Log::error("connect failed: " + (allowed ? connection.socket.lastError() : "not allowed"));
        if (!connection.claimEnd()) return;  // closed by the client meanwhile
        // Clears the flags before the report, so a listener that connects again from its callback
        // is not turned away by connect.
        closeConnection(connection);
        if (auto l = listener()) l->onConnectionFail(isMain_);
        return;
    }
    connection.connectTime = platform::Clock::counterMillis();
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        // The client may have closed this connection and begun another during the dial; the newer
        // one's flag must not be touched.
        if (current_.get() == &connection) isConnecting_ = false;
    }
    if (connection.isEnded()) return;
    // Written directly rather than queued: the sender thread does not run yet, so this precedes
    // every queued message.
    if (!SessionSender::writeMessage(connection, NetMessage(kOpeningCommand))) {
        platform::Log::error("write failed: " + connection.socket.lastError());
        if (connection.claimEnd()) connectionLost(connection);
        return;
    }
    // A close from now on waits for the report, and a close before it means no report at all.
    const bool reported = connection.reportUnlessEnded([this] {
        if (auto l = listener()) l->onConnectOK(isMain_);
    });
    if (!reported) return;
    // The reader starts after the connect is reported, so a quick loss is always reported after it.
    connection.startThread(connection.senderThread, "session-sender",
                           [this](SessionConnection& c) { sender_.run(c); });
    connection.startThread(connection.readerThread, "session-reader",
                           [this](SessionConnection& c) { SessionReader(*this, c).run(); });
}

void GameSession::keyArrived(SessionConnection& connection) {
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        // A key arriving late on a replaced connection must not mark the new one as keyed.
        if (current_.get() == &connection) isKeyed_ = true;
    }
    sender_.wake();  // messages queued before the key go now
}

void GameSession::connectionLost(SessionConnection& connection) {
    closeConnection(connection);
    // The unsigned 32-bit difference stays right when the counter wraps: opened at 4294967200 and
    // lost at 104 gives 200 ms, a failed connect. Exactly 500 ms still counts as failed, 501 as
    // disconnected.
    const uint32_t open = platform::Clock::counterMillis() - connection.connectTime.load();
    auto l = listener();
    if (!l) return;
    if (open > kConnectFailWindowMs)
        l->onDisconnected(isMain_);
    else
        l->onConnectionFail(isMain_);
}

void GameSession::close() {
    std::shared_ptr<SessionConnection> connection;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        connection = current_;
        if (!connection) {
            isConnected_ = false;
            isConnecting_ = false;
            if (isMain_) connectionState = 0;
        }
    }
    if (connection) {
        // Claiming the end first keeps the connection's threads from reporting the shutdown as a
        // loss, so a close by the client does not by itself call the listener.
        connection->claimEnd();
        closeConnection(*connection);
    }
    reapConnections();
}

void GameSession::closeConnection(SessionConnection& connection) {
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        if (current_.get() == &connection) {
            // connections_ still owns the object, which its threads use by plain reference until
            // they finish.
            current_.reset();
            isConnected_ = false;
            isConnecting_ = false;
            if (isMain_) connectionState = 0;
        }
    }
    // Wakes a blocked read and ends a pending connect; the descriptor goes once the threads are done.
    connection.socket.shutdown();
    sender_.wake();
}

void GameSession::reapConnections() {
    std::vector<std::shared_ptr<SessionConnection>> finished;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        std::erase_if(connections_, [&](const std::shared_ptr<SessionConnection>& c) {
            // Skips connections whose threads still run; a later connect, close or the destructor
            // collects them. A listener calling connect from one of those threads therefore does
            // not join itself.
            if (c == current_ || !c->isEnded() || !c->isIdle()) return false;
            finished.push_back(c);
            return true;
        });
    }
    for (auto& c : finished) c->joinThreads();
}

void GameSession::deliver(std::vector<ReceivedFrame>& batch) {
    // On the main thread the frames skip the queue, and with it the hold and the time budget.
    // Without a listener the messages are dropped, but the slabs still go back.
    if (platform::Thread::isMain()) {
        if (auto l = listener()) {
            for (auto& frame : batch) handOut(*l, frame);
        } else {
            for (auto& frame : batch)
                if (frame.endedSlab) giveSlab(frame.endedSlab);
        }
    } else {
        std::lock_guard<std::mutex> lock(receivedMutex_);
        receivedQueue_.insert(receivedQueue_.end(), std::make_move_iterator(batch.begin()),
                              std::make_move_iterator(batch.end()));
    }
    batch.clear();
}

ReceivedSlab* GameSession::takeSlab() {
    std::lock_guard<std::mutex> lock(slabsMutex_);
    if (!freeSlabs_.empty()) {
        ReceivedSlab* slab = freeSlabs_.back();
        freeSlabs_.pop_back();
        return slab;
    }
    slabs_.push_back(std::make_unique<ReceivedSlab>());
    return slabs_.back().get();
}

void GameSession::giveSlab(ReceivedSlab* slab) {
    // Cleared before it enters the free list, where another thread may take it at once.
    slab->clear();
    std::lock_guard<std::mutex> lock(slabsMutex_);
    // With 12 slabs out and all given back, the first 8 are kept and the last 4 are freed.
    if (freeSlabs_.size() < kKeptSlabs) {
        freeSlabs_.push_back(slab);
        return;
    }
    // A backlog's slabs go once it has drained.
    std::erase_if(slabs_, [slab](const std::unique_ptr<ReceivedSlab>& s) { return s.get() == slab; });
}

size_t GameSession::slabCount() {
    std::lock_guard<std::mutex> lock(slabsMutex_);
    return slabs_.size();
}

void GameSession::handOut(MessageListener& listener, ReceivedFrame& frame) {
    // A frame with endedSlab set carries no message. It comes behind the messages decoded into
    // that slab, so none of them still needs the memory.
    if (frame.endedSlab) {
        giveSlab(frame.endedSlab);
        return;
    }
    const std::shared_ptr<NetMessage> message = frame.take();
    if (!message) return;
    // A handler that throws a standard exception costs only its own message; the frames behind it
    // are still handed out.
    try {
        listener.onMessage(message);
    } catch (const std::exception& e) {
        platform::Log::error(std::string("message ") + std::to_string(message->command) + " failed: " + e.what());
    }
}

size_t GameSession::receivedCount() {
    const auto isMessage = [](const ReceivedFrame& frame) { return !frame.endedSlab; };
    std::lock_guard<std::mutex> lock(receivedMutex_);
    // Frames already swapped into handing_ count only from handingAt_ on: with 10 taken and 4
    // handed out, the last 6 are looked at.
    return static_cast<size_t>(std::count_if(receivedQueue_.begin(), receivedQueue_.end(), isMessage) +
                               std::count_if(handing_.begin() + static_cast<std::ptrdiff_t>(handingAt_),
                                             handing_.end(), isMessage));
}

void GameSession::update(std::chrono::steady_clock::duration& budget) {
    auto l = listener();
    if (!l) return;
    // Real time, not the game's clock (which tests fake): the budget bounds the work of one tick.
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + budget;
    struct Spend {
        std::chrono::steady_clock::duration& budget;
        std::chrono::steady_clock::time_point start;
        // Runs on every return below. A handler is not interrupted, so one of 30 ms against a
        // budget of 8 ms leaves about -22 ms.
        ~Spend() { budget -= std::chrono::steady_clock::now() - start; }
    } spend{budget, start};
    for (;;) {
        // Read again before each frame, because a handler may set the hold; the remaining frames
        // then stay in handing_ for a later tick.
        if (isQueueOnHold) return;
        // Refilled only once used up, which keeps older frames ahead of newer ones. The lock ends
        // with this block, so the reader can queue more while handlers run.
        if (handingAt_ == handing_.size()) {
            handing_.clear();
            handingAt_ = 0;
            // Everything received so far, under one lock; the reader goes on filling an empty queue.
            std::lock_guard<std::mutex> lock(receivedMutex_);
            if (receivedQueue_.empty()) return;
            handing_.swap(receivedQueue_);
        }
        // A slab's end costs nothing and never waits for the next tick: a slab goes back as soon as
        // its last message is handed out.
        if (!handing_[handingAt_].endedSlab && std::chrono::steady_clock::now() >= deadline) return;
        // The index moves on before the handler runs, so receivedCount called from a handler no
        // longer includes the current message.
        handOut(*l, handing_[handingAt_++]);
    }
}
