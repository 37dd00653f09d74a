#pragma once
#include <cstdint>

// The wait notice. Stub: what the shell's widgets use; its own work completes it.
class WaitInfo {
  public:
    static inline bool isWaiting = false;
    static inline int32_t waitTicks = 0;
    // Shows the notice for 1000 ticks.
    static void showWait() {
        waitTicks = 1000;
        isWaiting = true;
    }
};
