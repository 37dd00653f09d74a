#include "world/TileMap.h"

#include "app/MainCanvas.h"

void TileMap::loadShadowPictures() {
    MainCanvas::loadImage("/mainImage/myTexture2dbong.png");
}
