#pragma once
#include "foundation/ObjectList.h"

class DrawContext;

// Base of the effects that live in the shared world lists. Stub: the shared list that attached effects
// join and the canvas's reset empties; the effects' work adds the other lists and the passes.
class EffectBase {
  public:
    virtual ~EffectBase() = default;
    virtual void update() {}
    virtual void paint(DrawContext&) {}

    // Attached effects and NPC text bubbles add themselves.
    static inline ObjectList<EffectBase> worldEffects;
};
