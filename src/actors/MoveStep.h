#pragma once
#include <cstdint>

// One queued move of a character: the point it walks to, with the action and direction of the step.
struct MoveStep {
    MoveStep() = default;
    MoveStep(int32_t xEnd, int32_t yEnd) : xEnd(xEnd), yEnd(yEnd) {}
    MoveStep(int32_t xEnd, int32_t yEnd, int32_t act, int32_t dir)
        : xEnd(xEnd), yEnd(yEnd), dir(dir), act(act) {}

    int32_t xEnd = 0;
    int32_t yEnd = 0;
    int32_t dir = 0;
    // Carried for the movement code.
    int32_t value1 = 0, value2 = 0;
    int32_t act = 0;
};
