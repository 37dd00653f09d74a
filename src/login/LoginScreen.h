#pragma once

// The login screen. Stub: the waiting flag the canvas tests; its own work completes it.
class LoginScreen {
  public:
    static inline bool isWaiting = false;
};
