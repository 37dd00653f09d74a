/*
 * Turns rows of characters into the tile map's static fields, and drives a character over them
 * tick by tick. The constructor overwrites the current map, and the destructor empties it instead
 * of bringing an earlier one back.
 */
#include "support/TileFixture.h"

#include <stdexcept>

#include "app/MainCanvas.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace testsupport {

TileFixture::TileFixture(const std::vector<std::string>& rows, int32_t mapId) {
    if (rows.empty()) throw std::invalid_argument("a map needs rows");
    TileMap::mapId = mapId;
    TileMap::width = static_cast<int32_t>(rows.front().size());
    TileMap::height = static_cast<int32_t>(rows.size());
    TileMap::typeFlags.clear();
    for (const auto& row : rows) {
        if (static_cast<int32_t>(row.size()) != TileMap::width)
            throw std::invalid_argument("ragged map rows");
        // Flags are stored row by row, so the cell at a column and row sits at row * width +
        // column.
        for (const char cell : row) TileMap::typeFlags.push_back(flagsOf(cell));
    }
    TileMap::waypoints.clear();
}

TileFixture::~TileFixture() {
    TileMap::mapId = 0;
    TileMap::width = TileMap::height = 0;
    TileMap::typeFlags.clear();
    TileMap::waypoints.clear();
}

int32_t TileFixture::flagsOf(char cell) {
    switch (cell) {
        case '.':
            return 0;
        case '#':
            return 2;
        case '>':
            return 4;
        case '<':
            return 8;
        case 'B':
            // Flags are bits that add up: ground, both walls and ceiling give 2 + 4 + 8 + 8192 =
            // 8206.
            return 2 | 4 | 8 | 8192;
        case '^':
            return 8192;
        case '~':
            return 64;
        case 'm':
            return 2 | 1024;
        default:
            throw std::invalid_argument(std::string("unknown map cell ") + cell);
    }
}

std::vector<std::string> TileFixture::flatRows() {
    // Rows 0 to 9 are empty, so the ground of row 10 starts at 10 * 24 = 240.
    std::vector<std::string> rows(10, std::string(20, '.'));
    rows.emplace_back(20, '#');
    rows.emplace_back(20, 'B');
    return rows;
}

void TileFixture::addWaypoint(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY, bool isEnter,
                              bool isOffline) {
    TileMap::waypoints.push_back(std::make_shared<Waypoint>(minX, minY, maxX, maxY, isEnter, isOffline));
}

std::vector<TileFixture::Tick> TileFixture::run(Char& character, int32_t ticks) {
    std::vector<Tick> seen;
    for (int32_t i = 0; i < ticks; ++i) {
        // The tick moves on before the update, so the first record carries the starting tick plus
        // one.
        ++MainCanvas::gameTick;
        character.update();
        seen.push_back({MainCanvas::gameTick, character.cx, character.cy, character.state, character.frame});
    }
    return seen;
}

}  // namespace testsupport
