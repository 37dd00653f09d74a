#include "world/TileMap.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "app/MainCanvas.h"

int32_t TileMap::tileFlagsAtCell(int32_t column, int32_t row) {
    const int64_t index = int64_t{column} + int64_t{row} * width;
    if (index < 0) throw std::out_of_range("cell outside the map");
    return typeFlags.at(static_cast<size_t>(index));
}

void TileMap::loadShadowPictures() {
    shadowPicture = MainCanvas::loadImage("/mainImage/myTexture2dbong.png");
}

bool TileMap::isDarkMap() {
    static constexpr std::array<int32_t, 17> darkMaps{45,  46,  48,  51,  52,  103, 112, 113, 115,
                                                      117, 118, 119, 120, 121, 125, 129, 130};
    return darkFlag || std::find(darkMaps.begin(), darkMaps.end(), mapId) != darkMaps.end();
}

bool TileMap::tileTypeAt(int32_t x, int32_t y, int32_t flags) {
    return (tileFlagsAtCell(x / tileSize, y / tileSize) & flags) == flags;
}
