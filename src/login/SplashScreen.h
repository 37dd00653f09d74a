#pragma once
#include <cstdint>
#include <memory>

#include "app/ScreenBase.h"
#include "foundation/Picture.h"

// The first screen: the logo on white for 30 ticks, then the start-up work of tick 30 (sound setting,
// sounds, server list and the first connection) and a spinner on black until the connection's outcome
// moves the client on.
class SplashScreen : public ScreenBase {
  public:
    static constexpr int32_t logoTicks = 30;

    static inline std::weak_ptr<SplashScreen> instance;
    static inline PicturePtr logo;
    static inline int32_t frameCounter = 0;

    bool isStarted = false;

    SplashScreen();
    static std::shared_ptr<SplashScreen> create();
    // Makes a new splash screen current, with the logo loaded and the count from 0.
    static void show();
    static void loadLogo();
    static void resetFrameCounter() { frameCounter = 0; }
    // Chooses the server from the list (record "svselect" first) and connects the main session.
    static void selectServer();

    void update() override;
    void paint(DrawContext& g) override;

  private:
    void start();
    // A server of the current language: the default, else a random one of its group.
    static int32_t chooseNewServer();
};
