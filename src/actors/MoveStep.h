#pragma once
#include <cstdint>

// The point a character walks to, with how it gets there: act 1 stay, 2 walk, 3 jump up, 4 drop down.
struct MoveStep {
    MoveStep() = default;
    MoveStep(int32_t xEnd, int32_t yEnd, int32_t act = 0, int32_t dir = 0)
        : xEnd(xEnd), yEnd(yEnd), act(act), dir(dir) {}

    int32_t xEnd = 0;
    int32_t yEnd = 0;
    int32_t act = 0;
    int32_t dir = 0;
};
