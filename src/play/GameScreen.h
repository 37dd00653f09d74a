#pragma once
#include <cstdint>
#include <memory>

#include "app/ActionListener.h"
#include "app/ScreenBase.h"

class ConfirmDialog;
class InfoBar;
class Picture;

// The play screen. Stub: what Main's set-up and the shell use; its own work completes it.
class GameScreen : public ScreenBase, public ActionListener {
  public:
    static std::shared_ptr<GameScreen> getInstance();
    static void clearInstance() { instance.reset(); }
    static void loadHudPictures();

    void perform(int32_t action, std::shared_ptr<void> p) override { (void)action, (void)p; }

    static inline int32_t cameraX = 0, cameraY = 0, cameraW = 0, cameraH = 0;
    static inline int32_t viewSize = 0;
    static inline bool isServerChat = true;
    static inline std::shared_ptr<Picture> roundButtonPicture, roundButtonFocusPicture;
    static inline std::shared_ptr<InfoBar> infoBar, chatBar;

    std::shared_ptr<ConfirmDialog> confirmDialog;
    int64_t pendingTapMillis = 0;
    bool dragActive = false;

    // The single play screen, or null before first use.
    static inline std::shared_ptr<GameScreen> instance;
};
