/*
 * Appends a new effect to worldEffects, which then shares its ownership.
 */
#include "actors/AttachedEffect.h"

#include <memory>

void AttachedEffect::addToCharacter(int32_t templateId, int32_t x, int32_t y, int32_t loops) {
    worldEffects.add(std::make_shared<AttachedEffect>(templateId, x, y, loops));
}
