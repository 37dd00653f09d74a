#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Picture.h"

class Waypoint;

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
    // Flags of cell (column, row); throws std::out_of_range outside the grid.
    static int32_t tileFlagsAtCell(int32_t column, int32_t row);
    // Every bit of flags is set on the cell under the pixel (flags 0: always true).
    static bool tileTypeAt(int32_t x, int32_t y, int32_t flags);
    // Flags of the cell under the pixel; 0 outside the grid.
    static int32_t tileFlagsAt(int32_t x, int32_t y);
    // Outside the grid these do nothing.
    static void setTileType(int32_t x, int32_t y, int32_t flags);
    static void clearTileType(int32_t x, int32_t y, int32_t flags);
    static int32_t alignX(int32_t x) { return x / tileSize * tileSize; }
    static int32_t alignY(int32_t y) { return y / tileSize * tileSize; }
    // The background kind and the one loaded; the canvas's reset zeroes both.
    static inline int32_t bgType = 0, loadedBgType = 0;

    static inline std::vector<std::shared_ptr<Waypoint>> waypoints;
    static int32_t pixelWidth() { return width * tileSize; }
    static int32_t pixelHeight() { return height * tileSize; }
    static bool isMap45Or46Or48() { return mapId == 45 || mapId == 46 || mapId == 48; }
    static bool isMap39To41() { return mapId >= 39 && mapId <= 41; }

  private:
    // Index of the cell under the pixel, or -1 outside the grid.
    static int64_t cellIndexAt(int32_t x, int32_t y);
};
