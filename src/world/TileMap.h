#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/ObjectList.h"

class BackgroundItem;
class Waypoint;

// The tile map. Stub: what Main's set-up and the shell's widgets use; its own work completes it.
class TileMap {
  public:
    static inline int32_t mapId = 0;
    // Background kind the canvas paints, 0 to 8.
    static inline int32_t bgId = 0;
    static void loadShadowPictures();

    static constexpr int8_t tileSize = 24;
    // Size in tiles.
    static inline int32_t width = 0, height = 0;
    // Type flags per cell, row by row.
    static inline std::vector<int32_t> typeFlags;
    // Flags of cell (column, row); throws std::out_of_range outside the map.
    static int32_t tileFlagsAtCell(int32_t column, int32_t row);
    // The background kind and the one loaded; the canvas's reset zeroes both.
    static inline int32_t bgType = 0, loadedBgType = 0;

    static inline std::vector<std::shared_ptr<Waypoint>> waypoints;
    // Decoration placed on the current map. Stub: the map contents fill it.
    static inline ObjectList<BackgroundItem> backgroundItems;
    static int32_t pixelWidth() { return width * tileSize; }
    static bool isMap45Or46Or48() { return mapId == 45 || mapId == 46 || mapId == 48; }
    static bool isMap39To41() { return mapId >= 39 && mapId <= 41; }
};
