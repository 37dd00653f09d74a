#pragma once
#include <cstdint>

// A marker in the world (here a prize icon of the prize game). Stub: the fields the prize game
// uses; the world work completes it.
struct CharMark {
    int32_t x = 0, y = 0;
    int32_t targetX = -999;  // -999: none
    int32_t targetY = -999;  // -999: not picked
    int32_t orbitIndex = 0;
    int32_t vy = 0, vx = 0;
    int32_t dir = 0;
    int32_t iconId = 0;
    bool visible = true;
    bool landed = false;
    bool revealed = false;
};
