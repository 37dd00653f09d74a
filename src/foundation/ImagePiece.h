#pragma once
#include <cstdint>

// One rectangle of a sprite sheet's picture, in logical pixels.
struct ImagePiece {
    int32_t id = 0;
    int32_t x = 0, y = 0;
    int32_t srcX = 0, srcY = 0;
    int32_t width = 0, height = 0;
};
