#pragma once
#include <cstdint>

class DrawContext;

// The companion that carries the captcha picture and follows my character during a check. Stub: the
// play screen loads its picture with its own HUD pictures; the captcha work completes it.
class CaptchaBox {
  public:
    static void loadImage() {}
    // Stub of the captcha companion's work: the captcha picture near the point (x, y) of the world.
    static void paint(DrawContext& g, int32_t x, int32_t y) { (void)g, (void)x, (void)y; }
    // The companion holds still.
    static inline bool hold = false;
    // The check has ended.
    static inline bool finished = false;
};
