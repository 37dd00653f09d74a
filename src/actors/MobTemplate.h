#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/SpriteSheet.h"

// A monster kind of the game data. Thin holder; the monsters' work adds its picture cache.
class MobTemplate {
  public:
    int32_t templateId = 0;
    // Movement kind: 0 static, 1 to 3 walkers, 4 and 5 flyers.
    int8_t type = 0;
    std::string name;
    int32_t hp = 0;
    int8_t rangeMove = 0;
    int8_t speed = 0;
    int8_t dartType = 0;
    // Null until loaded.
    SpriteSheetPtr spriteSheet;
};
using MobTemplatePtr = std::shared_ptr<MobTemplate>;
