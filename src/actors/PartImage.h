#pragma once
#include <cstdint>

// One picture of a body part template: a small image and its offset inside the pose.
struct PartImage {
    int16_t imageId = 0;
    int8_t dx = 0, dy = 0;
};
