#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/MessageBuilder.h"

namespace testsupport {

// The records of a map message, written in the order the server sends them.
struct MapExit {
    int16_t minX = 0, minY = 0, maxX = 24, maxY = 24;
    bool isEnter = false, isOffline = false;
    std::string name = "Exit";
};
struct MapMob {
    int8_t templateId = 0;
    int32_t hp = 100;
    int16_t x = 0, y = 0;
    int8_t status = 5;
    bool isBig = false;
};
struct MapNpc {
    int8_t templateId = 0;
    int16_t cx = 0, cy = 0;
    int8_t status = 0;
    int16_t avatar = 0;
};
struct MapGroundItem {
    int16_t itemMapID = 0, itemTemplateID = 0, x = 0, y = 0;
    int32_t playerId = -1;
    int16_t r = 0;
};
struct MapDecoration {
    int16_t id = 0, x = 0, y = 0;
};

struct MapHeader {
    int32_t mapId = 1;
    int8_t planetId = 0, tileSetId = 1, backgroundType = 0;
    std::string mapName = "Map";
    int8_t zoneId = 0;
};

struct MapBody {
    int16_t x = 48, y = 48;
    std::vector<MapExit> exits;
    std::vector<MapMob> mobs;
    std::vector<MapNpc> npcs;
    std::vector<MapGroundItem> items;
    std::vector<MapDecoration> decorations;
    std::vector<std::pair<std::string, std::string>> effects;
    int8_t bgVariant = 0;
    int8_t arrivalKind = 0;
};

void writeMapBody(MessageBuilder& m, const MapBody& body);
// Command -24: the header, the body and, unless left out, the dark-map byte.
MessageBuilder mapMessage(const MapHeader& header, const MapBody& body, bool withDarkFlag = true);
// The packaged tile file of a map under the resource folder: width x height cells, ground on row groundRow.
void writeTileFile(int32_t mapId, int32_t width, int32_t height, int32_t groundRow, int32_t groundTile = 1);
// Command -28/10: the grid of the map being entered, ground tiles on row groundRow.
MessageBuilder tileGridMessage(int32_t width, int32_t height, int32_t groundRow, int32_t groundTile = 1);

}  // namespace testsupport
