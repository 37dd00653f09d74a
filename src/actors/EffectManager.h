#pragma once
#include <cstdint>

#include "actors/Effect.h"
#include "foundation/ObjectList.h"

class DrawContext;

// The position effects running on the current map: updated once a tick, painted by layer.
class EffectManager {
  public:
    // In insertion order.
    static inline ObjectList<Effect> effects;

    // A flood from the server cannot grow the list past this.
    static constexpr int32_t kMaxEffects = 512;

    // Beyond kMaxEffects drops the oldest effect that does not follow my character.
    static void addEffect(EffectPtr effect);
    // The first effect with that id, or null.
    static EffectPtr findEffect(int32_t id);
    // Removes the first effect with that id.
    static void removeEffect(int32_t id);
    // Effects may remove themselves while they update: the walk goes by index and re-reads the size.
    static void updateAll();
    static void paintLayer1(DrawContext& g) { paintLayer(g, 1); }
    static void paintLayer2(DrawContext& g) { paintLayer(g, 2); }
    static void paintLayer3(DrawContext& g) { paintLayer(g, 3); }
    // Painted by the canvas after everything else.
    static void paintLayer4(DrawContext& g) { paintLayer(g, 4); }
    // Effects of layer -n, moved with background layer n + 1 by its parallax displacement.
    static void paintBackgroundLayer(DrawContext& g, int32_t dx, int32_t dy, int32_t n);

  private:
    static void dropOldest();
    static void paintLayer(DrawContext& g, int32_t layer);
};
