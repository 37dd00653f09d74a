#pragma once
#include <atomic>
#include <cstdint>
#include <string>

class TransportShip;

// Travel across maps. Stub: what Main's tick and the transport ships use; its own work completes it.
class AutoTravel {
  public:
    // Set and cleared from assistant threads too.
    static inline std::atomic<bool> isTravelling{false};
    static void tick() {}
    // True when the chat text was a travel command and was handled.
    static bool handleChatCommand(const std::string& /*text*/) { return false; }
    // Every information line passes here before the bar shows it. Stub: the travel work stops a journey
    // on the server's refusal text; until then it counts the lines and keeps the latest.
    static inline int32_t serverTextCount = 0;
    static inline std::string lastServerText;
    static void onServerText(const std::string& text) {
        ++serverTextCount;
        lastServerText = text;
    }
    // Refreshes the play screen when asked before, else asks. Stub: the travel work refreshes it.
    static inline bool refreshPending = false;
    static void refreshScreen() { refreshPending = !refreshPending; }
    // The y to stand on at x: the first ground cell of y = 74 + 24 k for 30 steps; -1 when there is none.
    static int32_t findGroundY(int32_t x);
    // Finishes a transport at once and takes the ship off the running list; always true.
    static bool processRemoval(TransportShip& ship);
    // Stub of the destination list's travel: notes the chosen row; the travel work completes it.
    static inline int32_t mapChangeRow = -1;
    static void requestMapChange(int32_t row) { mapChangeRow = row; }
};
