/*
 * Updates the shared effect lists once a tick and empties them on a map reset. Ended effects leave
 * worldEffects before the updates start, so that list gives them no further tick.
 */
#include "actors/EffectBase.h"

#include <vector>

namespace {
// Effects add and remove themselves while they update, so each pass walks a copy.
void updateEach(const ObjectList<EffectBase>& list) {
    // The copy also keeps effects alive: one removed during the pass still gets its update in it.
    const std::vector<EffectBasePtr> snapshot(list.begin(), list.end());
    for (const auto& effect : snapshot) {
        if (effect) effect->update();
    }
}
}  // namespace

void EffectBase::updateAll() {
    for (const auto& ended : removeQueue) worldEffects.remove(ended);
    for (int32_t i = removeQueue.size() - 1; i >= 0; --i) removeQueue.removeAt(i);
    updateEach(worldEffects);
    updateEach(worldEffectsLate);
    updateEach(detailEffects);
    updateEach(groundEffects);
    updateEach(targetEffects);
}

void EffectBase::clearLists() {
    worldEffects.clear();
    worldEffectsLate.clear();
    detailEffects.clear();
    groundEffects.clear();
    targetEffects.clear();
}

void EffectBase::leave(ObjectList<EffectBase>& list) const {
    for (int32_t i = 0; i < list.size(); ++i) {
        if (list.at(i).get() == this) {
            list.removeAt(i);
            return;
        }
    }
}
