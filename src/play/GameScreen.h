#pragma once
#include <atomic>
#include <cstdint>

// The play screen. Stub: what Main's set-up uses; its own work completes it.
class GameScreen {
  public:
    static void loadHudPictures();

    // Move requests sent since the timing started; the move request adds to it from any thread.
    static inline std::atomic<int32_t> timingState{0};
    // The MP bar holds still for 20 ticks after flying costs mana.
    static inline std::atomic<bool> mpBarHold{false};
    static inline std::atomic<int32_t> mpBarHoldTicks{0};
};
