#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/Picture.h"

// Picture effects. Stub: what the frame strips read; its own work completes it.
class PictureEffect {
  public:
    // By effect picture id: frame width, height of the whole strip, number of frames.
    static inline std::array<std::vector<int16_t>, 9> frameTable{{
        {},
        {},
        {},
        {0, 0, 1},
        {111, 68, 2},
        {90, 68, 2},
        {125, 68, 2},
        {47, 282, 6},
        {},
    }};
    // "/e/e_" + id + ".png"; null for a negative id or a missing picture.
    static PicturePtr loadPicture(int32_t id);
};
