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
    // Stub: the login request comes with the login work.
    void doLogin() {}
};
