#pragma once
#include <cstdint>

// A point of a projectile's trail.
class MapPoint {
  public:
    MapPoint() = default;
    MapPoint(int32_t x, int32_t y) : x(x), y(y) {}
    int32_t x = 0, y = 0;
    int32_t index = 0;
};
