#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/FrameRect.h"

// A skill animation: its frames standing and in the air (FrameRect: the pose, three effect slots and
// one projectile slot, each slot its number, dx and dy).
class SkillPaint {
  public:
    // Its index in the play screen's table.
    int32_t id = 0;
    int32_t duration = 0;
    // Used by the character's skill animation.
    int32_t value2 = 0;
    std::vector<FrameRect> frames;
    std::vector<FrameRect> framesAlt;
};
using SkillPaintPtr = std::shared_ptr<SkillPaint>;
