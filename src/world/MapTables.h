#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/ObjectList.h"
#include "world/BackgroundItem.h"

// The creation screen's preview maps, one entry per race, read once per screen.
class MapTables {
  public:
    static inline std::array<int32_t, 3> widths{}, heights{};
    static inline std::array<int32_t, 3> pixelWidths{}, pixelHeights{};
    static inline std::array<int32_t, 3> tileSets{};
    static inline std::array<std::vector<int32_t>, 3> tiles;
    static inline std::array<std::vector<int32_t>, 3> typeFlags;
    static inline std::array<ObjectList<BackgroundItem>, 3> backgroundItems;

    // Forgets every entry, so that one never read gives an empty map.
    static void clear();
};
