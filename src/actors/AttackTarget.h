#pragma once
#include <cstdint>
#include <memory>

class Char;
class EffectTemplate;
class Mob;

// A target of an attack with the effect shown on it.
class AttackTarget {
  public:
    int32_t index = 0;
    std::shared_ptr<Mob> mob;
    std::shared_ptr<Char> character;
    std::shared_ptr<EffectTemplate> template_;
    bool flag = false;

    // The small image of frame `index` of the effect; throws std::out_of_range when the effect or the
    // frame is missing, like any bad index.
    int32_t imageIdOf() const;
};
