#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ObjectList.h"
#include "foundation/Picture.h"

class BackgroundItem;
class DrawContext;
class Waypoint;

// The grid of the current map (24-pixel cells with a tile id and type flags), the current map's
// fields, and the tile, water, shadow and light pictures. One static map, refilled at every map change.
class TileMap {
  public:
    static constexpr int32_t FLAG_GROUND = 0x2;
    static constexpr int32_t FLAG_BLOCK_RIGHT = 0x4;
    static constexpr int32_t FLAG_BLOCK_LEFT = 0x8;
    static constexpr int32_t FLAG_PARALLAX = 0x10;
    static constexpr int32_t FLAG_WATER = 0x20;
    static constexpr int32_t FLAG_WATER_SURFACE = 0x40;
    static constexpr int32_t FLAG_WATER_ALT = 0x80;
    static constexpr int32_t FLAG_HIDDEN = 0x100;
    static constexpr int32_t FLAG_PRESSED = 0x200;
    static constexpr int32_t FLAG_SINKS = 0x400;
    static constexpr int32_t FLAG_CEILING = 0x2000;

    static constexpr int8_t tileSize = 24;
    // Size in cells.
    static inline int32_t width = 0, height = 0;
    // Tile id per cell, row by row; 0 is an empty cell.
    static inline std::vector<int32_t> tiles;
    // Type flags per cell, same indexing as tiles.
    static inline std::vector<int32_t> typeFlags;
    static int32_t pixelWidth() { return width * tileSize; }
    static int32_t pixelHeight() { return height * tileSize; }

    // The current map, as the map-info message gives it.
    static inline int32_t mapId = 0;
    static inline std::string mapName;
    static inline int8_t planetId = 0;
    static inline int32_t zoneId = 0;
    static inline int32_t tileSetId = 0;
    static inline int32_t mapKind = 0;
    static inline bool darkFlag = false;
    // Background id (the background loader's argument) and the map's background kind.
    static inline int32_t bgId = 0;
    static inline int32_t bgType = 0;
    // What the background loader loaded last; the canvas's reset zeroes loadedBgType.
    static inline int32_t loadedBgId = -1, loadedBgType = -1;
    static inline int8_t loadedMapPicturePlanet = -1;
    static inline std::vector<std::shared_ptr<Waypoint>> waypoints;
    static inline ObjectList<BackgroundItem> backgroundItemTemplates;
    static inline ObjectList<BackgroundItem> backgroundItems;
    static inline std::vector<std::string> mapNames;

    // Per tile set (index tile set - 1): the flag value of each type list and the tile ids it names.
    static inline std::vector<std::vector<int32_t>> typeFlagValues;
    static inline std::vector<std::vector<std::vector<int32_t>>> typeTileIds;

    // One strip of 24 x 24 frames, or up to 100 separate pieces; an empty slot paints nothing.
    static inline std::vector<PicturePtr> tilePictures;
    static inline int32_t loadedTileSetId = -1;
    static inline PicturePtr shadowPicture, lightPicture;
    static inline PicturePtr waterFramesPicture, waterFramesAltPicture;
    static inline PicturePtr surfacePicture, surfacePictureSet5, surfacePictureSet8;
    // y of the first water surface painted since the last background load; 0 for none yet.
    static inline int32_t waterLineY = 0;
    static constexpr std::array<int32_t, 6> specialMapIds{21, 22, 23, 39, 40, 41};

    // Reads "/mymap/<id>"; throws ReadError when it is missing or short, keeping the previous grid.
    static void loadMap(int32_t id);
    // Fills typeFlags from the tile set's type lists.
    static void loadTileTypes(int32_t tileSet);
    static void loadTileImagesIfChanged();
    static void loadTileImages();
    static void loadWaterImages();
    static void loadShadowPictures();

    // Every bit of flags is set on the cell under the pixel (flags 0: always true).
    static bool tileTypeAt(int32_t x, int32_t y, int32_t flags);
    // Flags of the cell under the pixel; 0 outside the grid.
    static int32_t tileFlagsAt(int32_t x, int32_t y);
    // Flags of cell (column, row); throws std::out_of_range outside the grid.
    static int32_t tileFlagsAtCell(int32_t column, int32_t row);
    // Outside the grid these do nothing.
    static void setTileType(int32_t x, int32_t y, int32_t flags);
    static void clearTileType(int32_t x, int32_t y, int32_t flags);
    static int32_t alignX(int32_t x) { return x / tileSize * tileSize; }
    static int32_t alignY(int32_t y) { return y / tileSize * tileSize; }
    static std::shared_ptr<BackgroundItem> findBackgroundItem(int32_t templateId);

    // Paints in map coordinates: the caller has translated by the camera.
    static void paintTiles(DrawContext& g);
    static void paintWaterSurface(DrawContext& g);
    static void paintTileAt(DrawContext& g, int32_t index, int32_t x, int32_t y, int32_t size);
    static void paintTile(DrawContext& g, int32_t index, int32_t column, int32_t row);

    static bool isDarkMap();
    static bool isMap39To41() { return mapId >= 39 && mapId <= 41; }
    static bool isMap45Or46Or48() { return mapId == 45 || mapId == 46 || mapId == 48; }
    static bool isMapInSpecialList();
    static bool isMapInSetC();
    static bool hasWaterReflection();
    static bool mayMirrorBackgroundItem(int32_t id);

  private:
    // Index of the cell under the pixel, or -1 outside the grid.
    static int64_t cellIndexAt(int32_t x, int32_t y);
    // Tile id and flags of a cell; 0 outside the grid.
    static int32_t tileAt(int32_t column, int32_t row);
    static int32_t flagsOfCell(int32_t column, int32_t row);
    static void paintCell(DrawContext& g, int32_t column, int32_t row);
    static void paintEdgeColumns(DrawContext& g);
    static void paintSurfaceCell(DrawContext& g, int32_t column, int32_t row);
    static void loadTilePieces(const std::string& prefix, bool orRecord, bool padded);
};
