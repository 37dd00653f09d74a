#pragma once
#include <cstdint>

// The tile map. Stub: what Main's set-up uses; its own work completes it.
class TileMap {
  public:
    static inline int32_t mapId = 0;
    static void loadShadowPictures();
};
