#pragma once
#include <cstdint>

#include "actors/EffectBase.h"

// An effect of the play screen's effect table played at a world point. Stub: it only joins the shared
// list with what it was given; the effects' work adds its frames, update and paint.
class AttachedEffect : public EffectBase {
  public:
    AttachedEffect(int32_t templateId, int32_t x, int32_t y, int32_t loops)
        : templateId(templateId), x(x), y(y), loops(loops) {}

    // Starts template `templateId` (the effect table's entry templateId - 1) at (x, y) for `loops` passes.
    static void addToCharacter(int32_t templateId, int32_t x, int32_t y, int32_t loops);

    int32_t templateId;
    int32_t x, y;
    int32_t loops;
};
