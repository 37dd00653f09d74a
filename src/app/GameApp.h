#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "net/ClientInfo.h"
#include "net/SecondSession.h"

class MainCanvas;
class MessageListener;

// The application object: wires the screen metrics, both sessions and the canvas together, holds the
// addresses the sessions connect to and the version text, and offers exit and opening a web address.
class GameApp {
  public:
    static inline GameApp* instance = nullptr;  // not owning: Main.midlet owns it
    static inline std::shared_ptr<MainCanvas> canvas;
    // Guards host2, port2 and useSecondSession: the key messages of both sessions write them on their
    // reader threads. The second session keeps them.
    static inline std::mutex& secondAddressMutex = SecondSession::addressMutex;
    static inline std::string& host2 = SecondSession::host2;
    static inline int32_t& port2 = SecondSession::port2;
    static inline bool& useSecondSession = SecondSession::useSecondSession;
    // The main session's address, main-thread state; the server choice sets it. The built-in default is
    // a local server.
    static inline std::string host = "127.0.0.1";
    static inline int32_t port = 14445;
    static inline std::string& version = ClientInfo::version;

    // Test hook: sees each address handed to the platform browser instead of opening it.
    static inline std::function<void(const std::string&)> onPlatformRequest;

    // Reads the messages of both sessions; the game's start-up sets it (see Main::installHooks).
    static inline std::shared_ptr<MessageListener> messageHandler;
    // Shows the first screen once the canvas runs (the splash screen); the game's start-up sets it.
    static inline std::function<void()> showFirstScreen;

    GameApp();
    void init();
    void exitGame();
    void notifyDestroyed();
    // Opens an http or https address in the platform browser; anything else is refused.
    static void platformRequest(const std::string& url);
};
