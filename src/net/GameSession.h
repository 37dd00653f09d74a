#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/ISession.h"
#include "net/MessageListener.h"
#include "net/ReceivedSlab.h"
#include "net/SessionSender.h"

class SessionConnection;

// The client's TCP session with the game server: a send queue written out by a sender thread, a reader
// thread framing the incoming stream, the stream key, and the queue through which received messages
// reach the main thread. Each connect makes a new SessionConnection; the queues and the listener live
// for the whole run.
class GameSession : public ISession {
  public:
    static constexpr int kConnectTimeoutMs = 10000;
    // A connection lost within this many milliseconds of opening counts as a failed connect.
    static constexpr uint32_t kConnectFailWindowMs = 500;
    static constexpr size_t kMaxPayload = 65535;

    // The main session's state as the server screen shows it (-1 connecting, 0 closed, 2 connected): the
    // storage behind ServerSelectScreen::connectionState. Written on the session's threads. Starts as
    // connecting: the first connect follows at once.
    static inline std::atomic<int32_t> connectionState{-1};
    // While set, update hands no message on: the storage behind MessageDispatcher::isQueueOnHold.
    static inline std::atomic<bool> isQueueOnHold{false};

    // When set and it answers false, a connect fails at once without touching the network (the fuzz
    // targets set it, so that no server-sent host is ever dialled).
    static inline std::function<bool(const std::string& host, int32_t port)> isConnectAllowed;

    // The one main session.
    static GameSession& getInstance();

    GameSession();
    ~GameSession() override;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Queues the message for the sender thread; refused or over-long messages are dropped with a log line.
    void sendMessage(std::shared_ptr<NetMessage> message) override;
    void close();
    bool isConnected() const { return isConnected_.load(); }
    bool isConnecting() const { return isConnecting_.load(); }
    bool isKeyed() const { return isKeyed_.load(); }
    void setHandler(std::shared_ptr<MessageListener> listener);
    // Starts a connection unless one is open or opening.
    void connect(const std::string& host, int32_t port);
    // Hands the received messages to the listener, in order, unless the dispatcher holds them (main thread).
    // Stops when the budget is spent, so that a backlog cannot freeze the window; the rest waits. The time
    // taken is subtracted from the budget.
    void update(std::chrono::steady_clock::duration& budget);
    // The same with a tick's budget of its own.
    void update() {
        auto budget = kHandOutBudget;
        update(budget);
    }
    // A tick hands out messages for about this long.
    static constexpr std::chrono::steady_clock::duration kHandOutBudget = std::chrono::milliseconds(8);
    // Received messages not handed out yet (main thread).
    size_t receivedCount();
    void clearSendQueue() { sender_.clear(); }

    bool isMain() const { return isMain_.load(); }
    void setMain(bool isMain) { isMain_ = isMain; }
    bool readsNamedImageLong() const { return namedImageLong_; }

    // Called by the connection's threads. A burst comes as one batch, queued under one lock; the batch
    // is left empty.
    void deliver(std::vector<ReceivedFrame>& batch);
    // A slab for a reader to decode small frames into; the main thread gives it back at its end.
    ReceivedSlab* takeSlab();
    void giveSlab(ReceivedSlab* slab);
    // The slabs the session holds, in use or kept: once a backlog has drained, at most kKeptSlabs.
    size_t slabCount();
    static constexpr size_t kKeptSlabs = 8;
    void keyArrived(SessionConnection& connection);
    // Closes the lost connection, then reports it by the 500 ms rule.
    void connectionLost(SessionConnection& connection);

  protected:
    GameSession(bool isMain, bool namedImageLong);

  private:
    std::shared_ptr<MessageListener> listener();
    // Hands one received frame to the listener, or gives its ended slab back.
    void handOut(MessageListener& listener, ReceivedFrame& frame);
    void runConnect(SessionConnection& connection, const std::string& host, int32_t port);
    // Ends the connection: shut its socket down and, when it is the current one, clear the flags.
    void closeConnection(SessionConnection& connection);
    // Joins and drops ended connections whose threads have finished.
    void reapConnections();

    std::atomic<bool> isMain_;
    const bool namedImageLong_;
    std::atomic<bool> isConnected_{false};
    std::atomic<bool> isConnecting_{false};
    std::atomic<bool> isKeyed_{false};

    std::mutex listenerMutex_;
    std::shared_ptr<MessageListener> listener_;

    SessionSender sender_;
    // Every slab of the session, freed only when more than kKeptSlabs wait or with the session, so a
    // frame waiting in the queue never outlives its slab. Those not in use wait in freeSlabs_.
    std::mutex slabsMutex_;
    std::vector<std::unique_ptr<ReceivedSlab>> slabs_;
    std::vector<ReceivedSlab*> freeSlabs_;

    std::mutex receivedMutex_;
    std::vector<ReceivedFrame> receivedQueue_;
    // Main thread only: the received queue's frames taken in one go, handed out from here in order
    // from handingAt_. The two vectors swap and keep their room, so the queue allocates nothing.
    std::vector<ReceivedFrame> handing_;
    size_t handingAt_ = 0;

    // Guards the connection bookkeeping below and the claim of a new connection.
    std::mutex stateMutex_;
    std::string host_;
    int32_t port_ = 0;
    std::shared_ptr<SessionConnection> current_;
    std::vector<std::shared_ptr<SessionConnection>> connections_;
};
