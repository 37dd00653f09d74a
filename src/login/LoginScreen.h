#pragma once
#include <cstdint>

#include "foundation/Picture.h"

// The login screen. Stub: the waiting flag, logo and countdown the canvas's wait overlay uses; its own
// work completes it.
class LoginScreen {
  public:
    static inline bool isWaiting = false;
    static inline PicturePtr logo;
    // Seconds until the next login try; shown after the wait text while positive.
    static inline int16_t reloginSeconds = 0;
};
