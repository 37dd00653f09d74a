#pragma once

// The companion that carries the captcha picture. Stub: the play screen loads its picture with its
// own HUD pictures; the captcha work completes it.
class CaptchaBox {
  public:
    static void loadImage() {}
};
