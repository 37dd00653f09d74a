#pragma once
#include <cstdint>
#include <memory>

#include "actors/EffectBase.h"
#include "actors/EffectTemplate.h"

// An effect template played a given number of times at a fixed point of the view that paints it.
class TargetEffect : public EffectBase {
  public:
    EffectTemplatePtr template_;
    int32_t frameIndex = 0;
    int32_t x = 0, y = 0;
    // Passes still to play.
    int16_t count = 0;

    // Plays template number k (1-based) at (x, y); nothing when that template is missing or has no frames.
    static std::shared_ptr<TargetEffect> add(int32_t k, int32_t x, int32_t y, int16_t count);
    void update() override;
    void paint(DrawContext& g) override;
    // Template number k, or null when the table has no template with frames there.
    static EffectTemplatePtr templateAt(int32_t k);
    // At zoom 1 a frame draws at most seven template animations; counts this one.
    static bool takeDrawSlot();
};
