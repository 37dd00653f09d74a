#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ActionListener.h"
#include "app/ChatListener.h"
#include "app/ScreenBase.h"
#include "assistant/InfoBar.h"
#include "foundation/Picture.h"

class ConfirmDialog;

// The play screen. Stub: what Main's set-up, the skin, the fly-text painter and the shell use; its own
// work completes it.
class GameScreen : public ScreenBase, public ActionListener, public ChatListener {
  public:
    static std::shared_ptr<GameScreen> getInstance();
    static void clearInstance() { instance.reset(); }
    static inline PicturePtr softKeyPicture, softKeyFocusPicture;
    // Camera rectangle in world pixels.
    static inline int32_t cmx = 0, cmy = 0, screenWidth = 0, screenHeight = 0;
    // Fly-text slots; state -1 is free.
    static inline std::array<int32_t, 5> flyTextState{-1, -1, -1, -1, -1};
    static inline std::array<std::string, 5> flyTextText{};
    static inline std::array<int32_t, 5> flyTextX{}, flyTextY{}, flyTextKind{};

    static void loadHudPictures();
    // Lays out the camera and centres it on my character or on (x, y). Stub: the play screen's work
    // completes it.
    static void loadCamera(bool fullScreen, int32_t x, int32_t y) { (void)fullScreen, (void)x, (void)y; }

    void perform(int32_t action, std::shared_ptr<void> p) override { (void)action, (void)p; }
    // What is typed in the chat box. Stub: the play screen's work handles the typed commands and chat.
    void onChatText(const std::string& text, const std::string& caption) override {
        (void)text, (void)caption;
    }
    // Closing the chat box leaves the play screen as it is.
    void onChatCancel() override {}

    static inline int32_t viewSize = 0;
    // The transition flash: while both flash flags are set the command menu takes no input and is not
    // painted; while the lock is set it ignores its soft keys and taps outside it.
    static inline bool flashToDragon = false, flashOn = false, isInputLocked = false;
    // Server notices are shown: the record "serverchat" is not 1.
    static inline bool showNotices = true;
    static inline PicturePtr roundButtonPicture, roundButtonFocusPicture;
    static inline PicturePtr menuButtonImage;
    // The information lines and the chat lines; they exist from the start.
    static inline std::shared_ptr<InfoBar> infoBar = std::make_shared<InfoBar>();
    static inline std::shared_ptr<InfoBar> chatBar = std::make_shared<InfoBar>();

    std::shared_ptr<ConfirmDialog> confirmDialog;
    int64_t pendingTapMillis = 0;
    bool dragActive = false;

    // The single play screen, or null before first use.
    static inline std::shared_ptr<GameScreen> instance;

    // Move requests sent since the timing started; the move request adds to it from any thread.
    static inline std::atomic<int32_t> timingState{0};
    // The MP bar holds still for 20 ticks after flying costs mana.
    static inline std::atomic<bool> mpBarHold{false};
    static inline std::atomic<int32_t> mpBarHoldTicks{0};

    // Stubs for the canvas's reset and start-up action; the play screen's work completes them.
    static void clearMapLists() {}
    static void initScreenParts() {}
    // The HUD is painted while it is 1.
    static inline int32_t hudMode = 1;
    // Stub members of the shell's widgets (prize game, exits); the play screen's work completes them.
    static inline int32_t camMaxX = 0;
    static inline int32_t tapMoveCount = 0;
    static inline bool hideHud = false;
    static inline bool isOverlay = false;
};
