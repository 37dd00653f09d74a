#include "world/EffectList.h"

#include <vector>

EffectList EffectList::levelZero;
EffectList EffectList::levelOne;
EffectList EffectList::otherLevel;

void EffectList::updateAll() {
    levelZero.updateList();
    levelOne.updateList();
    otherLevel.updateList();
}

void EffectList::updateList() {
    for (int32_t i = size() - 1; i >= 0; --i) {
        const auto effect = at(i);
        if (!effect) continue;
        // A landing banner may append its follow-up; the entries before i stay where they are.
        effect->update();
        if (effect->ended) removeAt(i);
    }
}

void EffectList::paintList(DrawContext& g) const {
    const std::vector<PictureEffectPtr> snapshot(begin(), end());
    for (const auto& effect : snapshot) {
        if (effect && !effect->ended) effect->paint(g);
    }
}
