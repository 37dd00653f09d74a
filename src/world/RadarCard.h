#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/ItemOption.h"

class Char;
class Mob;

// One collection card. Stub: the fields the server fills; the radar work draws it and builds its info.
class RadarCard {
  public:
    int16_t id = 0;
    // Position in the server's list, from 1.
    int32_t index = 0;
    int16_t iconId = 0;
    int8_t rarity = 0;
    int8_t progress = 0, progressMax = 0;
    // Not 0: the preview is a character figure, else a monster.
    int8_t isCharacter = 0;
    std::shared_ptr<Char> previewCharacter;
    std::shared_ptr<Mob> previewMonster;
    std::string name, description;
    // 0: not owned.
    int8_t level = 0;
    // 1: in use.
    int8_t inUse = 0;
    std::vector<ItemOptionPtr> options;

    void setCardLevel(int8_t value) { level = value; }
    void setUseState(int8_t value) { inUse = value; }
};
using RadarCardPtr = std::shared_ptr<RadarCard>;
