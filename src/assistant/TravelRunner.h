#pragma once
#include <atomic>
#include <cstdint>

// The journey across maps. Stub: the assistant's travel work plans and runs the route; until then a
// journey is only its target and the travel running flag.
class TravelRunner {
  public:
    // Starts a journey to the map; -1 when none is set.
    static void setTarget(int32_t mapId);
    static void stop();
    static inline std::atomic<int32_t> targetMapId{-1};
};
