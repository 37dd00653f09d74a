#pragma once
#include <memory>

#include "foundation/ObjectList.h"

// Effects on the map. Stub: the list the start screens update; the effects work completes the class.
class EffectBase {
  public:
    virtual ~EffectBase() = default;
    virtual void update() {}
    // Attached effects, darts and NPC text bubbles.
    static inline ObjectList<EffectBase> worldEffects;
};
