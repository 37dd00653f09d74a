#pragma once
#include <cstdint>
#include <vector>

// One frame of a sprite sheet: per part, its offset from the anchor point and its piece id.
struct SpriteFrame {
    std::vector<int16_t> dx;
    std::vector<int16_t> dy;
    std::vector<int8_t> pieceIds;
};
