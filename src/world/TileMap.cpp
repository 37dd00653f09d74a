#include "world/TileMap.h"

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
