#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ActionListener.h"

class Waypoint;
struct MapKindInfo;

// The journey across maps: target, route, position on it and the waits between steps. Runs on the
// main thread from AutoTravel::tick; it polls the clock and never blocks. Its one instance is the
// listener of the map chooser's commands.
class TravelRunner : public ActionListener {
  public:
    static const std::shared_ptr<TravelRunner> instance;

    // Starts a journey to the map; -1 (a name that matched no map) starts nothing.
    static void setTarget(int32_t mapId);
    // Ends the journey, and a graph build's wait for a transport list with it.
    static void stop();
    static inline std::atomic<int32_t> targetMapId{-1};
    // The route, first the map it was computed from, last the target; none until routed.
    static inline std::optional<std::vector<int32_t>> path;
    // Index in path of the map the next step leaves from.
    static inline size_t stepIndex = 0;
    static inline bool needReroute = false;
    static inline bool waiting = false;
    static inline int64_t waitStart = 0, waitDuration = 0;
    // A step was just sent: the next tick adds a short wait before looking at the result.
    static inline bool stepSent = false;
    // The names of maps 85 to 91 as the destination panel lists them; the map table fills them.
    static inline std::array<std::string, 7> planetNames;
    static constexpr int32_t kFastMoveEffect = 4387;

    static void tick();
    static void goToNextMap(int32_t nextMap);
    static void runStep(const MapKindInfo& link);
    static void stepWalkWaypoint(const MapKindInfo& link);
    static void stepTalkNpc(const MapKindInfo& link);
    static void stepNpcPanel(const MapKindInfo& link);
    static void stepMoveAndAct(const MapKindInfo& link);
    static void stepChangeMap(const MapKindInfo& link);
    static void moveMeTo(int32_t x, int32_t y);
    static void enterWaypoint(Waypoint& waypoint);
    // Each marks the transport list pending and uses the capsule, chosen by its template id.
    static void useSpecialCapsuleItem();
    static void useNormalCapsuleItem();
    static void rememberOldPlace();
    static void waitMillis(int64_t ms);
    static bool isWaiting();
    static void showMapChooser();
    static void showGroupMaps(const std::vector<int32_t>& idMaps);
    // 1: a group was chosen (p: its map ids); 2: a map was chosen (p: its id).
    void perform(int32_t action, std::shared_ptr<void> p) override;

  private:
    static bool isPlanetMap(int32_t mapId) { return mapId >= 85 && mapId <= 91; }
    static int32_t visitEntry(int32_t fallback);
    static bool isPlanetListShown(int32_t row);
};
