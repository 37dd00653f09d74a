/*
 * Checks which pictures the tile map paints, and where, by recording the draw calls instead of
 * looking at pixels. The fixture writes an empty map file, loads it and places the camera through
 * the character; a test then sets single cells, paints and compares the recorded draws. Map,
 * camera and switches are static, so the client state is reset before and after each test. After
 * loading another grid, enter has to run again so that the camera fits it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "foundation/DrawContext.h"
#include "platform/Thread.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "support/TempFolder.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"
#include "world/TileMap.h"

using testsupport::RecordingSurface;

namespace {

// One recorded paint: the texture and the top left corner of its target, in map pixels and not
// relative to the camera. Textures are compared by address, so pictures of equal size still
// differ.
struct Draw {
    const platform::Texture* texture;
    int32_t x, y;
    bool operator==(const Draw&) const = default;
};

// A 20 x 10 map on a 240 x 120 canvas with my character at (200, 100): the camera stands at (120, 20),
// away from both edges. Tile pictures are three 24 x 24 pieces; the water pictures are strips.
class TileMapPaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Thread::setCurrentName(Main::mainThreadName);
        testsupport::HeadlessHost::resetClientState();
        MainCanvas::w = 240;
        MainCanvas::h = 120;
        for (auto& piece : pieces) piece = Picture::createImage(24, 24);
        // Tile numbers count from 1: tile 1 is pieces[0] and tile 3 is pieces[2], while 0 leaves
        // the cell empty.
        TileMap::tilePictures = {pieces[0], pieces[1], pieces[2]};
        // The 96 rows make four water frames of 24.
        TileMap::waterFramesPicture = Picture::createImage(24, 96);
        TileMap::waterFramesAltPicture = Picture::createImage(24, 96);
        TileMap::surfacePicture = Picture::createImage(24, 48);
        loadGrid(20, 10);
        enter(200, 100);
    }
    void TearDown() override { testsupport::HeadlessHost::resetClientState(); }

    // The file holds the width, the height and one zero byte per cell, so 202 bytes for 20 x 10.
    // Both sizes must fit into a byte. All cells start out empty.
    void loadGrid(int32_t width, int32_t height) {
        std::vector<uint8_t> bytes{static_cast<uint8_t>(width), static_cast<uint8_t>(height)};
        bytes.resize(2 + static_cast<size_t>(width * height), 0);
        const auto file = folders.res() / "mymap" / "1";
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before loadMap reads it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        TileMap::loadMap(1);
    }
    // The camera is placed from the character's position, so that is set first.
    static void enter(int32_t x, int32_t y) {
        const auto me = Char::getOwnCharacter();
        me->cx = x;
        me->cy = y;
        GameScreen::loadCamera(true, -1, -1);
    }
    // Cells are stored row by row: column 6 of row 2 is index 46 on a map 20 wide and 22 on one 8
    // wide. Tile and flags are both replaced, so nothing of an earlier case remains. An index past
    // the end throws.
    static void setCell(int32_t column, int32_t row, int32_t tile, int32_t flags) {
        const auto index = static_cast<size_t>(column + row * TileMap::width);
        TileMap::tiles.at(index) = tile;
        TileMap::typeFlags.at(index) = flags;
    }
    // Keeps the picture draws in painting order and drops other kinds of call. Fractions of a
    // position are cut off.
    std::vector<Draw> draws() const {
        std::vector<Draw> out;
        for (const auto& c : surface.calls) {
            if (c.kind == RecordingSurface::Kind::TextureRegion || c.kind == RecordingSurface::Kind::Texture)
                out.push_back(
                    Draw{c.texture, static_cast<int32_t>(c.rect.x), static_cast<int32_t>(c.rect.y)});
        }
        return out;
    }
    const platform::Texture* piece(int32_t index) const {
        return pieces[static_cast<size_t>(index)]->texture.get();
    }
    // Returns a bare pointer for comparing, so the picture has to be kept alive elsewhere.
    static const platform::Texture* of(const PicturePtr& picture) { return picture->texture.get(); }

    testsupport::TempAppFolders folders;
    RecordingSurface surface;
    DrawContext g;
    std::array<PicturePtr, 3> pieces;
};

// Column 6 of row 2 starts at (144, 48). Water takes the place of the tile, and the plain water
// bit wins over the alternative one. The hidden flag suppresses even water, whereas tile set 13
// suppresses just the tile. A pressed tile is painted again one pixel lower, and tile set 2
// repeats that pair. Tile 7 has no picture among the three and paints nothing.
TEST_F(TileMapPaintTest, CellRulesDecideWhatACellPaints) {
    // The expected parallax position of 152 is worked out from both values: 240 - 96 * 22 / 24 =
    // 240 - 88.
    ASSERT_EQ(GameScreen::cmx, 120);
    ASSERT_EQ(GameScreen::halfWidth, 120);
    const auto water = of(TileMap::waterFramesPicture), alt = of(TileMap::waterFramesAltPicture);
    const auto tile = piece(2);
    struct Case {
        const char* name;
        int32_t tile, flags, tileSet;
        std::vector<Draw> expected;
    };
    const std::vector<Case> cases{
        {"plain", 3, 0, 1, {{tile, 144, 48}}},
        {"both water bits", 3, TileMap::FLAG_WATER | TileMap::FLAG_WATER_ALT, 1, {{water, 144, 48}}},
        {"alternative water", 0, TileMap::FLAG_WATER_ALT, 1, {{alt, 144, 48}}},
        {"hidden water", 3, TileMap::FLAG_HIDDEN | TileMap::FLAG_WATER, 1, {}},
        {"tile set 13 tile", 3, 0, 13, {}},
        {"tile set 13 water", 3, TileMap::FLAG_WATER, 13, {{water, 144, 48}}},
        {"parallax without tile", 0, TileMap::FLAG_PARALLAX, 1, {}},
        // 120 + 120 + (144 - 240) * 22 / 24
        {"parallax", 3, TileMap::FLAG_PARALLAX, 1, {{tile, 152, 48}}},
        {"pressed", 3, TileMap::FLAG_PRESSED, 1, {{tile, 144, 48}, {tile, 144, 49}}},
        {"pressed in tile set 2",
         3,
         TileMap::FLAG_PRESSED,
         2,
         {{tile, 144, 48}, {tile, 144, 49}, {tile, 144, 48}, {tile, 144, 49}}},
        {"tile beyond the pictures", 7, 0, 1, {}},
    };
    for (const auto& c : cases) {
        // Every round rewrites the same cell and drops the recorded calls, so it sees its own
        // paints alone.
        setCell(6, 2, c.tile, c.flags);
        TileMap::tileSetId = c.tileSet;
        surface.clear();
        TileMap::paintTiles(g);
        EXPECT_EQ(draws(), c.expected) << c.name;
    }
}

// With the camera at 120 the parallax cell is painted at 152, which is 32 on the screen. At 144 it
// is painted at 264 - 120 * 22 / 24 = 154, which is 10, so it moved by 22. The plain cell goes
// from 48 to 24. Column 6 is painted before column 7, so index 0 is the parallax cell.
TEST_F(TileMapPaintTest, ParallaxCellsMoveAtTwentyTwoTwentyFourthsOfTheCamera) {
    setCell(6, 2, 3, TileMap::FLAG_PARALLAX);
    setCell(7, 2, 3, 0);
    const auto screenXs = [this] {
        // Drops the calls of the previous camera position, which would otherwise add to the count
        // of two.
        surface.clear();
        TileMap::paintTiles(g);
        std::vector<int32_t> xs;
        for (const auto& d : draws()) xs.push_back(d.x - GameScreen::cmx);
        return xs;
    };
    const auto before = screenXs();
    GameScreen::cmx += 24;
    const auto after = screenXs();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(before[0] - after[0], 22) << "the parallax cell";
    EXPECT_EQ(before[1] - after[1], 24) << "a plain cell";
}

// A frame lasts two ticks and the four repeat: tick 7 gives 7 / 2 = 3, so row 72, and tick 8
// starts again at row 0.
TEST_F(TileMapPaintTest, WaterFramesFollowTheTick) {
    setCell(6, 2, 0, TileMap::FLAG_WATER);
    struct Case {
        int32_t tick;
        float frameTop;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 24}, Case{7, 72}, Case{8, 0}}) {
        MainCanvas::gameTick = c.tick;
        surface.clear();
        TileMap::paintTiles(g);
        // The texture axis points up, so the frame's top is 1 - y - h. With h = 0.25, the second
        // frame has y = 0.5, and (1 - 0.5 - 0.25) * 96 = 24.
        const auto regions = surface.callsOf(RecordingSurface::Kind::TextureRegion);
        ASSERT_EQ(regions.size(), 1u);
        // The region's rows counted from the top of the 96-pixel strip, on an upward texture axis.
        EXPECT_FLOAT_EQ((1.0f - regions[0].uv.y - regions[0].uv.h) * 96.0f, c.frameTop) << c.tick;
    }
}

// A single 24 x 48 picture serves as a strip of two tiles. Tile 2 is its second frame, and tile 3
// lies past the end, so its cell stays empty.
TEST_F(TileMapPaintTest, OneStripPaintsItsFramesAndNothingPastThem) {
    const auto strip = Picture::createImage(24, 48);
    TileMap::tilePictures = {strip};
    setCell(6, 2, 2, 0);
    setCell(7, 2, 3, 0);
    TileMap::paintTiles(g);
    EXPECT_EQ(draws(), (std::vector<Draw>{{of(strip), 144, 48}}));
}

TEST_F(TileMapPaintTest, EdgeColumnsRepeatTheirNeighboursAtTheMapEdges) {
    // An 8-column map is narrower than the screen: the camera ends at camMaxX, below 24.
    loadGrid(8, 10);
    enter(100, 100);
    ASSERT_LE(GameScreen::cmx, 23);
    // Column 1 is painted a second time at x = 0, in place of column 0, so the 3 set in column 0
    // must never appear. On the right, column 7 at 7 * 24 = 168 repeats column 6 in the same way.
    setCell(1, 2, 1, 0);
    setCell(6, 2, 2, 0);
    setCell(0, 3, 3, 0);  // an edge column's own tile is never painted
    TileMap::paintTiles(g);
    auto painted = draws();
    EXPECT_NE(std::find(painted.begin(), painted.end(), Draw{piece(0), 0, 48}), painted.end());
    EXPECT_EQ(std::count_if(painted.begin(), painted.end(),
                            [this](const Draw& d) { return d.texture == piece(2); }),
              0);

    // A camera that drifts past camMaxX, as the start screens' backgrounds do.
    GameScreen::cmx = GameScreen::camMaxX + 1;
    // The draws of the first camera position must not count for the second.
    surface.clear();
    TileMap::paintTiles(g);
    painted = draws();
    EXPECT_NE(std::find(painted.begin(), painted.end(), Draw{piece(1), 7 * 24, 48}), painted.end());
}

// The map is 480 pixels wide on a canvas of 1024. Column 19 starts at 19 * 24 = 456 and must stay
// unpainted, so the last draw allowed starts at 432.
TEST_F(TileMapPaintTest, NarrowMapOnAWideCanvasPaintsNoColumnPastTheGrid) {
    MainCanvas::w = 1024;
    MainCanvas::h = 600;
    loadGrid(20, 10);
    // Done after loadGrid, because loading replaces the cells. With no cell left empty, a column
    // painted too far shows up in the draws.
    std::fill(TileMap::tiles.begin(), TileMap::tiles.end(), 1);
    enter(100, 100);
    ASSERT_LE(GameScreen::lastTileCol, TileMap::width);
    TileMap::paintTiles(g);
    const auto painted = draws();
    // Without this check a frame with no draws at all would pass the loop.
    ASSERT_FALSE(painted.empty());
    for (const auto& d : painted) EXPECT_LT(d.x, 19 * 24);
}

// The loading flag and the terrain switch are turned on one after the other, so each has to stop
// tiles and decorations by itself. The last paint proves that both were really in view.
TEST_F(TileMapPaintTest, NothingIsPaintedWhileTheMapLoadsOrIsHidden) {
    setCell(6, 2, 1, 0);
    // A layer-1 decoration in view of the camera.
    auto decoration = std::make_shared<BackgroundItem>();
    decoration->imageId = 5;
    decoration->layer = 1;
    decoration->x = 150;
    decoration->y = 40;
    const auto picture = Picture::createImage(8, 8);
    // The cache key is the image id as text, so imageId 5 is looked up under "5".
    BackgroundItem::pictureCache.put("5", picture);
    TileMap::backgroundItems.add(decoration);

    Char::isLoadingMap = true;
    TileMap::paintTiles(g);
    EXPECT_TRUE(surface.calls.empty());
    Char::isLoadingMap = false;
    AutoAssistant::isHideTerrain = true;
    TileMap::paintTiles(g);
    EXPECT_TRUE(surface.calls.empty());

    // Once the load is over and the terrain shown, both are painted.
    AutoAssistant::isHideTerrain = false;
    TileMap::paintTiles(g);
    const auto painted = draws();
    EXPECT_NE(std::find(painted.begin(), painted.end(), Draw{of(picture), 150, 40}), painted.end());
    EXPECT_NE(std::find(painted.begin(), painted.end(), Draw{piece(0), 144, 48}), painted.end());
    // The cache is static and would keep the test's picture for later tests.
    BackgroundItem::pictureCache.clear();
}

// On map 55 a surface cell gets three bands, 1, 3 and 12 pixels above its top: the cell in row 3
// starts at 72, giving 71, 69 and 60. No reflection layer is added there. Cells are visited column
// by column, so column 6 comes first although the cell in column 8 is higher up.
TEST_F(TileMapPaintTest, SurfaceBandsAndOneReflectionLayerPerBackgroundLoad) {
    setCell(6, 3, 0, TileMap::FLAG_WATER_SURFACE);
    setCell(8, 2, 0, TileMap::FLAG_WATER_SURFACE);
    const auto surfaceTexture = of(TileMap::surfacePicture);

    TileMap::mapId = 55;
    TileMap::paintWaterSurface(g);
    EXPECT_EQ(draws(), (std::vector<Draw>{{surfaceTexture, 144, 71},
                                          {surfaceTexture, 144, 69},
                                          {surfaceTexture, 144, 60},
                                          {surfaceTexture, 192, 47},
                                          {surfaceTexture, 192, 45},
                                          {surfaceTexture, 192, 36}}));
    EXPECT_EQ(BackgroundLayers::layers.size(), 0);

    struct Case {
        int32_t bgId, colour;
    };
    for (const Case c : {Case{2, 0xA5E1F7}, Case{4, 0x7BC56E}, Case{7, 0x56DEC5}, Case{3, 0xFFFFFF}}) {
        TileMap::mapId = 1;
        MainCanvas::currentBgId = c.bgId;
        TileMap::waterLineY = 0;  // what a background load does
        BackgroundLayers::layers.clear();
        surface.clear();
        // The second call must not add another layer. With waterLineY back at 0, the first call of
        // each round adds its own.
        TileMap::paintWaterSurface(g);
        TileMap::paintWaterSurface(g);
        // Two calls over two cells give four draws, so a cell has one band here instead of the
        // three on map 55.
        EXPECT_EQ(draws().size(), 4u);
        ASSERT_EQ(BackgroundLayers::layers.size(), 1) << c.bgId;
        const auto layer = BackgroundLayers::layers.at(0);
        EXPECT_EQ(layer->kind, 10);
        // The sum is 75, from row 3 of column 6. The cell in row 2 of column 8 would have given
        // 51.
        EXPECT_EQ(layer->waterY, 3 * 24 - 12 + 15) << "at the first surface cell";
        EXPECT_EQ(layer->waterColor, c.colour);
    }

    // With low graphics the water surface is left out altogether, though both cells are still set.
    MainCanvas::isLowGraphic = true;
    surface.clear();
    TileMap::paintWaterSurface(g);
    EXPECT_TRUE(surface.calls.empty());
}

}  // namespace
