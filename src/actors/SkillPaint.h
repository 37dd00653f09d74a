#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/FrameRect.h"

// A skill animation: its frames standing and in the air. Thin holder; the skill-painting work
// completes it.
class SkillPaint {
  public:
    int32_t id = 0;
    std::vector<FrameRect> frames;
    std::vector<FrameRect> framesAlt;
};
using SkillPaintPtr = std::shared_ptr<SkillPaint>;
