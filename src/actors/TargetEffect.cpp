/*
 * Plays an effect's frames for a set number of passes: add puts it in the shared list, update
 * takes it out after the last pass, and paint draws its current frame.
 */
#include "actors/TargetEffect.h"

#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"

namespace {
constexpr int32_t kMostDrawnAtZoom1 = 7;
constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X + DrawContext::ANCHOR_CENTER_Y;
}  // namespace

EffectTemplatePtr TargetEffect::templateAt(int32_t k) {
    if (k < 1 || static_cast<size_t>(k) > GameScreen::effectTemplates.size()) return nullptr;
    const auto& found = GameScreen::effectTemplates[static_cast<size_t>(k - 1)];
    return found && !found->frames.empty() ? found : nullptr;
}

bool TargetEffect::takeDrawSlot() {
    if (DrawContext::zoomLevel != 1) return true;
    // The count goes up even when the draw is refused: the eighth call compares 8 with 7 and
    // returns false.
    return ++GameScreen::targetEffectCount <= kMostDrawnAtZoom1;
}

std::shared_ptr<TargetEffect> TargetEffect::add(int32_t k, int32_t x, int32_t y, int16_t count) {
    auto found = templateAt(k);
    if (!found) return nullptr;
    auto effect = std::make_shared<TargetEffect>();
    effect->template_ = std::move(found);
    effect->x = x;
    effect->y = y;
    effect->count = count;
    targetEffects.add(effect);
    return effect;
}

void TargetEffect::update() {
    if (++frameIndex < static_cast<int32_t>(template_->frames.size())) return;
    // With count 2, the first pass ends with before 2 and restarts, the second with 1 and leaves.
    // A count of 0 or less still plays one pass.
    const int16_t before = count--;
    if (before < 2) {
        leave(targetEffects);
    } else {
        frameIndex = 0;
    }
}

void TargetEffect::paint(DrawContext& g) {
    if (!takeDrawSlot()) return;
    if (frameIndex < 0 || static_cast<size_t>(frameIndex) >= template_->frames.size()) return;
    const EffectFrame& f = template_->frames[static_cast<size_t>(frameIndex)];
    SmallImageStore::drawSmallImage(g, f.imageId, x + f.dx, y + f.dy, 0, kCentred);
}
