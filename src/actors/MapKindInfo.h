#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// How the travel crosses a link of the map graph.
enum class MapLinkType : int32_t {
    AutoWaypoint = 0,
    NpcMenu = 1,
    NpcPanel = 2,
    Position = 3,
    Capsule = 4,
};

// One link of the map graph: the map it leads to, how to cross it and the data of that kind (none for a
// waypoint).
struct MapKindInfo {
    MapKindInfo(int32_t mapID, MapLinkType type, std::optional<std::vector<int32_t>> info)
        : mapID(mapID), type(type), info(std::move(info)) {}

    int32_t mapID;
    MapLinkType type;
    std::optional<std::vector<int32_t>> info;
};
