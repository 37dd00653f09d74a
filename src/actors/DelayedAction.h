#pragma once
#include <cstdint>

// A one-shot play-screen action run once its time has passed. Nothing arms it yet.
class DelayedAction {
  public:
    static inline int32_t action = 0;
    static inline int64_t dueTime = 0;
    static inline bool armed = false;

    // Every tick from the canvas.
    static void update();
};
