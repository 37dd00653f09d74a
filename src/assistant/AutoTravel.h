#pragma once
#include <atomic>
#include <cstdint>
#include <string>

class TransportShip;

// Travel across maps: the travel switches and typed commands, the per-tick hook that runs the map
// graph build and the journey, the reactions to a few server events and the transport-ship shortcut.
class AutoTravel {
  public:
    // Read by other threads of the assistant.
    static inline std::atomic<bool> isTravelling{false};
    // The travel may use a normal (template 193) or a special (194) capsule to gain capsule links.
    static inline bool isNormalCapsuleOn = false;
    static inline bool isSpecialCapsuleOn = true;
    // Clear from the travel's capsule use until the server's transport list arrives.
    static inline bool isTransportListReady = true;
    // Where my character stood when it last chose a transport destination; -1 for none.
    static inline int32_t oldPlaceMapId = -1;
    static void tick();
    // True when the chat text was a travel command and was handled.
    static bool handleChatCommand(const std::string& text);
    // Every information line passes here before the bar shows it; the server's refusal ends a journey.
    static inline int32_t serverTextCount = 0;
    static inline std::string lastServerText;
    static void onServerText(const std::string& text);
    // The destination list arrived (the dispatcher's name for onTransportList).
    static void refreshScreen() { onTransportList(); }
    // Ends the capsule's wait for the list, or reopens the list when nobody waited for it.
    static void onTransportList();
    // The map contents could not be read: finish the load and ask the server again.
    static void requestReload();
    // The y to stand on at x: two pixels above the first ground cell of y = 74 + 24 k for 30 steps;
    // 770 when there is none.
    static int32_t findGroundY(int32_t x);
    // Finishes a transport at once and takes the ship off the running list; always true.
    static bool processRemoval(TransportShip& ship);
    // The player chose a row of the destination list.
    static void requestMapChange(int32_t row);

  private:
    static void toggleCapsule(bool& isOn, const std::string& label);
};
