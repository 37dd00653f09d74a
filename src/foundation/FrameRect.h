#pragma once
#include <cstdint>

// One frame of a skill's animation: thirteen ints filled in order by the skill template reader
// (one unsigned byte, then twelve signed 16-bit values) and read by the skill painting.
class FrameRect {
  public:
    FrameRect() = default;
    int32_t values[13] = {};
};
