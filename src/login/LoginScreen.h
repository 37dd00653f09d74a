#pragma once
#include <string>

#include "app/ScreenBase.h"

// The login screen. Stub: the members the canvas uses; its own work completes it.
class LoginScreen : public ScreenBase {
  public:
    static inline bool isWaiting = false;
    // The chosen server's display name.
    static inline std::string serverName;
    // Stub: the login request comes with the login work.
    void doLogin() {}
};
