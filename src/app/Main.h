#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "net/ClientInfo.h"
#include "platform/HostListener.h"

class DrawContext;
class GameApp;

// The client's driver: start, tick, GUI event, pause and quit calls of the host.
class Main : public platform::HostListener {
  public:
    static constexpr int8_t PC_VERSION = 4;
    static constexpr int8_t IP_APPSTORE = 5;
    static constexpr int8_t WINDOWSPHONE = 6;
    static constexpr int8_t IP_JB = 3;
    static constexpr int32_t warmUpTicks = 10;

    static inline Main* main = nullptr;  // not owning: the host's owner keeps the behaviour
    static inline std::shared_ptr<DrawContext> g;
    static inline std::shared_ptr<GameApp> midlet;
    static inline std::string res = "res";
    // Name of the main thread; the record store, sound player, sessions and text field compare with it.
    static inline std::string mainThreadName = "Main";
    static inline bool started = false;
    static inline bool isPC = true;
    static inline bool IphoneVersionApp = false;
    static inline bool isIPhone = false;
    static inline bool isWindowsPhone = false;
    static inline bool isIpod = false;
    static inline bool isIphone4 = false;
    static inline int32_t& typeClient = ClientInfo::typeClient;
    // The host's time scale: how fast the ticks run, 1 at normal speed. Set through setTimeScale.
    static inline float timeScale = 1.0f;
    // Applies the scale to the host's tick rate; a scale the host refuses changes nothing.
    static void setTimeScale(float scale);
    static inline int32_t f = 0;
    static inline bool isResume = false;
    static inline bool isQuitApp = false;
    static inline bool isMiniApp = true;
    static inline int32_t numberQuit = 1;

    int32_t screenLevel = -1;
    int32_t tickCount = 0;
    int32_t updateCount = 0;
    int32_t paintCount = 0;
    // What is left of this tick's time for handing out received messages, shared by the tick and its frames.
    std::chrono::steady_clock::duration handOutBudget{};
    bool isSizeSet = false;

    void startUp() override;
    void tick() override;
    void paintFrame(const platform::GuiEvent& event) override;
    void onPause(bool paused) override;
    void onQuit() override;

    void setsizeChange();
    void readInput(const platform::GuiEvent& event);
    // Both sessions' received messages, within this tick's budget.
    void handOutMessages();
    void doClearRMS();
    static void exit();
    // Sets the hooks through which the lower layers reach the game; start-up and the test kit's reset
    // of the client state call it.
    static void installHooks();
    // Names the resource folder in the log once at start, and says so when it is missing or holds none
    // of the packaged folders: without them the screens show text on black and nothing else.
    static void logResourceFolder();
    // Closes the on-screen keyboard; a desktop has none to close.
    static void closeKeyBoard() {}
    static void setBackupIcloud(const std::string&) {}

  private:
    static void setPlatformFlags();
    static void runAssistant();
};
