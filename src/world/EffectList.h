#pragma once
#include <memory>

#include "foundation/ObjectList.h"
#include "world/PictureEffect.h"

class DrawContext;

// The play screen's picture effects, one list per paint level. The lists live for the whole run.
class EffectList : public ObjectList<PictureEffect> {
  public:
    // Painted after the HUD in screen coordinates.
    static EffectList levelZero;
    // Painted in the world after the characters.
    static EffectList levelOne;
    // Painted right after the middle background layer.
    static EffectList otherLevel;

    static void addLevelZero(PictureEffectPtr effect) { levelZero.add(std::move(effect)); }
    static void addLevelOne(PictureEffectPtr effect) { levelOne.add(std::move(effect)); }
    static void addOtherLevel(PictureEffectPtr effect) { otherLevel.add(std::move(effect)); }
    static void updateAll();

    // Last to first; an effect that ends leaves at once.
    void updateList();
    void paintList(DrawContext& g) const;
};
