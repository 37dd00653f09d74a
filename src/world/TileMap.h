#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/ObjectList.h"
#include "foundation/Picture.h"

class Waypoint;
class BackgroundItem;

// The tile map. Stub: what Main's set-up and the shell's widgets use; its own work completes it.
class TileMap {
  public:
    static inline int32_t mapId = 0;
    // Background kind the canvas paints, 0 to 8.
    static inline int32_t bgId = 0;
    static void loadShadowPictures();
    // The shadow under characters and ring items.
    static inline PicturePtr shadowPicture;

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
    static int32_t pixelWidth() { return width * tileSize; }
    static bool isMap45Or46Or48() { return mapId == 45 || mapId == 46 || mapId == 48; }
    static bool isMap39To41() { return mapId >= 39 && mapId <= 41; }

    // Stubs of the tile map's work that the sky, the weather layers and the background items read.
    static constexpr int32_t FLAG_GROUND = 0x2;
    static inline int32_t loadedBgId = -1;
    static inline int32_t tileSetId = 0;
    static inline bool darkFlag = false;
    // y of the first water surface painted since the last background load; 0 = none yet.
    static inline int32_t waterLineY = 0;
    // Water surface: 24 x 24 frames stacked vertically.
    static inline PicturePtr surfacePicture;
    static inline ObjectList<BackgroundItem> backgroundItems, backgroundItemTemplates;
    static int32_t pixelHeight() { return height * tileSize; }
    static bool isDarkMap();
    // Every bit of flags is set on the cell under the pixel (flags 0 gives true).
    static bool tileTypeAt(int32_t x, int32_t y, int32_t flags);
};
