#pragma once
#include <atomic>
#include <cstdint>

#include "app/ScreenBase.h"

// The server selection screen. Stub: the connection indicator, the waiting flags and the layout step
// the canvas uses; the login work completes the screen. The main session writes the indicator from its
// own threads, hence atomic.
class ServerSelectScreen : public ScreenBase {
  public:
    // -1 connecting (drawn blinking), 0 closed, 2 connected.
    static inline std::atomic<int32_t> connectionState{0};
    // While either is set the canvas paints its wait overlay.
    static inline bool isWaiting = false;
    static inline bool downloading = false;
    // Lays the start menu out.
    void layout() {}
};
