#pragma once
#include <memory>

#include "foundation/ObjectList.h"

class DrawContext;

// Base of the world's effects and bubbles, with the shared lists the play screen updates and
// paints in a fixed order.
class EffectBase {
  public:
    virtual ~EffectBase() = default;
    virtual void update() {}
    virtual void paint(DrawContext&) {}

    static inline ObjectList<EffectBase> worldEffects;
    // Effects that ended; taken out of worldEffects at the start of the next tick.
    static inline ObjectList<EffectBase> removeQueue;
    static inline ObjectList<EffectBase> worldEffectsLate;
    static inline ObjectList<EffectBase> detailEffects;
    static inline ObjectList<EffectBase> groundEffects;
    static inline ObjectList<EffectBase> targetEffects;

    // One tick: drains removeQueue, then updates the five lists in their order.
    static void updateAll();
    // The map reset: empties every list but removeQueue.
    static void clearLists();

  protected:
    // Takes this effect out of one of the lists; nothing when it is not there.
    void leave(ObjectList<EffectBase>& list) const;
};
using EffectBasePtr = std::shared_ptr<EffectBase>;
