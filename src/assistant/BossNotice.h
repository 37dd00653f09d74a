#pragma once
#include <cstdint>
#include <memory>
#include <string>

// One boss notice of the assistant's list, made from a server notice that names a boss. Stub: the
// assistant's work reads the boss and map names out of the text.
class BossNotice {
  public:
    explicit BossNotice(std::string text) : text(std::move(text)) {}
    std::string text;
    std::string bossName, mapName;
    // -1 while the map's name is not in the server's table.
    int32_t mapId = -1;
};
