#pragma once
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

  private:
    static inline std::shared_ptr<GameScreen> instance;
};
