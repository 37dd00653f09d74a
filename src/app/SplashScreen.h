#pragma once
#include "app/ScreenBase.h"

// The first screen. Stub: until its own work lands it clears the screen to one colour, so a
// window shows frames.
class SplashScreen : public ScreenBase {
  public:
    static constexpr int32_t backgroundColor = 0x282848;
    static void loadLogo() {}
    static void resetFrameCounter() {}
    void paint(DrawContext& g) override;
};
