#pragma once
#include <cstdint>
#include <memory>

// An effect animation at a world point. Stub: the fields the shell gives it; the effects' work adds its
// sheet, update and paint.
class Effect {
  public:
    Effect(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t loop, int32_t loopCount)
        : id(id), x(x), y(y), layer(layer), loop(loop), loopCount(loopCount) {}

    int32_t id;
    int32_t x, y;
    int32_t layer;
    // Loops still to play; -1 plays for ever.
    int32_t loop;
    // Ticks to wait between loops; -1 leaves the manager at the end of a pass.
    int32_t loopCount;
    // Stubs of the effects' work: the frame reached and the paint transform.
    int32_t frameIndex = 0;
    int32_t transform = 0;
};
using EffectPtr = std::shared_ptr<Effect>;
