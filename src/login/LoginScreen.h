#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/ActionListener.h"
#include "app/ScreenBase.h"
#include "foundation/Picture.h"

class ScreenListener;
class TextField;

// The account screen and the login sequence: the stored account, or the stored guest account of the
// selected server, logs in; in register mode a guest turns its account into a real one.
class LoginScreen : public ScreenBase, public ActionListener {
  public:
    // While set the canvas shows its wait overlay.
    static inline bool isWaiting = false;
    static inline bool isRelogin = false;
    static inline PicturePtr logo;
    // Seconds until the next login try; shown after the wait text while positive.
    static inline int16_t reloginSeconds = 0;
    // Milliseconds of the countdown's last decrement and of its start.
    static inline int64_t reloginLastTick = 0, reloginStart = 0;
    // The chosen server's display name.
    static inline std::string serverName;
    // Set when the server accepts a login; each mark is cleared once its group of game data is current.
    static inline bool loginDataPending = false;
    static inline bool gameDataCheckPending = false, mapDataCheckPending = false,
                       skillDataCheckPending = false, itemDataCheckPending = false;

    std::unique_ptr<TextField> accountField, passwordField;
    // 0 account field, 1 password field.
    int32_t focusIndex = 0;
    bool rememberPassword = true;
    bool registerMode = false;
    // The last login was a guest login; decides the login type and which stored account is forgotten.
    bool guestLogin = false;
    CommandPtr okCommand, forgetCommand, registerCommand, cancelCommand, hotlineCommand;

    LoginScreen();
    ~LoginScreen() override;

    // The scrolling map behind the start screens: a background chosen by the clock, the camera at its start.
    static void setUpBackgroundMap();
    // Runs the map's effects and scrolls the camera one step.
    static void updateBackgroundMap();

    void doLogin();
    // The server accepted the login: remembers the account, or forgets it when the remember flag is off.
    void savePassword();
    void enterRegisterMode();
    void openGuestPrompt();

    void update() override;
    void keyPress(int32_t keyCode) override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void switchToMe() override;
    void perform(int32_t action, std::shared_ptr<void> p) override;

  private:
    void placeFields();
    void paintLabels(DrawContext& g) const;
    void setHints();
    void setSoftKeys();
    void focusField(int32_t index);
    void updateRelogin();
    void checkRegistration();
    void sendRegistration();
    void cancelRegistration();
    void storeTypedAccount();
    bool isGuestOutsideRegisterMode() const { return guestLogin && !registerMode; }
    std::shared_ptr<ScreenListener> listener;
};
