#pragma once
#include <atomic>
#include <cstdint>

// The server selection screen. Only the connection indicator exists yet; the login work completes the
// screen. The main session writes the indicator from its own threads, hence atomic.
class ServerSelectScreen {
  public:
    // -1 connecting (drawn blinking), 0 closed, 2 connected.
    static inline std::atomic<int32_t> connectionState{0};
};
