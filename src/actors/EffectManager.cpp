/*
 * Keeps one shared list of effects and walks it front to back for lookup, ticking, painting and
 * trimming. Adding appends, so the lowest index is the oldest, and lookup, removal and trimming
 * settle on the first match. Null entries are skipped by the walks and are the first to go in a
 * trim.
 */
#include "actors/EffectManager.h"

#include "actors/Char.h"

void EffectManager::addEffect(EffectPtr effect) {
    effects.add(std::move(effect));
    if (effects.size() > kMaxEffects) dropOldest();
}

void EffectManager::dropOldest() {
    const auto me = Char::getOwnCharacter();
    for (int32_t i = 0; i < effects.size(); ++i) {
        const auto effect = effects.at(i);
        // While my character exists, an effect bound to no character, or to one that is gone,
        // locks to null and so counts as droppable.
        if (!effect || effect->c.lock() != me) {
            effects.removeAt(i);
            return;
        }
    }
}

EffectPtr EffectManager::findEffect(int32_t id) {
    for (const auto& effect : effects) {
        if (effect && effect->id == id) return effect;
    }
    return nullptr;
}

void EffectManager::removeEffect(int32_t id) {
    if (const auto effect = findEffect(id)) effects.remove(effect);
}

void EffectManager::updateAll() {
    for (int32_t i = 0; i < effects.size(); ++i) {
        // Held here, so an effect that removes itself lives to the end of its update.
        const EffectPtr effect = effects.at(i);
        if (effect) effect->update();
    }
}

void EffectManager::paintLayer(DrawContext& g, int32_t layer) {
    for (int32_t i = 0; i < effects.size(); ++i) {
        const EffectPtr effect = effects.at(i);
        if (effect && effect->layer == layer) effect->paint(g);
    }
}

void EffectManager::paintBackgroundLayer(DrawContext& g, int32_t dx, int32_t dy, int32_t n) {
    for (int32_t i = 0; i < effects.size(); ++i) {
        // For example, n 2 paints the effects of layer -2.
        const EffectPtr effect = effects.at(i);
        // Layer 0 is never painted here, also not with the nearest background layer (n 0).
        if (effect && effect->layer < 0 && effect->layer == -n) effect->paintAt(g, dx, dy);
    }
}
