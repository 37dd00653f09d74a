#pragma once
#include <cstdint>

// One frame of an effect template: a small image at an offset.
struct EffectFrame {
    int32_t imageId = 0;
    int32_t dx = 0, dy = 0;
};
