#pragma once
#include <atomic>
#include <string>

// Travel across maps. Stub: what Main's tick uses; its own work completes it.
class AutoTravel {
  public:
    // Set and cleared from assistant threads too.
    static inline std::atomic<bool> isTravelling{false};
    static void tick() {}
    // True when the chat text was a travel command and was handled.
    static bool handleChatCommand(const std::string& /*text*/) { return false; }
    // Refreshes the play screen when asked before, else asks. Stub: the travel work refreshes it.
    static inline bool refreshPending = false;
    static void refreshScreen() { refreshPending = !refreshPending; }
};
