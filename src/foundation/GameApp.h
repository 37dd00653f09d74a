#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class MainCanvas;

// The application object. Stub: the wiring Main's set-up needs and the second-session address;
// its own work completes it (the sessions' listener comes with it).
class GameApp {
  public:
    static inline GameApp* instance = nullptr;  // not owning: Main.midlet owns it
    static inline std::shared_ptr<MainCanvas> canvas;
    // Guards host2, port2 and useSecondSession: the key messages of both sessions write them on their
    // reader threads.
    static inline std::mutex secondAddressMutex;
    static inline std::string host2;
    static inline int32_t port2 = 0;
    static inline bool useSecondSession = false;
    // The main session's address; the server choice sets it (the built-in default is a build setting).
    static inline std::string host;
    static inline int32_t port = 14445;
    static inline std::string version = "2.2.5";

    GameApp();
    void init();
    void notifyDestroyed();
};
