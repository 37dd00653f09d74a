#pragma once

// The companion that carries the captcha picture and follows my character during a check. Stub: the
// play screen loads its picture with its own HUD pictures; the captcha work completes it.
class CaptchaBox {
  public:
    static void loadImage() {}
    // The companion holds still.
    static inline bool hold = false;
    // The check has ended.
    static inline bool finished = false;
};
