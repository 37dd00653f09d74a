#pragma once

// The companion that follows my character during a captcha check. Stub: the two switches the server
// sets; its own work moves and paints it.
class CaptchaBox {
  public:
    // The companion holds still.
    static inline bool hold = false;
    // The check has ended.
    static inline bool finished = false;
};
