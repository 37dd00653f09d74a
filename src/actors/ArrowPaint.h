#pragma once
#include <array>
#include <cstdint>
#include <memory>

// An arrow's small images pointing straight, at 22.5 and at 45 degrees.
class ArrowPaint {
  public:
    int32_t id = 0;
    std::array<int32_t, 3> imageIds{};
};
using ArrowPaintPtr = std::shared_ptr<ArrowPaint>;
