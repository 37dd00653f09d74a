#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class Waypoint;

// The tile map. Stub: what Main's set-up and the shell's widgets use; its own work completes it.
class TileMap {
  public:
    static inline int32_t mapId = 0;
    // Width in tiles of 24 pixels.
    static inline int32_t width = 0;
    static inline std::vector<std::shared_ptr<Waypoint>> waypoints;

    static int32_t pixelWidth() { return width * 24; }
    static bool isMap45Or46Or48() { return mapId == 45 || mapId == 46 || mapId == 48; }
    static bool isMap39To41() { return mapId >= 39 && mapId <= 41; }
    static void loadShadowPictures();
};
