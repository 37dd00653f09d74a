#include "world/AttachedEffect.h"

#include "actors/Char.h"
#include "actors/Mob.h"

std::shared_ptr<AttachedEffect> AttachedEffect::addToCharacter(int32_t templateId, int32_t x, int32_t y,
                                                               int32_t loopCount) {
    auto effect = std::make_shared<AttachedEffect>();
    effect->templateId = templateId;
    effect->x = x;
    effect->y = y;
    effect->loopCount = loopCount;
    worldEffects.add(effect);
    return effect;
}

std::shared_ptr<AttachedEffect> AttachedEffect::addToCharacter(int32_t templateId,
                                                               const std::shared_ptr<Char>& target,
                                                               int32_t loopCount) {
    auto effect = addToCharacter(templateId, target ? target->cx : 0, target ? target->cy : 0, loopCount);
    effect->character = target;
    return effect;
}

std::shared_ptr<AttachedEffect> AttachedEffect::addToCharacter(int32_t templateId,
                                                               const std::shared_ptr<Mob>& target,
                                                               int32_t loopCount) {
    auto effect = addToCharacter(templateId, target ? target->x : 0, target ? target->y : 0, loopCount);
    effect->mob = target;
    return effect;
}
