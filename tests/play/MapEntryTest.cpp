/*
 * Runs the steps of a map load by hand, in the order readMapInfo, endLoad, completeLoad, and
 * checks the state they leave in the statics of TileMap, GameScreen and MainCanvas. SetUp writes a
 * map file and one plain-coloured picture per tile number, so the tile expected at a cell can be
 * computed and then recognised by its colour on the canvas. The test then moves the character,
 * follows the camera for three ticks and compares the painted tiles with the same formula that
 * filled the map file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Main.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "platform/Thread.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/DrawingCanvas.h"
#include "support/HeadlessHost.h"
#include "world/TileMap.h"

namespace {

// The colour is a template argument so that each colour yields a plain function that pngOf can
// take; the pixel position is ignored.
template <uint32_t Colour>
uint32_t solid(int, int) {
    return Colour;
}

constexpr int32_t kWidth = 30, kHeight = 12, kTileSet = 2;
constexpr uint32_t kColours[3] = {0xFF0000, 0x00FF00, 0x0000FF};

// Gives tile numbers 1 to 3 in diagonal stripes: cell (2, 0) holds 1 + 2 % 3 = 3 and cell (0, 0)
// holds 1. Neighbouring cells always differ, so a picture painted one cell off shows the wrong
// colour.
int32_t fixtureTile(int32_t column, int32_t row) {
    return 1 + (column + row) % 3;
}

// The map load's own steps run directly at zoom level 1 on a packaged fixture map (the map file, the tile
// pictures of its tile set and the type lists), so the camera's look-ahead and the one-piece tile pictures
// are seen without a server; the loopback test takes the same road from the server's messages.
class MapEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Thread::setCurrentName(Main::mainThreadName);
        testsupport::HeadlessHost::resetClientState();
        canvas = std::make_unique<testsupport::DrawingCanvas>(480, 240, 1);
        // The braces make a vector of two bytes, width 30 and height 12, which head the file; the
        // tile bytes follow row by row.
        std::vector<uint8_t> map{kWidth, kHeight};
        for (int32_t row = 0; row < kHeight; ++row)
            for (int32_t column = 0; column < kWidth; ++column)
                map.push_back(static_cast<uint8_t>(fixtureTile(column, row)));
        const auto file = canvas->res() / "mymap" / "5";
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(map.data()), static_cast<std::streamsize>(map.size()));
        canvas->writeResource("x1/t/2/t_01", testsupport::pngOf(24, 24, solid<0xFFFF0000>));
        canvas->writeResource("x1/t/2/t_02", testsupport::pngOf(24, 24, solid<0xFF00FF00>));
        canvas->writeResource("x1/t/2/t_03", testsupport::pngOf(24, 24, solid<0xFF0000FF>));
    }
    void TearDown() override {
        canvas.reset();
        testsupport::HeadlessHost::resetClientState();
    }

    // Leaves isLoadingMap set until endLoad clears it. The map id 5 and tile set 2 must match the
    // names of the files written in SetUp.
    static void readMapInfo() {
        Char::isLoadingMap = true;
        GameScreen::clearMapLists();
        TileMap::mapId = 5;
        TileMap::planetId = 1;
        TileMap::tileSetId = kTileSet;
        TileMap::mapName = "Fixture";
        TileMap::zoneId = 4;
        TileMap::loadMap(TileMap::mapId);
    }
    static void endLoad() {
        // Command -82: tile set 2 makes tile 3 ground.
        TileMap::typeFlagValues = {{}, {TileMap::FLAG_GROUND}};
        TileMap::typeTileIds = {{}, {{3}}};
        TileMap::loadTileImagesIfChanged();
        TileMap::loadTileTypes(TileMap::tileSetId);
        Char::isLoadingMap = false;
    }
    static void completeLoad() {
        const auto me = Char::getOwnCharacter();
        // The camera is placed from my character's position and direction, so a test sets these
        // before calling completeLoad.
        GameScreen::loadCamera(true, -1, -1);
        GameScreen::initScreenParts();
        GameScreen::getInstance()->shownHp = me->hp;
        GameScreen::getInstance()->switchToMe();
    }

    std::unique_ptr<testsupport::DrawingCanvas> canvas;
};

TEST_F(MapEntryTest, EnteringAMapPlacesTheCameraFollowsMeAndPaintsTheTiles) {
    testsupport::CapturingSession session;
    const auto me = Char::getOwnCharacter();
    me->cx = 300;
    me->cy = 200;
    me->dir = 1;
    readMapInfo();
    endLoad();
    completeLoad();

    EXPECT_EQ(TileMap::width, kWidth);
    EXPECT_EQ(TileMap::height, kHeight);
    EXPECT_EQ(TileMap::tileFlagsAtCell(2, 0), TileMap::FLAG_GROUND) << "tile 3";
    EXPECT_EQ(TileMap::tileFlagsAtCell(0, 0), 0);
    // 300 + 480 / 6 - 240 across; 200 - 160 down, clamped to 24 * 11 - 240.
    EXPECT_EQ(GameScreen::cmx, 140);
    // The map is 12 * 24 = 288 px high, so the unclamped 40 would go past the limit of 24.
    EXPECT_EQ(GameScreen::cmy, 24);
    EXPECT_EQ(MainCanvas::currentScreen, GameScreen::instance);
    EXPECT_EQ(session.withCommand(-39).size(), 1u);

    // My character's update moves the target with it: its feet less half the screen, so the camera
    // leaves the look-ahead of the entry (140) for 332 - 240 on the tick after.
    me->cx += 32;
    std::vector<int32_t> steps;
    for (int i = 0; i < 3; ++i) {
        const int32_t before = GameScreen::cmx;
        GameScreen::getInstance()->update();
        steps.push_back(GameScreen::cmx - before);
    }
    EXPECT_EQ(GameScreen::camTargetX, 92);
    // The first tick still uses the old target. After that each step is a quarter of the distance
    // left: (92 - 140) / 4 = -12, then (92 - 128) / 4 = -9.
    EXPECT_EQ(steps, (std::vector<int32_t>{0, -12, -9}));

    canvas->clear();
    DrawContext g;
    g.translate(-GameScreen::cmx, -GameScreen::cmy);
    TileMap::paintTiles(g);
    testsupport::DrawingCanvas::save("map_entry_tiles.png");
    int32_t checked = 0;
    for (int32_t column = GameScreen::firstTileCol; column < GameScreen::lastTileCol; ++column) {
        if (column == 0 || column == kWidth - 1) continue;
        for (int32_t row = GameScreen::firstTileRow; row < GameScreen::lastTileRow; ++row) {
            // Samples the centre of the tile, 12 px in from its corner, with the same camera
            // offset as the translate above.
            const int32_t x = column * 24 - GameScreen::cmx + 12, y = row * 24 - GameScreen::cmy + 12;
            if (x < 0 || x >= 480 || y < 0 || y >= 240) continue;
            EXPECT_EQ(testsupport::DrawingCanvas::pixel(x, y) & 0xFFFFFF,
                      kColours[fixtureTile(column, row) - 1])
                << column << "," << row;
            ++checked;
        }
    }
    // Keeps the loop from passing without having compared a fair number of tiles.
    EXPECT_GT(checked, 100);
}

}  // namespace
