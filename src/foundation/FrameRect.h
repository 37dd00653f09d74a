#pragma once
#include <cstdint>

// One frame of a skill's animation: thirteen ints filled in order by the skill template reader
// (one signed byte, then twelve signed 16-bit values) and read by the skill painting.
//
// values[0]: the character's pose frame.
// values[1..9]: three effect slots of (number, dx, dy); the number is a 1-based index into the play
//   screen's effect templates, 0 for none; dx and dy are its offset.
// values[10..12]: the projectile slot (number, dx, dy): 1 to 99 shoots an arrow with arrow paint
//   number - 1, 100 and above a homing dart of kind number - 100, 0 nothing.
class FrameRect {
  public:
    FrameRect() = default;
    int32_t values[13] = {};
};
