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
    static inline bool isRelogin = false;
    // Set when the server accepts a login; each mark is cleared once its group of game data is current.
    static inline bool loginDataPending = false;
    static inline bool gameDataCheckPending = false, mapDataCheckPending = false,
                       skillDataCheckPending = false, itemDataCheckPending = false;
    // The last login was a guest login; decides which stored account is forgotten.
    bool guestLogin = false;
    // Stub: remembering the account comes with the login work.
    void savePassword() {}
    // Stub: the login request comes with the login work.
    void doLogin() {}
};
