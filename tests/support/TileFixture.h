#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "actors/Char.h"

namespace testsupport {

// A small tile map drawn as rows of cells, one character per 24-pixel cell:
//   '.' nothing   '#' ground        '>' wall met moving right   '<' wall met moving left
//   'B' solid block (ground, both walls, ceiling)   '^' ceiling   '~' water   'm' marked ground
// It replaces the current map for one test and forgets it (waypoints too) when it goes.
class TileFixture {
  public:
    static constexpr int32_t kCell = 24;

    struct Tick {
        int32_t tick, cx, cy, state, frame;
    };

    explicit TileFixture(const std::vector<std::string>& rows, int32_t mapId = 1);
    ~TileFixture();
    TileFixture(const TileFixture&) = delete;
    TileFixture& operator=(const TileFixture&) = delete;

    // The top of a row, where feet stand on its ground.
    static int32_t rowTop(int32_t row) { return row * kCell; }
    // The middle of a column.
    static int32_t columnMiddle(int32_t column) { return column * kCell + kCell / 2; }
    static int32_t flagsOf(char cell);
    // Twenty cells wide and twelve high, ground in row 10: feet on it stand at y 240.
    static std::vector<std::string> flatRows();
    static constexpr int32_t kFlatGroundY = 240;

    void addWaypoint(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY, bool isEnter,
                     bool isOffline = false);
    // Runs that many updates of the character, one canvas tick each, and records where it is after each.
    std::vector<Tick> run(Char& character, int32_t ticks);
};

}  // namespace testsupport
