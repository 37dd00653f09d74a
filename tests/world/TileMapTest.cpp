/*
 * Checks how TileMap loads a grid, derives per-cell type flags and answers pixel queries, and how
 * it picks the pictures of a tile set. Tests write small files into temporary folders or deliver a
 * server command, call the static loaders, then read the static fields back. A load runs in a
 * fixed order: loadMap sets the grid and zeroes typeFlags, then loadTileTypes adds flags to it.
 * Because that state is static, the fixture resets the client before and after a test. A derived
 * fixture records the requested image paths, so path choices can be checked without real pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/ReadError.h"
#include "foundation/RecordStore.h"
#include "platform/Log.h"
#include "platform/Thread.h"
#include "support/DrawingCanvas.h"
#include "support/HeadlessHost.h"
#include "support/MessageBuilder.h"
#include "support/TempFolder.h"
#include "world/BackgroundItem.h"
#include "world/TileMap.h"

namespace {

class TileMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Thread::setCurrentName(Main::mainThreadName);
        testsupport::HeadlessHost::resetClientState();
        platform::Log::setSink([this](const std::string&, const std::string& line) { log.push_back(line); });
    }
    // The sink captures this and writes to log, so it has to be removed here, before the fixture
    // and its log are destroyed.
    void TearDown() override {
        platform::Log::setSink(nullptr);
        testsupport::HeadlessHost::resetClientState();
    }
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const auto file = folders.res() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The bytes are the width, the height, then one tile id per cell, row by row: {3, 2, 1, 2, 3,
    // 4, 5, 6} is a grid three wide and two high.
    void writeMap(int32_t id, const std::vector<uint8_t>& bytes) const {
        writeFile("mymap/" + std::to_string(id), bytes);
    }
    testsupport::TempAppFolders folders;
    std::vector<std::string> log;
};

uint32_t white(int, int) {
    return 0xFFFFFFFF;
}

TEST_F(TileMapTest, MapFileGivesTheGridRowByRow) {
    writeMap(7, {3, 2, 1, 2, 3, 4, 5, 6});
    TileMap::loadMap(7);
    EXPECT_EQ(TileMap::width, 3);
    EXPECT_EQ(TileMap::height, 2);
    EXPECT_EQ(TileMap::tiles, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(TileMap::typeFlags, std::vector<int32_t>(6, 0));
    // A cell measures 24 pixels, so 3 columns give 72 and 2 rows give 48.
    EXPECT_EQ(TileMap::pixelWidth(), 72);
    EXPECT_EQ(TileMap::pixelHeight(), 48);

    // Entry 5 is row 1 times width 3 plus column 2, the last cell of the grid.
    TileMap::typeFlags[5] = 0x42;
    EXPECT_EQ(TileMap::tileFlagsAtCell(2, 1), 0x42);
    struct Cell {
        int32_t column, row;
    };
    // Column 3 would be entry 3 of the next row without its own bound.
    for (const Cell c : {Cell{3, 0}, Cell{-1, 0}, Cell{0, 2}, Cell{0, -1}})
        EXPECT_THROW(TileMap::tileFlagsAtCell(c.column, c.row), std::out_of_range)
            << c.column << "," << c.row;
}

TEST_F(TileMapTest, MissingOrShortMapFileKeepsThePreviousGrid) {
    writeMap(7, {3, 2, 1, 2, 3, 4, 5, 6});
    // The header promises 4 x 4 = 16 cells but three bytes follow, so the read runs out partway.
    // Map 9 has no file at all.
    writeMap(8, {4, 4, 9, 9, 9});
    TileMap::loadMap(7);
    // A nonzero flag acts as a marker: a failed load that had already cleared or resized typeFlags
    // would lose it.
    TileMap::typeFlags[0] = 2;
    EXPECT_THROW(TileMap::loadMap(8), ReadError);
    EXPECT_THROW(TileMap::loadMap(9), ReadError);
    EXPECT_EQ(TileMap::width, 3);
    EXPECT_EQ(TileMap::height, 2);
    EXPECT_EQ(TileMap::tiles, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(TileMap::typeFlags[0], 2);
}

TEST_F(TileMapTest, TypeListsOrTheirFlagsIntoTheCellsOfTheirTiles) {
    writeMap(7, {4, 1, 1, 2, 3, 0});
    TileMap::loadMap(7);
    // Command -82 as 01 01 00 00 00 02 02 01 02: tile set 1 has one list, the ground flag on tiles 1 and 2.
    testsupport::deliver(-82, {1, 1, 0, 0, 0, 2, 2, 1, 2});
    // loadMap has to run first, since it gives typeFlags one entry per cell for the lists to fill.
    TileMap::loadTileTypes(1);
    EXPECT_EQ(TileMap::typeFlags, (std::vector<int32_t>{TileMap::FLAG_GROUND, TileMap::FLAG_GROUND, 0, 0}));

    // A second list adds 4 to tile 2.
    TileMap::typeFlags.assign(4, 0);
    // The outer index is the tile set id minus one and the inner index is the list, so value 0x4
    // belongs to the id list {2}. Tile 2 is in both lists and ends with 0x2 | 0x4 = 0x6.
    TileMap::typeFlagValues = {{0x2, 0x4}};
    TileMap::typeTileIds = {{{1, 2}, {2}}};
    TileMap::loadTileTypes(1);
    EXPECT_EQ(TileMap::typeFlags, (std::vector<int32_t>{0x2, 0x6, 0, 0}));

    struct Case {
        int32_t x, flags;
        bool expected;
    };
    // A query needs every asked bit: cell 0 holds 0x2, so asking for 0x6 fails, while asking for 0
    // succeeds on any of the cells tried. Pixel 47 is still in cell 1 (47 / 24 = 1), and 48 starts
    // cell 2, which has no flags.
    for (const Case c : {Case{0, 0, true}, Case{50, 0, true}, Case{90, 0, true}, Case{0, 0x6, false},
                         Case{24, 0x6, true}, Case{47, 0x2, true}, Case{48, 0x2, false}})
        EXPECT_EQ(TileMap::tileTypeAt(c.x, 10, c.flags), c.expected) << c.x << " " << c.flags;
}

TEST_F(TileMapTest, TileSetWithoutUsableListsLeavesFlagsAndTheLoadFinishes) {
    writeMap(7, {2, 1, 1, 2});
    TileMap::loadMap(7);
    // Tile set ids count from 1, so with a single entry both 2 and 0 fall outside the tables.
    TileMap::typeFlagValues = {{0x2}};
    TileMap::typeTileIds = {{{1, 2}}};
    EXPECT_NO_THROW(TileMap::loadTileTypes(2));
    EXPECT_NO_THROW(TileMap::loadTileTypes(0));
    EXPECT_EQ(TileMap::typeFlags, (std::vector<int32_t>{0, 0}));
    EXPECT_FALSE(log.empty());

    // More id lists than flag values: the flags applied before the fault stay.
    TileMap::typeTileIds = {{{1}, {2}}};
    EXPECT_NO_THROW(TileMap::loadTileTypes(1));
    EXPECT_EQ(TileMap::typeFlags, (std::vector<int32_t>{0x2, 0}));
}

TEST_F(TileMapTest, PixelTestsOutsideTheGridAnswerNothingAndChangeNothing) {
    writeMap(7, {3, 2, 1, 2, 3, 4, 5, 6});
    TileMap::loadMap(7);
    // Pixel 30 / 24 = 1 on both axes, which is column 1, row 1. Clearing the same bit must bring
    // the cell back to 0.
    TileMap::setTileType(30, 30, 0x200);
    EXPECT_EQ(TileMap::tileFlagsAtCell(1, 1), 0x200);
    TileMap::clearTileType(30, 30, 0x200);
    EXPECT_EQ(TileMap::tileFlagsAtCell(1, 1), 0);

    TileMap::setTileType(0, 0, 0x2);
    // -23 .. -1 truncate into column or row 0.
    EXPECT_EQ(TileMap::tileFlagsAt(-23, -1), 0x2);
    struct Pixel {
        int32_t x, y;
    };
    // These are the first pixels past each edge, plus one far away: -24 / 24 = -1, 72 / 24 = 3 and
    // 48 / 24 = 2.
    const std::vector<Pixel> outside{{-24, 0}, {0, -24}, {72, 0}, {0, 48}, {5000, 5000}};
    for (const Pixel p : outside) {
        EXPECT_EQ(TileMap::tileFlagsAt(p.x, p.y), 0) << p.x << "," << p.y;
        EXPECT_FALSE(TileMap::tileTypeAt(p.x, p.y, 0x2));
        // The write must be dropped, not land in a neighbouring row. The comparison of the whole
        // flag grid after the loop would reveal a stray 0x100.
        TileMap::setTileType(p.x, p.y, 0x100);
    }
    EXPECT_EQ(TileMap::typeFlags, (std::vector<int32_t>{0x2, 0, 0, 0, 0, 0}));
}

TEST_F(TileMapTest, AlignTruncatesToTheCell) {
    // Dividing by 24 and multiplying back drops the remainder: 47 becomes 24. Integer division
    // truncates toward zero, so -5 becomes 0 and not -24.
    EXPECT_EQ(TileMap::alignX(47), 24);
    EXPECT_EQ(TileMap::alignX(-5), 0);
    EXPECT_EQ(TileMap::alignY(48), 48);
}

TEST_F(TileMapTest, MirroringNeedsMoreThanTwoOfTheItemOffTheExcludedMaps) {
    // Replaces the whole background list with count items of one template, so nothing carries over
    // from the previous case.
    const auto place = [](int32_t templateId, int32_t count) {
        TileMap::backgroundItems.clear();
        for (int32_t i = 0; i < count; ++i) {
            auto item = std::make_shared<BackgroundItem>();
            item->templateId = templateId;
            TileMap::backgroundItems.add(item);
        }
    };
    struct Case {
        int32_t mapId, templateId, count;
        bool expected;
    };
    // Three items of template 7 pass on map 1 and two do not. Templates 330 and 156 are refused
    // whatever the count here, and maps 55 and 103 refuse a template that map 60 accepts.
    for (const Case c :
         {Case{1, 7, 3, true}, Case{1, 7, 2, false}, Case{1, 330, 9, false}, Case{1, 156, 3, false},
          Case{55, 7, 3, false}, Case{103, 7, 3, false}, Case{60, 7, 3, true}}) {
        TileMap::mapId = c.mapId;
        place(c.templateId, c.count);
        EXPECT_EQ(TileMap::mayMirrorBackgroundItem(c.templateId), c.expected)
            << c.mapId << " " << c.templateId;
    }
}

class TilePictureLoadTest : public TileMapTest {
  protected:
    // Returns the image paths requested during one load, in order. The hook holds a reference to
    // the local vector, so it must be cleared before the function returns.
    std::vector<std::string> load(int32_t typeClient, int32_t zoom) {
        Main::typeClient = typeClient;
        DrawContext::zoomLevel = zoom;
        std::vector<std::string> paths;
        MainCanvas::onLoadImage = [&paths](const std::string& path) { paths.push_back(path); };
        TileMap::loadTileImagesIfChanged();
        MainCanvas::onLoadImage = nullptr;
        return paths;
    }
    // Builds the names of pieces 1 to 100. Padding adds a zero below 10 only, giving 01, 09, 10
    // and 100.
    static std::vector<std::string> pieces(const std::string& prefix, const std::string& suffix,
                                           bool padded) {
        std::vector<std::string> paths;
        for (int n = 1; n <= 100; ++n)
            paths.push_back(prefix + (padded && n < 10 ? "0" : "") + std::to_string(n) + suffix);
        return paths;
    }
};

TEST_F(TilePictureLoadTest, PathsFollowTheClientTypeAndZoomLevel) {
    TileMap::tileSetId = 5;
    struct Case {
        int32_t typeClient, zoom;
        std::vector<std::string> expected;
    };
    // Client type 4 is the one that differs here: at zoom 1 it asks for padded names without an
    // extension, and at zoom 2 it tries the first piece and then falls back to the single strip.
    const std::vector<Case> cases{
        {3, 1, {"/t/5.png"}},
        {5, 1, {"/t/5.png"}},
        {3, 2, pieces("/t/5/", ".png", false)},
        {5, 2, pieces("/t/5/", ".png", false)},
        {4, 1, pieces("/t/5/t_", "", true)},
        {4, 2, {"/t/5$1.png", "/t/5.png"}},
    };
    for (const auto& c : cases) {
        // An id that differs from tileSetId forces a load; otherwise the second case would request
        // nothing, as the check after the loop shows.
        TileMap::loadedTileSetId = -1;
        EXPECT_EQ(load(c.typeClient, c.zoom), c.expected) << c.typeClient << " at zoom " << c.zoom;
        EXPECT_EQ(TileMap::loadedTileSetId, 5);
    }
    EXPECT_TRUE(load(4, 1).empty()) << "the pictures of a loaded tile set are kept";
}

TEST_F(TilePictureLoadTest, PiecesOfTheZoomLevelReplaceTheStoredStrip) {
    TileMap::tileSetId = 5;
    // The path /t/5$1.png at zoom 2 is served by the file x2/t/5$1: the zoom folder goes in front
    // and the extension is dropped.
    const auto png = testsupport::pngOf(24, 24, white);
    writeFile("x2/t/5$1", png);
    writeFile("x2/t/5$2", png);
    RecordStore::saveBytes("x2t5", {1, 2, 3});

    // The first piece is requested twice, once as a probe and again as part of the full run, which
    // makes 101 requests.
    std::vector<std::string> expected{"/t/5$1.png"};
    const auto all = pieces("/t/5$", ".png", false);
    expected.insert(expected.end(), all.begin(), all.end());
    EXPECT_EQ(load(4, 2), expected);
    EXPECT_FALSE(RecordStore::loadBytes("x2t5"));
    // Slots count from 0 and pieces from 1, so the two files fill slots 0 and 1.
    ASSERT_EQ(TileMap::tilePictures.size(), 100u);
    EXPECT_TRUE(TileMap::tilePictures[0] && TileMap::tilePictures[1]);
    EXPECT_FALSE(TileMap::tilePictures[2]) << "a missing piece leaves its slot empty";
}

TEST_F(TilePictureLoadTest, NoStripAtAnotherZoomKeepsThePictures) {
    TileMap::tileSetId = 6;
    // Comparing the pointer afterwards proves that the old picture itself was kept, not an equal
    // new one.
    const auto kept = Picture::createImage(24, 48);
    TileMap::tilePictures = {kept};
    load(4, 2);
    ASSERT_EQ(TileMap::tilePictures.size(), 1u);
    EXPECT_EQ(TileMap::tilePictures[0], kept);
}

}  // namespace
