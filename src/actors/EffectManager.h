#pragma once
#include "actors/Effect.h"
#include "foundation/ObjectList.h"

class DrawContext;

// The running effects. Stub: the list, its additions and the top layer the canvas paints last; the effects'
// work completes it.
class EffectManager {
  public:
    static inline ObjectList<Effect> effects;
    static void addEffect(EffectPtr effect) { effects.add(std::move(effect)); }
    static void paintLayer4(DrawContext&) {}
    // Effects attached to background layer `layer` (0 nearest), at the layer's scroll x and bottom y.
    static void paintBackgroundLayer(DrawContext&, int32_t x, int32_t y, int32_t layer) { (void)x, (void)y, (void)layer; }
    // One tick of every running effect. Stub: the effects' work advances them.
    static void updateAll() {}
};
