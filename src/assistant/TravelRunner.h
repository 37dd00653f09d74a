#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

// The journey across maps. Stub: the assistant's travel work plans and runs the route; until then a
// journey is only its target and the travel running flag.
class TravelRunner {
  public:
    // Starts a journey to the map; -1 when none is set.
    static void setTarget(int32_t mapId);
    static void stop();
    static inline std::atomic<int32_t> targetMapId{-1};
    // The names of maps 85 to 91 as the destination panel lists them; the map table fills them.
    static inline std::array<std::string, 7> planetNames;
    // Stub: the travel work sends the capsule's use request; until then each marks the transport list
    // pending and counts its calls.
    static inline int32_t specialCapsuleUses = 0, normalCapsuleUses = 0;
    static void useSpecialCapsuleItem();
    static void useNormalCapsuleItem();
};
