#pragma once
#include <cstdint>
#include <string>

#include "app/ScreenBase.h"
#include "foundation/Picture.h"

// The login screen. Stub: the members the canvas and its wait overlay use; its own work completes it.
class LoginScreen : public ScreenBase {
  public:
    static inline bool isWaiting = false;
    static inline PicturePtr logo;
    // Seconds until the next login try; shown after the wait text while positive.
    static inline int16_t reloginSeconds = 0;
    // The chosen server's display name.
    static inline std::string serverName;
    // The re-login countdown's stamps (ms): its last step and its start.
    static inline int64_t reloginLastTick = 0, reloginStart = 0;
    // Set while the session logs in with a guest account that the server made.
    bool guestLogin = false;
    // Stub: the login request comes with the login work.
    void doLogin() {}
};
