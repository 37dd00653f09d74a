#pragma once
#include <cstdint>

// The point a character walks to.
struct MoveStep {
    int32_t xEnd = 0;
    int32_t yEnd = 0;
};
