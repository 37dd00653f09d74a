#pragma once
#include <cstdint>

// One icon of the touch-pad screen's icon game: its position and motion; the screen owns the behaviour.
struct CharMark {
    int32_t x = 0, y = 0;
    int32_t targetX = -999;  // x it flies to at the end; -999: none
    int32_t targetY = -999;  // ground y it falls to; -999: it does not fall
    int32_t pathIndex = 0;   // index into the screen's path tables
    int32_t vy = 0, vx = 0;
    int32_t dir = 0;  // -1, 0 or 1
    int32_t iconId = 0;
    bool visible = true;
    bool landed = false;
    bool revealed = false;
};
