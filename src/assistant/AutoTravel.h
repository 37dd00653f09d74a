#pragma once
#include <atomic>

// Travel across maps. Stub: what Main's tick uses; its own work completes it.
class AutoTravel {
  public:
    // Set and cleared from assistant threads too.
    static inline std::atomic<bool> isTravelling{false};
    static void tick() {}
};
