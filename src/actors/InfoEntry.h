#pragma once
#include <cstdint>
#include <string>

// One row of a top list: rank, the player's id and looks, name and two info lines.
class InfoEntry {
  public:
    int32_t rank = 0;
    int32_t playerId = 0;
    int16_t head = 0;
    // Small image id of the icon; -1 draws the head part instead.
    int16_t avatar = -1;
    int16_t bodyId = 0, legId = 0;
    std::string name;
    std::string info;
    std::string info2;
};
