/*
 * Takes a client from login through loading the game data into a packaged map, then checks the
 * map's fields, the camera and the painted pixels. The map and its tile pictures are written to
 * the resource directory first, since entering the map reads them. fixtureTile decides both the
 * bytes of the map file and the colours expected on the canvas, so the two cannot drift apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "dispatch/GameDataState.h"
#include "foundation/DrawContext.h"
#include "platform/Host.h"
#include "platform/Paths.h"
#include "platform/SdlSurface.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "support/MapRoad.h"
#include "world/TileMap.h"

using namespace testsupport;

namespace {

constexpr int32_t kWidth = 40, kHeight = 20, kGroundRow = 8;
// Indexed by tile number less 1, without alpha; the order has to match the pictures written below.
constexpr uint32_t kColours[3] = {0xFF0000, 0x00FF00, 0x0000FF};

// Tile 1 (red, ground by the road's tile types) from the ground row down; green and blue tiles 2 and 3
// above it, which my character falls through.
int32_t fixtureTile(int32_t column, int32_t row) {
    // The chequer above the ground makes a shift by a single column or row show up as a wrong
    // colour.
    return row >= kGroundRow ? 1 : 2 + (column + row) % 2;
}

// The colour is a template argument so that each one is a plain function of the pixel position, as
// handed to pngOf.
template <uint32_t Colour>
uint32_t solid(int, int) {
    return Colour;
}

void writeResource(const std::filesystem::path& name, const std::vector<uint8_t>& bytes) {
    const auto file = platform::Paths::resourceDir() / name;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The packaged map 21 of tile set 1 and the set's tile pieces at zoom level 2 (48 pixels for 24).
void writeFixtureMap() {
    // Width and height come first, a byte each, then one byte per cell, row after row: 2 + 40 * 20
    // = 802 bytes.
    std::vector<uint8_t> map{kWidth, kHeight};
    for (int32_t row = 0; row < kHeight; ++row)
        for (int32_t column = 0; column < kWidth; ++column)
            map.push_back(static_cast<uint8_t>(fixtureTile(column, row)));
    writeResource("mymap/21", map);
    writeResource("x2/t/1$1", pngOf(48, 48, solid<0xFFFF0000>));
    writeResource("x2/t/1$2", pngOf(48, 48, solid<0xFF00FF00>));
    writeResource("x2/t/1$3", pngOf(48, 48, solid<0xFF0000FF>));
}

class MapEntryLoopbackTest : public ::testing::Test {
  protected:
    dispatchtest::GameDataState state;
    // Declared before the road, which refers to it and so must be built later and destroyed
    // earlier.
    DispatchClient client;
    MapRoad road{client};
};

}  // namespace

TEST_F(MapEntryLoopbackTest, EnteringAPackagedMapPlacesTheCameraFollowsMeAndPaintsTheTiles) {
    writeFixtureMap();
    ASSERT_TRUE(road.logIn());
    ASSERT_TRUE(road.loadGameData());
    road.sendTileTypesAndTask();
    road.sendMyCharacter(MapRoad::defaultCharacter());
    MapHeader header = MapRoad::defaultHeader();
    header.planetId = 1;
    header.zoneId = 3;
    ASSERT_TRUE(road.enterMap(header, MapRoad::defaultBody(), kWidth, kHeight, kGroundRow, true).has_value());
    road.tick(5);

    EXPECT_EQ(TileMap::mapId, 21);
    EXPECT_EQ(TileMap::mapName, "Town");
    EXPECT_EQ(TileMap::planetId, 1);
    EXPECT_EQ(TileMap::zoneId, 3);
    EXPECT_EQ(TileMap::tileSetId, 1);
    ASSERT_EQ(TileMap::width, kWidth);
    ASSERT_EQ(TileMap::height, kHeight);
    for (int32_t column : {0, 17, kWidth - 1}) {
        EXPECT_EQ(TileMap::tileFlagsAtCell(column, kGroundRow), TileMap::FLAG_GROUND) << column;
        EXPECT_EQ(TileMap::tileFlagsAtCell(column, kGroundRow - 1), 0) << column;
    }
    // My character at (96, 192) would put the camera left of and above the map: it is clamped.
    EXPECT_EQ(GameScreen::cmx, 24);
    EXPECT_EQ(GameScreen::cmy, 0);
    EXPECT_EQ(MainCanvas::currentScreen, GameScreen::instance);
    // Adds the frames passed over while waiting for others to those still arriving, so a second
    // -39 is caught on either side.
    size_t reloads = static_cast<size_t>(std::count_if(client.skipped().begin(), client.skipped().end(),
                                                        [](const auto& f) { return f.command == -39; }));
    while (client.awaitFrame(-39, 500)) ++reloads;
    EXPECT_EQ(reloads, 1u);

    // Walking right as a held key does; once the target passes the left clamp the camera follows, each
    // tick a quarter of the way (in sixteenths, so within a pixel).
    const auto me = Char::getOwnCharacter();
    ASSERT_EQ(me->state, 1);
    int32_t followed = 0;
    // From x 96 to 600 takes about 101 ticks at 5 px each; 120 leaves some room and still ends the
    // loop if the walk gets stuck.
    for (int i = 0; i < 120 && me->cx < 600; ++i) {
        me->dir = 1;
        me->state = 2;
        me->vx = 5;
        // Read before the tick, which moves the camera.
        const int32_t before = GameScreen::cmx;
        road.tick(1);
        const int32_t gap = GameScreen::camTargetX - before;
        // While the target is left of the clamped camera the gap is negative. Such ticks and small
        // gaps are not measured; `followed` makes sure that enough others were.
        if (gap <= 24) continue;
        // A gap of 40 should move the camera by 10, and 9 to 11 is accepted.
        EXPECT_LE(std::abs(GameScreen::cmx - before - gap / 4), 1) << "tick " << i << ", gap " << gap;
        ++followed;
    }
    EXPECT_GE(me->cx, 600);
    EXPECT_GT(followed, 20);
    EXPECT_NEAR(GameScreen::camTargetX, me->cx - GameScreen::halfWidth, 5) << "the target is my character";

    platform::SdlSurface::instance().beginFrame();
    DrawContext g;
    // Shifts by the camera, so that tiles painted at map positions land on the canvas.
    g.translate(-GameScreen::cmx, -GameScreen::cmy);
    TileMap::paintTiles(g);
    DrawingCanvas::save("map_entry_loopback_tiles.png");
    const int32_t zoom = DrawContext::zoomLevel;
    int32_t checked = 0;
    for (int32_t column = GameScreen::firstTileCol; column < GameScreen::lastTileCol; ++column) {
        if (column == 0 || column == kWidth - 1) continue;
        for (int32_t row = GameScreen::firstTileRow; row < GameScreen::lastTileRow; ++row) {
            // The centre of the tile on the canvas: with the camera at 24, column 3 gives 72 - 24
            // + 12 = 60, which is pixel 120 at zoom 2.
            const int32_t x = column * 24 - GameScreen::cmx + 12, y = row * 24 - GameScreen::cmy + 12;
            // The range of visible tiles may reach beyond the canvas, where there is no pixel to
            // read.
            if (x < 0 || x >= MainCanvas::w || y < 0 || y >= MainCanvas::h) continue;
            EXPECT_EQ(DrawingCanvas::pixel(x * zoom, y * zoom) & 0xFFFFFF, kColours[fixtureTile(column, row) - 1])
                << column << "," << row;
            ++checked;
        }
    }
    // Guards against a pass in which nearly every tile was skipped.
    EXPECT_GT(checked, 150);
}
