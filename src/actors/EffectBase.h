#pragma once
#include <memory>

#include "foundation/ObjectList.h"

class DrawContext;

// Base of the world effects (attached effects, darts, target effects, NPC text bubbles) and their
// static lists. Stub: the lists and the two virtual operations; the effects' work adds the subclasses.
class EffectBase {
  public:
    virtual ~EffectBase() = default;
    virtual void update() {}
    virtual void paint(DrawContext&) {}

    static inline ObjectList<EffectBase> worldEffects;
    // Effects that ended: taken out of worldEffects before the next updates.
    static inline ObjectList<EffectBase> removeQueue;
    static inline ObjectList<EffectBase> worldEffectsLate;
    static inline ObjectList<EffectBase> detailEffects;
    static inline ObjectList<EffectBase> groundEffects;
    static inline ObjectList<EffectBase> targetEffects;
};
