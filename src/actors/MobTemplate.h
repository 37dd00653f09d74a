#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/SpriteSheet.h"

// One monster template: how monsters of it move, their hit points back after a vanish, their dart,
// and the sprite sheet they share (none until loaded).
class MobTemplate {
  public:
    int8_t templateId = 0;
    // 0 static, 1 to 3 walkers, 4 and 5 flyers; above 5 neither walk nor leave standing by themselves.
    int8_t type = 0;
    std::string name;
    int32_t hp = 0;
    // Half-width of the roaming strip around the home point.
    int8_t rangeMove = 0;
    int8_t speed = 0;
    int8_t dartType = 0;
    SpriteSheetPtr spriteSheet;
};
using MobTemplatePtr = std::shared_ptr<MobTemplate>;
