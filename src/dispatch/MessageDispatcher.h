#pragma once
#include <atomic>
#include <memory>

#include "net/MessageListener.h"

// Routes incoming messages and records connection events. The events are raised on session threads and
// polled and cleared by the canvas on the main thread. Each session keeps its own events, so that a
// main-session connect and a second-session failure in one tick are both seen for what they are.
class MessageDispatcher : public MessageListener {
  public:
    // The events one session has reported since the last take.
    struct ConnectionEvents {
        bool connectOK = false;
        bool disconnected = false;
        bool connectFail = false;
    };

    static std::shared_ptr<MessageDispatcher> getInstance();

    // Handles one received message on the main thread; message handlers are added by the dispatch work.
    void onMessage(const std::shared_ptr<NetMessage>& message) override;
    void onConnectionFail(bool isMain) override;
    void onDisconnected(bool isMain) override;
    void onConnectOK(bool isMain) override;

    // Returns and clears the pending events of one session; the canvas handles them in the order
    // connected, disconnected, failed.
    static ConnectionEvents takeConnectionEvents(bool isMain);

    // Raised when any session has the event pending (kept in step by takeConnectionEvents).
    static inline std::atomic<bool> isConnectOKPending{false};
    static inline std::atomic<bool> isConnectFailPending{false};
    static inline std::atomic<bool> isDisconnectedPending{false};
    // The isMain argument of the last connection event.
    static inline std::atomic<bool> isMainSession{true};
    // While set, neither session hands out received messages.
    static inline std::atomic<bool> isQueueOnHold{false};
    // While the server sends data files; the dispatch work sets it.
    static inline std::atomic<bool> isLoadingResources{false};

  private:
    struct PendingEvents {
        std::atomic<bool> connectOK{false};
        std::atomic<bool> disconnected{false};
        std::atomic<bool> connectFail{false};
    };
    static PendingEvents& pending(bool isMain);

    static PendingEvents mainPending_;
    static PendingEvents secondPending_;
};
