/*
 * Checks what loading a background leaves behind for painting: layer pictures with their colours
 * and heights, speeds, drift, sun, moon, clouds, weather and sky. A test writes small pictures
 * into a temporary resource folder, sets the static map and screen values, calls loadBackground
 * and reads the static results. Pictures carry their identity in their size, so a width tells
 * which one was loaded. Loading the same id and kind again keeps the sky, so a test that needs a
 * fresh load changes one of them or resets loadedBgId first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/MainCanvas.h"
#include "foundation/LayoutConst.h"
#include "play/GameScreen.h"
#include "support/SeededRandom.h"
#include "support/TempFolder.h"
#include "world/BackgroundLayers.h"
#include "world/BackgroundTestSupport.h"
#include "world/TileMap.h"

namespace {
using MC = MainCanvas;

using bgtest::layerBottom;
using bgtest::layerTop;

class BackgroundLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bgtest::resetWorldState();
        MC::w = 320, MC::h = 240;
        GameScreen::screenWidth = 300;
        GameScreen::screenHeight = 400;
        // Set by hand to a round 200, not worked out from the 400 above; the expected heights in
        // the tables hold for this value only.
        GameScreen::twoThirdsHeight = 200;
    }
    // The loaded background lives in static members that outlive the fixture, so the reset also
    // runs after the test, for whichever test comes next in the same program.
    void TearDown() override { bgtest::resetWorldState(); }

    // The size names the layer and gives the layout table known heights. The file name ends in n -
    // 1, so layer 3 of id 11 is b112, 103 wide and 30 high.
    void writeLayers(int32_t id, int32_t count) const {
        for (int32_t n = 1; n <= count; ++n) {
            bgtest::writePicture(folders.res(), "x1/bg/b" + std::to_string(id) + std::to_string(n - 1),
                                 100 + n, 10 * n, layerTop(id, n), layerBottom(id, n), 0x777777);
        }
    }
    // Sun number k is k + 1 wide, so that the loaded picture tells its number.
    void writeSuns() const {
        for (int32_t k = 0; k <= 17; ++k)
            bgtest::writePicture(folders.res(), "x1/bg/sun" + std::to_string(k), k + 1, 4, 0xFFFF00);
        // A fourth layer of id 11 would have this name. Its case writes three layers, so the
        // picture survives, and its width of 30 reads back as kExtra.
        bgtest::writePicture(folders.res(), "x1/bg/b113", 30, 6, 0xCCCCCC);
    }

    testsupport::TempAppFolders folders;
    testsupport::SeededRandom random;
};

// Turns a width back into the number writeSuns gave it. Sun 0 is 1 wide and gives 0, so it stays
// distinct from -1, which stands for no picture.
int32_t number(const PicturePtr& picture) {
    return picture ? picture->getWidth() - 1 : -1;
}

constexpr int32_t kUnchanged = -2;  // the moon kept from before
constexpr int32_t kExtra = 29;      // the extra picture of id 11, 30 wide

struct LoadCase {
    int32_t id, mapId, layers;
    // Speeds are right shifts of the scroll distance, so a larger one moves slower: 64 pixels of
    // camera travel at speed 5 move a layer by 2. Speed 0 is the exception and holds the layer
    // still.
    std::array<int32_t, 5> speeds;
    // The starting offset of a layer and what each paint of that layer adds to it.
    std::array<int32_t, 5> drift, driftStep;
    int32_t ground;
    int32_t sun, sunX, sunY;
    int32_t moon, moonX, moonY;
};

TEST_F(BackgroundLoadTest, EveryIdGetsItsLayersSpeedsDriftGroundSunMoonAndSky) {
    const std::array<int32_t, 5> normal{1, 2, 3, 7, 8}, slow{1, 3, 5, 7, 8}, none{};
    // Screen width 300 (W − W/3 = 200), T 200; moon "unchanged" keeps (7, 7).
    const std::vector<LoadCase> cases = {
        {0, 10, 4, slow, none, none, 12, -1, 0, 0, kUnchanged, 7, 7},
        {1, 10, 4, normal, none, none, 7, 1, 200, 210, -1, 0, 0},
        {2, 10, 5, normal, {0, 0, 1, 0, 0}, {0, 0, 2, 0, 0}, 12, 0, 200, 50, kUnchanged, 7, 7},
        {3, 10, 3, normal, none, none, 12, 3, 200, 210, -1, 0, 0},
        {4, 10, 4, normal, {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, 12, 2, 180, 190, kUnchanged, 7, 7},
        {5, 10, 4, normal, none, none, 12, 8, 100, 235, 7, 170, 185},
        {6, 10, 5, normal, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, 12, 5, 200, 160, 6, 100, 180},
        {7, 10, 4, normal, none, none, 12, 3, 200, 85, 4, 100, 135},
        {8, 89, 4, normal, none, none, 8, 9, 120, 257, 10, 170, 207},
        {8, 90, 4, normal, none, none, 8, 8, 200, 197, -1, 0, 0},
        {9, 10, 4, normal, none, none, 12, 11, 200, 20, 12, 120, 40},
        {10, 10, 2, normal, none, none, 12, 13, 200, 85, 14, 120, 115},
        {11, 10, 3, {1, 2, 0, 7, 8}, none, none, 7, 15, 120, 160, kExtra, 7, 7},
        {12, 10, 3, normal, {1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}, 12, -1, 0, 0, kUnchanged, 7, 7},
        {13, 10, 2, normal, none, none, 12, 13, 200, -30, -1, 0, 0},
        {14, 10, 4, slow, none, none, 12, 14, 200, 285, -1, 0, 0},
        {15, 10, 2, normal, none, none, 12, 15, 200, -30, -1, 0, 0},
        {16, 10, 4, slow, none, none, 12, -1, 0, 0, kUnchanged, 7, 7},
        {17, 10, 4, slow, none, none, 12, 17, 200, 285, -1, 0, 0},
    };
    writeSuns();
    // A moon that no load can produce from the folder. The check compares pointers, so it proves
    // that the load left the moon alone and did not load another of equal size.
    const auto keptMoon = Picture::createImage(3, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " map " + std::to_string(c.mapId));
        writeLayers(c.id, c.layers);
        // Id 8 comes twice in a row, for maps 89 and 90, with different suns and moons. Without
        // this reset the second load would count as a repeat and keep the first one's sky.
        TileMap::loadedBgId = -1;
        TileMap::mapId = c.mapId;
        // Clears heights left by the case before, so that no expected value depends on the order
        // of the table.
        MC::bgLayerY = {};
        MC::moonPicture = keptMoon, MC::moonX = 7, MC::moonY = 7;
        MC::loadBackground(c.id);
        EXPECT_TRUE(MC::bgLoadOk);
        EXPECT_TRUE(MC::bgReady);
        EXPECT_EQ(MC::bgLayerCount, c.layers);
        EXPECT_EQ(static_cast<int32_t>(MC::bgLayerPictures.size()), c.layers);
        EXPECT_EQ(MC::bgLayerSpeed, c.speeds);
        EXPECT_EQ(MC::bgLayerDrift, c.drift);
        EXPECT_EQ(MC::bgLayerDriftStep, c.driftStep);
        EXPECT_EQ(MC::groundOffset, c.ground);
        EXPECT_EQ(number(MC::sunPicture), c.sun);
        if (c.sun >= 0) {
            EXPECT_EQ(std::make_pair(MC::sunX, MC::sunY), std::make_pair(c.sunX, c.sunY));
        }
        if (c.moon == kUnchanged) {
            EXPECT_EQ(MC::moonPicture, keptMoon);
        } else {
            EXPECT_EQ(number(MC::moonPicture), c.moon);
        }
        // Id 11 is why the position is checked apart from the picture: it gets a new moon picture
        // but keeps the old position (7, 7).
        if (c.moon != -1) {
            EXPECT_EQ(std::make_pair(MC::moonX, MC::moonY), std::make_pair(c.moonX, c.moonY));
        }
        // The colour table is read up to id 16. Id 17 is the only case above that and takes the
        // top colour of its own fourth layer, so the literal 17 would not fit a further id.
        const int32_t sky =
            c.id <= 16 ? LayoutConst::backgroundColors[static_cast<size_t>(c.id)] : layerTop(17, 4);
        EXPECT_EQ(MC::skyColor, sky);
        for (int32_t n = 1; n <= c.layers; ++n) {
            EXPECT_EQ(MC::bgLayerTopColor[static_cast<size_t>(n - 1)], layerTop(c.id, n));
            EXPECT_EQ(MC::bgLayerBottomColor[static_cast<size_t>(n - 1)], layerBottom(c.id, n));
            EXPECT_EQ(MC::bgLayerWidth[static_cast<size_t>(n - 1)], 100 + n);
        }
        // The cases share one run, so id 5 right after id 4 also shows that a load turns the
        // lightning off again.
        EXPECT_EQ(MC::lightningOn, c.id == 4);
    }
}

TEST_F(BackgroundLoadTest, LoadsAddTheirWeatherAndCloudsFollowTheId) {
    writeLayers(4, 4), writeLayers(9, 4), writeLayers(12, 3), writeLayers(16, 4), writeLayers(3, 3);
    auto kindsOf = [] {
        std::vector<int32_t> kinds;
        for (const auto& layer : BackgroundLayers::layers) kinds.push_back(layer->kind);
        return kinds;
    };
    MC::loadBackground(4);
    const auto afterFour = kindsOf();
    EXPECT_NE(std::find(afterFour.begin(), afterFour.end(), 3), afterFour.end());
    // Loads append to this list. Emptying it lets the next check compare the whole list and not
    // just look for one kind.
    BackgroundLayers::layers.clear();
    MC::loadBackground(9);
    EXPECT_EQ(kindsOf(), std::vector<int32_t>{9});
    EXPECT_EQ(MC::cloudX, (std::vector<int32_t>{110, 190, 50, 70, 30}));
    EXPECT_EQ(MC::cloudY, (std::vector<int32_t>{130, 100, 150, 140, 80}));
    EXPECT_TRUE(MC::cloudPictures.empty());
    MC::loadBackground(12);
    EXPECT_EQ(MC::cloudY, (std::vector<int32_t>{200, 170, 220, 150, 250}));
    MC::loadBackground(16);
    // The seven clouds of id 16 hang from the line of layer 3. With that line at 315, the first
    // cloud lies at 320 and the third at 265.
    const int32_t l3 = MC::bgLayerY[2];
    EXPECT_EQ(MC::cloudX, (std::vector<int32_t>{90, 170, 250, 320, 400, 450, 500}));
    EXPECT_EQ(MC::cloudY, (std::vector<int32_t>{l3 + 5, l3 - 20, l3 - 50, l3 - 30, l3 - 50, l3, l3 - 40}));
    EXPECT_EQ(MC::cloudPictures.size(), 7u);
    // The fog strip follows the map's height, 100 above the bottom after background 12.
    TileMap::height = 20;
    // Twenty tiles of 24 pixels make a map 480 high, so the strip lies at 320 here and at 380
    // after the next load.
    MC::loadBackground(12);
    EXPECT_EQ(BackgroundLayers::fogStripY, 480 - 160);
    MC::loadBackground(3);
    EXPECT_EQ(BackgroundLayers::fogStripY, 480 - 100);
}

TEST_F(BackgroundLoadTest, LayoutFollowsTheTableFromThePictureHeights) {
    // Heights 10, 20, 30, 40, 50; T 200.
    const std::vector<std::pair<int32_t, std::vector<int32_t>>> cases = {
        {0, {260, 260, 260, 270}},
        {1, {310, 330, 240, 215}},
        {2, {340, 260, 190, 140, 90}},
        {3, {200, 280, 240}},
        {4, {320, 300, 250, 190}},
        {5, {230, 220, 205, 215}},
        {6, {290, 240, 220, 195, 160}},
        {7, {210, 205, 195, 165}},
        {8, {247, 217, 227, 197}},
        {9, {290, 292, 312, 272}},
        {10, {145, 115}},
        {11, {250, 235, 190}},
        {12, {240, 200, 160}},
        {13, {120, 120}},
        {14, {265, 295, 315, 365}},
        {15, {180, 100}},
        {16, {265, 295, 315, 365}},
        {20, {265, 295, 315, 365}},
    };
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE("id " + std::to_string(id));
        // The length of the expected list doubles as the number of layer pictures to write. The
        // ids in the table differ, so each load is a fresh one without touching loadedBgId.
        writeLayers(id, static_cast<int32_t>(expected.size()));
        MC::loadBackground(id);
        // Compares just the entries this background uses; the container may hold more than its
        // layers need.
        EXPECT_EQ(std::vector<int32_t>(MC::bgLayerY.begin(), MC::bgLayerY.begin() + expected.size()),
                  expected);
    }
    // Map 103 lifts the nearest layer of background 8 by 100.
    TileMap::mapId = 103;
    TileMap::loadedBgId = -1;
    // The pictures written for id 8 in the loop still lie in the folder. Its nearest layer was at
    // 247 there, and y grows downwards, so the lift gives 147.
    MC::loadBackground(8);
    EXPECT_EQ(MC::bgLayerY[0], 147);
}

TEST_F(BackgroundLoadTest, MissingPicturesTakeTheFallbackAndTheDefaultSky) {
    // The name means id 20, layer index 0. The other three layers have no file.
    bgtest::writePicture(folders.res(), "x1/bg/b200", 64, 16, 0x112233);
    MC::loadBackground(20);
    EXPECT_TRUE(MC::bgLoadOk);
    // The fourth layer does get a borrowed picture, yet the sky takes the default and not that
    // picture's colour.
    EXPECT_EQ(MC::skyColor, 0x3E3E3E);
    ASSERT_EQ(MC::bgLayerPictures.size(), 4u);
    // The fallback is the first layer's own picture; the layers that borrow it keep colours 0.
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(MC::bgLayerPictures[i], nullptr);
        EXPECT_EQ(MC::bgLayerWidth[i], 64);
        EXPECT_EQ(MC::bgLayerHeight[i], 16);
        EXPECT_EQ(MC::bgLayerTopColor[i], i == 0 ? 0x112233 : 0);
        EXPECT_EQ(MC::bgLayerBottomColor[i], i == 0 ? 0x112233 : 0);
    }
    EXPECT_EQ(MC::sunPicture, nullptr);
}

TEST_F(BackgroundLoadTest, ReloadingTheSamePairKeepsTheSkyButResetsTheWaterLine) {
    writeLayers(5, 4), writeSuns();
    MC::loadBackground(5);
    const auto pictures = MC::bgLayerPictures;
    const auto sun = MC::sunPicture, moon = MC::moonPicture;
    TileMap::waterLineY = 90;
    // A real load of id 5 would set this to 0, so a 9 that survives shows that the drift was not
    // set up again.
    MC::bgLayerDrift[0] = 9;
    MC::loadBackground(5);
    EXPECT_EQ(MC::bgLayerPictures, pictures);
    EXPECT_EQ(MC::sunPicture, sun);
    EXPECT_EQ(MC::moonPicture, moon);
    EXPECT_EQ(MC::bgLayerDrift[0], 9);
    EXPECT_EQ(TileMap::waterLineY, 0);
    // Another background kind of the same id loads afresh.
    TileMap::bgType = 1;
    MC::loadBackground(5);
    EXPECT_NE(MC::bgLayerPictures, pictures);
}

TEST_F(BackgroundLoadTest, RainMayStartOnEveryLoadOfItsIds) {
    writeLayers(1, 4);
    int32_t rains = 0;
    for (int32_t i = 0; i < 40; ++i) {
        BackgroundLayers::layers.clear();
        // From the second round on this repeats the same id and kind, so the pictures are kept
        // while the rain is still drawn anew.
        MC::loadBackground(1);
        rains += BackgroundLayers::isRaining() ? 1 : 0;
        EXPECT_LE(BackgroundLayers::layers.size(), 1);
    }
    // Half the loads on average; a seeded source keeps the count away from either end.
    EXPECT_GT(rains, 5);
    // With 40 draws at one half the mean is 20 and the standard deviation about 3.2, so both
    // limits lie more than four deviations out.
    EXPECT_LT(rains, 35);
    BackgroundLayers::layers.clear();
    for (int32_t i = 0; i < 10; ++i) MC::loadBackground(2);
    EXPECT_EQ(BackgroundLayers::layers.size(), 0);
}

TEST_F(BackgroundLoadTest, FixedPicturesOfKind100FillOnlyTheLayersTheBackgroundHas) {
    bgtest::writePicture(folders.res(), "x1/bg/b100", 90, 30, 0x0000AA);
    TileMap::bgType = 100;
    MC::loadBackground(10);
    EXPECT_TRUE(MC::bgLoadOk);
    ASSERT_EQ(MC::bgLayerPictures.size(), 2u);
    // Comparing the whole vector also checks its length: a third entry would fail even if it were
    // 90 wide.
    EXPECT_EQ(MC::bgLayerWidth, (std::vector<int32_t>{90, 90}));
    EXPECT_EQ(MC::bgLayerTopColor[0], 0x0000AA);
}

TEST_F(BackgroundLoadTest, LayerFiveOfKind100TakesTheFallbackAtOnce) {
    bgtest::writePicture(folders.res(), "x1/bg/b100", 90, 30, 0x0000AA);
    bgtest::writePicture(folders.res(), "x1/bg/b20", 64, 16, 0x112233);
    // Three widths tell the sources apart: 90 for the fixed picture, 64 for the fallback and 50
    // for this one, which exists for layer 5 but must be passed over.
    bgtest::writePicture(folders.res(), "x1/bg/b24-100", 50, 12, 0x445566);
    TileMap::bgType = 100;
    MC::loadBackground(2);
    ASSERT_EQ(MC::bgLayerPictures.size(), 5u);
    EXPECT_EQ(MC::bgLayerWidth[4], 64);
    EXPECT_EQ(MC::bgLayerTopColor[4], 0);
    EXPECT_EQ(MC::bgLayerBottomColor[4], 0);
}

TEST_F(BackgroundLoadTest, LowGraphicsLoadsOnlyTheStrip) {
    bgtest::writePicture(folders.res(), "x1/bg/b63", 64, 20, 0x00AA00);
    // The layers are there to be found, so an empty picture list below means that they were not
    // loaded, not that they were missing.
    writeLayers(2, 5);
    MC::isLowGraphic = true;
    MC::loadBackground(2);
    EXPECT_NE(MC::lowGraphicStrip, nullptr);
    EXPECT_TRUE(MC::bgLayerPictures.empty());
    EXPECT_FALSE(MC::bgReady);
    EXPECT_EQ(MC::bgLayerCount, 5);
}
}  // namespace
