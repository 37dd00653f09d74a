#pragma once
#include <cstdint>
#include <memory>

#include "foundation/FrameStrip.h"

// One flashing animation of a sparkle: it waits its delay, then plays its strip.
class EffectPart {
  public:
    int32_t x = 0, y = 0;
    // Ticks of the current cycle.
    int32_t tick = 0;
    int32_t delay = 0;
    std::shared_ptr<FrameStrip> strip;

    void update() { tick += 1; }
};
using EffectPartPtr = std::shared_ptr<EffectPart>;
