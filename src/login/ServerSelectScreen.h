#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ScreenBase.h"

// The server selection screen. Stub: the connection indicator, the parsed server list and the server
// choice; the login work completes the screen. The main session writes the indicator from its own
// threads, hence atomic.
class ServerSelectScreen : public ScreenBase {
  public:
    // -1 connecting (drawn blinking), 0 closed, 2 connected.
    static inline std::atomic<int32_t> connectionState{0};

    // The parsed server list, parallel by index.
    static inline std::vector<std::string> serverNames;
    static inline std::vector<std::string> serverHosts;
    static inline std::vector<int16_t> serverPorts;
    static inline std::vector<int8_t> serverLanguages;
    static inline int32_t selectedServer = 0;

    // Takes the chosen server's address. Stub: the language switch and the start menu are the login
    // work's.
    void applyServer();
};
