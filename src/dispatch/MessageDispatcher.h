#pragma once
#include <atomic>

// Routes incoming messages. Only the connection-event flags exist yet; the sessions work completes the
// dispatcher. The flags are raised on session threads and polled and cleared by the canvas on the main
// thread.
class MessageDispatcher {
  public:
    static inline std::atomic<bool> isConnectOKPending{false};
    static inline std::atomic<bool> isConnectFailPending{false};
    static inline std::atomic<bool> isDisconnectedPending{false};
};
