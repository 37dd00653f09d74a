#pragma once
#include <cstdint>
#include <memory>

#include "actors/EffectBase.h"

class Char;
class Mob;

// An effect animation at a map point or following a character. Stub: it joins the world effects
// with what it was started with; the effects' work adds its frames, update and paint.
class AttachedEffect : public EffectBase {
  public:
    int32_t templateId = 0;
    int32_t x = 0, y = 0;
    int32_t loopCount = 0;
    std::weak_ptr<Char> character;
    std::weak_ptr<Mob> mob;

    // Starts an effect at (x, y).
    static std::shared_ptr<AttachedEffect> addToCharacter(int32_t templateId, int32_t x, int32_t y,
                                                          int32_t loopCount);
    // Starts an effect that follows the character.
    static std::shared_ptr<AttachedEffect> addToCharacter(int32_t templateId,
                                                          const std::shared_ptr<Char>& target,
                                                          int32_t loopCount);
    // Starts an effect that follows the monster.
    static std::shared_ptr<AttachedEffect> addToCharacter(int32_t templateId,
                                                          const std::shared_ptr<Mob>& target,
                                                          int32_t loopCount);
};
