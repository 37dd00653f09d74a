#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "app/ScreenBase.h"

class InfoBar;

// The play screen. Stub: what Main's set-up and the shell's widgets use; its own work completes it.
class GameScreen : public ScreenBase {
  public:
    static std::shared_ptr<GameScreen> getInstance();
    static void loadHudPictures();

    static inline int32_t cmx = 0, cmy = 0, camMaxX = 0;
    static inline int32_t tapMoveCount = 0;
    static inline bool hideHud = false;
    static inline bool isOverlay = false;
    static inline std::shared_ptr<InfoBar> infoBar;

    // Move requests sent since the timing started; the move request adds to it from any thread.
    static inline std::atomic<int32_t> timingState{0};
    // The MP bar holds still for 20 ticks after flying costs mana.
    static inline std::atomic<bool> mpBarHold{false};
    static inline std::atomic<int32_t> mpBarHoldTicks{0};

  private:
    static inline std::shared_ptr<GameScreen> instance;
};
