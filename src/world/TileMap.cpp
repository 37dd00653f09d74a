/*
 * Loads the map grid, answers pixel and cell queries on it, and paints its tiles and water. A map
 * change needs loadMap before loadTileTypes, because the first replaces the tile ids and zeroes
 * the flags and the second reads those ids to set flags. The pictures load separately, keyed by
 * tileSetId. Painting walks the visible cells through tileAt and flagsOfCell, which give 0 outside
 * the grid, and turns tile id t into picture index t - 1. Pixel queries go through cellIndexAt
 * instead. All state is static, so every caller sees the same map.
 */
#include "world/TileMap.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "actors/Char.h"
#include "actors/MapItem.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "foundation/DrawContext.h"
#include "foundation/FileCheck.h"
#include "foundation/ReadError.h"
#include "foundation/RecordStore.h"
#include "foundation/SysUtil.h"
#include "platform/Log.h"
#include "play/GameScreen.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"

namespace {
constexpr int32_t kTilePieces = 100;

bool isAnyOf(int32_t id, std::initializer_list<int32_t> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Colours are 0xRRGGBB. A background without its own case gets white.
int32_t waterLayerColor(int32_t bgId) {
    switch (bgId) {
        case 2:
            return 0xA5E1F7;
        case 4:
            return 0x7BC56E;
        case 7:
            return 0x56DEC5;
        default:
            return 0xFFFFFF;
    }
}
}  // namespace

// The new grid is read into locals and swapped in at the end, so a ReadError midway leaves the old
// width, height and tiles in step with each other.
void TileMap::loadMap(int32_t id) {
    auto reader = FileCheck::open("/mymap/" + std::to_string(id));
    if (!reader) throw ReadError("missing map file " + std::to_string(id));
    const int32_t newWidth = reader->read();
    const int32_t newHeight = reader->read();
    // Sized by what is left in the file, not by width * height, so a header that claims a huge
    // grid fails on reading instead of allocating it. A longer file leaves tiles with entries past
    // the grid, which is why other code bounds itself by width and height too.
    std::vector<int32_t> newTiles(static_cast<size_t>(reader->available()), 0);
    for (int32_t i = 0; i < newWidth * newHeight; ++i) {
        const int32_t tile = reader->read();  // throws on a short file, before anything is replaced
        newTiles.at(static_cast<size_t>(i)) = tile;
    }
    width = newWidth;
    height = newHeight;
    // Flags restart at zero with the same length as tiles. loadTileTypes has to run again after
    // this, since it merely adds bits.
    typeFlags.assign(newTiles.size(), 0);
    tiles = std::move(newTiles);
}

// For each cell, every list that names its tile id adds its flag value, so one tile can collect
// several flags: listed under both 0x2 and 0x2000 it ends up with 0x2002. Bits are ORed in, so
// flags set earlier by setTileType survive.
void TileMap::loadTileTypes(int32_t tileSet) {
    // Tile sets count from 1. Set 0 wraps to a huge size_t here, and the tileSet < 1 test below
    // rejects it before it can be used as an index.
    const size_t set = static_cast<size_t>(tileSet) - 1;
    if (tileSet < 1 || set >= typeFlagValues.size() || set >= typeTileIds.size()) {
        platform::Log::warning("no type lists for tile set " + std::to_string(tileSet));
        return;
    }
    const auto& values = typeFlagValues[set];
    const auto& lists = typeTileIds[set];
    try {
        const size_t cells = std::min(static_cast<size_t>(std::max(width * height, 0)), typeFlags.size());
        for (size_t c = 0; c < cells; ++c) {
            for (size_t i = 0; i < lists.size(); ++i) {
                const auto& ids = lists[i];
                // The at() calls turn a value list shorter than its id lists into an exception,
                // which ends the pass with a warning instead of reading past the end.
                if (std::find(ids.begin(), ids.end(), tiles.at(c)) != ids.end()) typeFlags[c] |= values.at(i);
            }
        }
    } catch (const std::exception& e) {
        // The flags applied so far stay.
        platform::Log::warning(std::string("type lists of tile set ") + std::to_string(tileSet) + ": " +
                               e.what());
    }
}

void TileMap::loadTileImagesIfChanged() {
    if (tileSetId == loadedTileSetId) return;
    loadTileImages();
    // Recorded after the load, so an exception from loadTileImages leaves the old id and the next
    // call tries again.
    loadedTileSetId = tileSetId;
}

// Piece n lands in slot n - 1, matching the t - 1 index used for painting. Padded names have two
// digits and no extension: n = 7 gives prefix "07" when padded and prefix "7.png" otherwise.
void TileMap::loadTilePieces(const std::string& prefix, bool orRecord, bool padded) {
    tilePictures.assign(kTilePieces, nullptr);
    for (int32_t n = 1; n <= kTilePieces; ++n) {
        const std::string number = (padded && n < 10 ? "0" : "") + std::to_string(n);
        const std::string path = prefix + number + (padded ? "" : ".png");
        tilePictures[static_cast<size_t>(n - 1)] =
            orRecord ? MainCanvas::loadImageOrRecord(path) : MainCanvas::loadImage(path);
    }
}

// Picks between one strip and 100 pieces by client type and zoom. The resulting size of
// tilePictures matters: paintTileAt takes a size of exactly 1 to mean a strip.
void TileMap::loadTileImages() {
    const std::string set = "/t/" + std::to_string(tileSetId);
    const int32_t zoom = DrawContext::zoomLevel;
    if (Main::typeClient == 3 || Main::typeClient == 5) {
        if (zoom == 1) {
            tilePictures = {MainCanvas::loadImage(set + ".png")};
        } else {
            loadTilePieces(set + "/", false, false);
        }
    } else if (zoom == 1) {
        // The old pieces go before the new ones load.
        tilePictures.clear();
        SysUtil::freeMemory();
        loadTilePieces(set + "/t_", false, true);
    } else if (MainCanvas::loadImageOrRecord(set + "$1.png")) {
        RecordStore::deleteRecord("x" + std::to_string(zoom) + "t" + std::to_string(tileSetId));
        loadTilePieces(set + "$", true, false);
    } else if (auto strip = MainCanvas::loadImageOrRecord(set + ".png")) {
        tilePictures = {strip};
    }
}

void TileMap::loadWaterImages() {
    // Pictures already held are kept across map changes, and one that came back null is tried
    // again at the next call.
    const auto loadMissing = [](PicturePtr& picture, const char* path) {
        if (!picture) picture = MainCanvas::loadImageOrRecord(path);
    };
    loadMissing(waterFramesPicture, "/tWater/wtf.png");
    loadMissing(waterFramesAltPicture, "/tWater/twtf.png");
    loadMissing(surfacePicture, "/tWater/wts.png");
    loadMissing(surfacePictureSet5, "/tWater/wtsN.png");
    loadMissing(surfacePictureSet8, "/tWater/wtsN2.png");
    SysUtil::freeMemory();
}

void TileMap::loadShadowPictures() {
    shadowPicture = MainCanvas::loadImage("/mainImage/myTexture2dbong.png");
    // The light comes at zoom 1 first; larger zoom levels take their own copy where the device allows.
    if (!lightPicture || (DrawContext::zoomLevel != 1 && !Main::isIpod && !Main::isIphone4))
        lightPicture = MainCanvas::loadImage("/bg/light.png");
}

// Division truncates toward zero, so pixels -23 to -1 land in column or row 0, and the grid counts
// as left from -24 on. With width 40, pixel (50, 30) is column 2, row 1, index 42. The 64-bit
// product keeps large maps from overflowing.
int64_t TileMap::cellIndexAt(int32_t x, int32_t y) {
    const int32_t column = x / tileSize, row = y / tileSize;
    if (x <= -tileSize || y <= -tileSize || column >= width || row >= height) return -1;
    const int64_t index = int64_t{column} + int64_t{row} * width;
    return index < static_cast<int64_t>(typeFlags.size()) ? index : -1;
}

// Outside the grid the flags read as 0, so any nonzero request is false there.
bool TileMap::tileTypeAt(int32_t x, int32_t y, int32_t flags) {
    return (tileFlagsAt(x, y) & flags) == flags;
}

int32_t TileMap::tileFlagsAt(int32_t x, int32_t y) {
    const int64_t index = cellIndexAt(x, y);
    return index < 0 ? 0 : typeFlags[static_cast<size_t>(index)];
}

// The strict counterpart of flagsOfCell: it throws where that one returns 0, so callers must pass
// a cell inside the grid.
int32_t TileMap::tileFlagsAtCell(int32_t column, int32_t row) {
    if (column < 0 || column >= width || row < 0 || row >= height)
        throw std::out_of_range("cell outside the map");
    return typeFlags.at(static_cast<size_t>(int64_t{column} + int64_t{row} * width));
}

void TileMap::setTileType(int32_t x, int32_t y, int32_t flags) {
    if (const int64_t index = cellIndexAt(x, y); index >= 0) typeFlags[static_cast<size_t>(index)] |= flags;
}

void TileMap::clearTileType(int32_t x, int32_t y, int32_t flags) {
    if (const int64_t index = cellIndexAt(x, y); index >= 0) typeFlags[static_cast<size_t>(index)] &= ~flags;
}

std::shared_ptr<BackgroundItem> TileMap::findBackgroundItem(int32_t templateId) {
    for (const auto& item : backgroundItemTemplates) {
        if (item && item->templateId == templateId) return item;
    }
    return nullptr;
}

int32_t TileMap::tileAt(int32_t column, int32_t row) {
    if (column < 0 || column >= width || row < 0 || row >= height) return 0;
    const auto index = static_cast<size_t>(int64_t{column} + int64_t{row} * width);
    return index < tiles.size() ? tiles[index] : 0;
}

int32_t TileMap::flagsOfCell(int32_t column, int32_t row) {
    if (column < 0 || column >= width || row < 0 || row >= height) return 0;
    const auto index = static_cast<size_t>(int64_t{column} + int64_t{row} * width);
    return index < typeFlags.size() ? typeFlags[index] : 0;
}

// index counts from 0, and an empty cell arrives as -1 and is dropped. In a strip the frame starts
// at index * size, and it is drawn only if it fits whole: index 3 at size 24 needs a strip at
// least 96 pixels high.
void TileMap::paintTileAt(DrawContext& g, int32_t index, int32_t x, int32_t y, int32_t size) {
    if (index < 0) return;
    if (tilePictures.size() == 1) {
        const auto& strip = tilePictures.front();
        if (strip && (index + 1) * size <= strip->getHeight())
            g.drawRegion(strip, 0, index * size, size, size, 0, x, y, 0);
    } else if (static_cast<size_t>(index) < tilePictures.size()) {
        g.drawImage(tilePictures[static_cast<size_t>(index)], x, y, 0);
    }
}

void TileMap::paintTile(DrawContext& g, int32_t index, int32_t column, int32_t row) {
    paintTileAt(g, index, column * tileSize, row * tileSize, tileSize);
}

// The order of the tests is the priority: hidden beats water, water beats the second water kind,
// and each of these returns before the tile itself is looked at. Water therefore shows even on
// cells whose tile id is 0 and in tile set 13, where ordinary tiles are skipped.
void TileMap::paintCell(DrawContext& g, int32_t column, int32_t row) {
    const int32_t t = tileAt(column, row);
    const int32_t f = flagsOfCell(column, row);
    const int32_t x = column * tileSize, y = row * tileSize;
    // Four frames of two ticks each: tick 5 gives 5 / 2 = 2, so the frame starts at 48.
    const int32_t waterFrame = tileSize * ((MainCanvas::gameTick % 8) / 2);
    if (f & FLAG_HIDDEN) return;
    if (f & FLAG_WATER)
        return g.drawRegion(waterFramesPicture, 0, waterFrame, tileSize, tileSize, 0, x, y, 0);
    if (f & FLAG_WATER_ALT)
        return g.drawRegion(waterFramesAltPicture, 0, waterFrame, tileSize, tileSize, 0, x, y, 0);
    if (t == 0 || tileSetId == 13) return;
    const bool pressed = (f & FLAG_PRESSED) != 0;
    if (tileSetId == 2 && pressed) {
        paintTileAt(g, t - 1, x, y, tileSize);
        paintTileAt(g, t - 1, x, y + 1, tileSize);
    }
    if (f & FLAG_PARALLAX) {
        // d is the distance from the middle of the view, and drawing it at 22/24 pulls the tile
        // inwards: 240 pixels away becomes 220. On screen such tiles move slightly slower than the
        // rest as the camera scrolls.
        const int32_t d = x - GameScreen::cmx - GameScreen::halfWidth;
        paintTileAt(g, t - 1, GameScreen::cmx + GameScreen::halfWidth + d * 22 / 24, y, tileSize);
    } else if (pressed) {
        paintTileAt(g, t - 1, x, y, tileSize);
        paintTileAt(g, t - 1, x, y + 1, tileSize);
    } else {
        paintTile(g, t - 1, column, row);
    }
}

// The edge columns are painted from their inner neighbours while the camera stands at an edge.
void TileMap::paintEdgeColumns(DrawContext& g) {
    // The rows need no clamping here because tileAt gives 0 outside the grid. The flags are not
    // consulted, so a neighbour's water or hidden bit has no effect on the edge.
    for (int32_t row = GameScreen::firstTileRow; row < GameScreen::lastTileRow; ++row) {
        if (GameScreen::cmx <= 23) {
            if (const int32_t t = tileAt(1, row); t != 0) paintTile(g, t - 1, 0, row);
        }
        if (GameScreen::cmx > GameScreen::camMaxX) {
            if (const int32_t t = tileAt(width - 2, row); t != 0) paintTile(g, t - 1, width - 1, row);
        }
    }
}

void TileMap::paintTiles(DrawContext& g) {
    if (Char::isLoadingMap || AutoAssistant::isHideTerrain) return;
    GameScreen::paintBackgroundLayer(g, 1);
    for (const auto& item : GameScreen::items) {
        if (item) item->paintAura(g);
    }
    const int32_t lastColumn = std::min(GameScreen::lastTileCol, width);
    const int32_t lastRow = std::min(GameScreen::lastTileRow, height);
    // Columns 0 and width - 1 are left out of this loop; paintEdgeColumns fills them after it.
    for (int32_t column = std::max(GameScreen::firstTileCol, 1); column < lastColumn; ++column) {
        if (column == width - 1) continue;
        for (int32_t row = std::max(GameScreen::firstTileRow, 0); row < lastRow; ++row) {
            paintCell(g, column, row);
        }
    }
    paintEdgeColumns(g);
}

void TileMap::paintSurfaceCell(DrawContext& g, int32_t column, int32_t row) {
    const PicturePtr& picture = tileSetId == 5   ? surfacePictureSet5
                                : tileSetId == 8 ? surfacePictureSet8
                                                 : surfacePicture;
    const int32_t x = column * tileSize, y = row * tileSize;
    // Maps with a reflection skip the two still bands and register a water layer further down
    // instead.
    const bool reflects = hasWaterReflection();
    if (!reflects) {
        g.drawRegion(picture, 0, 0, tileSize, tileSize, 0, x, y - 1, 0);
        g.drawRegion(picture, 0, 0, tileSize, tileSize, 0, x, y - 3, 0);
    }
    // Two frames of four ticks each: ticks 0 to 3 show the top one, ticks 4 to 7 the one 24 pixels
    // below it.
    g.drawRegion(picture, 0, tileSize * ((MainCanvas::gameTick % 8) / 4), tileSize, tileSize, 0, x, y - 12,
                 0);
    // waterLineY doubles as the "already registered" mark, so a single layer is added until it
    // returns to 0. A first surface cell at y 240 sets it to 228 and puts the layer at 243.
    if (waterLineY == 0 && reflects) {
        waterLineY = y - 12;
        BackgroundLayers::addWaterLayer(waterLayerColor(MainCanvas::currentBgId), waterLineY + 15);
    }
}

void TileMap::paintWaterSurface(DrawContext& g) {
    // Low graphics also means no water layer is registered from here, since paintSurfaceCell is
    // what does it.
    if (MainCanvas::isLowGraphic) return;
    const int32_t lastColumn = std::min(GameScreen::lastTileCol, width);
    const int32_t lastRow = std::min(GameScreen::lastTileRow, height);
    for (int32_t column = std::max(GameScreen::firstTileCol, 0); column < lastColumn; ++column) {
        for (int32_t row = std::max(GameScreen::firstTileRow, 0); row < lastRow; ++row) {
            if (flagsOfCell(column, row) & FLAG_WATER_SURFACE) paintSurfaceCell(g, column, row);
        }
    }
    // Comes after the cells because painting the first of them may have just added a layer.
    BackgroundLayers::paintAllWater(g);
}

bool TileMap::isDarkMap() {
    return darkFlag ||
           isAnyOf(mapId, {45, 46, 48, 51, 52, 103, 112, 113, 115, 117, 118, 119, 120, 121, 125, 129, 130});
}

bool TileMap::isMapInSpecialList() {
    return std::find(specialMapIds.begin(), specialMapIds.end(), mapId) != specialMapIds.end();
}

bool TileMap::isMapInSetC() {
    return isAnyOf(mapId, {51, 103, 112, 113, 129, 130});
}

bool TileMap::hasWaterReflection() {
    return !isAnyOf(mapId, {54, 55, 56, 57, 138});
}

// True when at least three placed items share the template id and neither the item nor the map is
// on the exclusion list. Each call walks all of backgroundItems.
bool TileMap::mayMirrorBackgroundItem(int32_t id) {
    if (isAnyOf(id, {156, 330, 334, 345}) || (mapId >= 54 && mapId <= 59) || mapId == 103) return false;
    const auto same = std::count_if(backgroundItems.begin(), backgroundItems.end(),
                                    [id](const auto& item) { return item && item->templateId == id; });
    return same > 2;
}
