#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the client information request tells the server about this client: the storage behind
// Main::typeClient, MainCanvas::isTouch, TextField::isQwerty and GameApp::version, which the shell
// names as its own.
class ClientInfo {
  public:
    static inline int32_t typeClient = 4;
    static inline bool isTouch = false;
    static inline bool isQwerty = true;
    static inline std::string version = "2.2.5";
    // The platform text sent before the version; the shell sets it (MainCanvas::getPlatformInfo).
    static inline std::function<std::string()> platformInfo;
};
