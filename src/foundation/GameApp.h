#pragma once
#include <memory>

class MainCanvas;

// The application object. Stub: the wiring Main's set-up needs; its own work completes it
// (the sessions' listener comes with the message dispatcher).
class GameApp {
  public:
    static inline GameApp* instance = nullptr;  // not owning: Main.midlet owns it
    static inline std::shared_ptr<MainCanvas> canvas;

    GameApp();
    void init();
    void notifyDestroyed();
};
