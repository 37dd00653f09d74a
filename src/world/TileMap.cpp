#include "world/TileMap.h"

#include <stdexcept>

#include "app/MainCanvas.h"

int64_t TileMap::cellIndexAt(int32_t x, int32_t y) {
    const int32_t column = x / tileSize, row = y / tileSize;
    if (x <= -tileSize || y <= -tileSize || column >= width || row >= height) return -1;
    const int64_t index = int64_t{column} + int64_t{row} * width;
    return index < static_cast<int64_t>(typeFlags.size()) ? index : -1;
}

bool TileMap::tileTypeAt(int32_t x, int32_t y, int32_t flags) {
    return (tileFlagsAt(x, y) & flags) == flags;
}

int32_t TileMap::tileFlagsAt(int32_t x, int32_t y) {
    const int64_t index = cellIndexAt(x, y);
    return index < 0 ? 0 : typeFlags[static_cast<size_t>(index)];
}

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

void TileMap::loadShadowPictures() {
    shadowPicture = MainCanvas::loadImage("/mainImage/myTexture2dbong.png");
}
