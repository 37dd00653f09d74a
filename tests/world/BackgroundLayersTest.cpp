/*
 * Exercises the background layers through their static state: a test adds a layer by kind, runs
 * its updates by hand and reads the public arrays, or paints it and inspects the draws a recording
 * surface collected. The layer list, canvas size, camera and tile flags are globals, so the
 * fixture resets them before and after each test. Values drawn at random are pinned with seeds or
 * overwritten for a chosen index, which lets positions and frames be compared exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "support/RecordingSurface.h"
#include "support/SeededRandom.h"
#include "support/TempFolder.h"
#include "world/BackgroundLayers.h"
#include "world/BackgroundTestSupport.h"
#include "world/TileMap.h"

namespace {
using BL = BackgroundLayers;
using testsupport::RecordingSurface;

// Cells are 24 px, so this row covers y 192 to 215; the tests add a small offset to land inside
// it.
constexpr int32_t kGroundRow = 8;

// A 20 x 10 cell map (480 x 240 px) whose row 8 is ground, on a 320 x 240 canvas.
class BackgroundLayersTest : public ::testing::Test {
  protected:
    // The reset comes first because it would otherwise undo the sizes set after it. Flags are
    // stored row by row, 20 to a row, so the ground fills indices 160 to 179 of the 200.
    void SetUp() override {
        bgtest::resetWorldState();
        MainCanvas::w = 320, MainCanvas::h = 240;
        MainCanvas::groundOffset = 12;
        TileMap::width = 20, TileMap::height = 10;
        TileMap::typeFlags.assign(200, 0);
        for (int32_t c = 0; c < 20; ++c)
            TileMap::typeFlags[static_cast<size_t>(kGroundRow * 20 + c)] = TileMap::FLAG_GROUND;
    }
    void TearDown() override { bgtest::resetWorldState(); }

    // Relies on addLayer appending to the list. When a kind is refused, as kinds 0 and 4 are under
    // low graphics, last() would not be the new layer, so use this only where the kind is sure to
    // be added.
    static std::shared_ptr<BL> make(int32_t kind) {
        BL::addLayer(kind);
        return BL::layers.last();
    }

    testsupport::TempAppFolders folders;
    testsupport::SeededRandom random;
};

TEST_F(BackgroundLayersTest, LowGraphicsAddsOnlyWaterSparkles) {
    MainCanvas::isLowGraphic = true;
    BL::addLayer(0);
    BL::addLayer(4);
    EXPECT_EQ(BL::layers.size(), 0);
    BL::addWaterLayer(0x7BC56E, 150);
    ASSERT_EQ(BL::layers.size(), 1);
    const auto water = BL::layers.first();
    EXPECT_EQ(water->kind, 10);
    EXPECT_EQ(water->dotCount, 30);
    EXPECT_EQ(water->waterColor, 0x7BC56E);
    EXPECT_EQ(water->waterY, 150);
}

// The direction is random, so expected transform and movement are derived from shipDir and several
// seeds are tried.
TEST_F(BackgroundLayersTest, TheShipFliesLevelAndStartsOnAMultipleOfItsInterval) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        testsupport::SeededRandom reseeded(seed);
        BL::layers.clear();
        const auto ship = make(8);
        ASSERT_TRUE(ship->shipDir == 1 || ship->shipDir == 2);
        EXPECT_EQ(ship->shipTransform, ship->shipDir == 1 ? 0 : 2);
        const int32_t startX = ship->shipX, startY = ship->shipY;
        // The loop leaves gameTick equal to shipInterval, so the update after it is the first on a
        // multiple of the interval. Until then the ship must not have moved a pixel.
        for (MainCanvas::gameTick = 1; MainCanvas::gameTick < ship->shipInterval; ++MainCanvas::gameTick)
            ship->update();
        EXPECT_EQ(ship->shipX, startX) << "seed " << seed;
        ship->update();  // the tick count is now the interval
        EXPECT_TRUE(ship->shipActive);
        EXPECT_EQ(ship->shipX, startX + (ship->shipDir == 1 ? ship->shipSpeed : -ship->shipSpeed));
        for (int32_t i = 0; i < 50; ++i) {
            ++MainCanvas::gameTick;
            ship->update();
            EXPECT_EQ(ship->shipY, startY);
        }
    }
}

// Drops whose index is not a multiple of 3 fall 12 px a tick and are never renewed: after 60 ticks
// drop 1 is 720 px below its start, far past the 240 px map. The other third is checked only for
// never landing.
TEST_F(BackgroundLayersTest, RainWithoutSplashesKeepsTwoThirdsOfItsDropsFallingOnce) {
    const auto rain = make(12);
    const auto startY = rain->y;
    for (int32_t tick = 1; tick <= 60; ++tick) {
        rain->update();
        for (size_t i = 0; i < rain->y.size(); ++i) {
            ASSERT_FALSE(rain->landed[i]);
            if (i % 3 != 0) {
                ASSERT_EQ(rain->y[i], startY[i] + 12 * tick) << "drop " << i;
            }
        }
    }
}

TEST_F(BackgroundLayersTest, TheFirstSplashShowsFrame1AndLaterOnesFrames0Then1) {
    const auto rain = make(0);
    // Places drop 0 at y 210, column 4, so the point 12 px above it, y 198, is in the ground row.
    // Frames are collected until the drop is renewed; the limit of 10 ticks keeps a drop that
    // stays landed from looping forever.
    auto splash = [&] {
        rain->x[0] = 100, rain->y[0] = kGroundRow * 24 + 18;  // 12 px above it lies ground
        std::vector<int32_t> frames;
        for (int32_t tick = 0; tick < 10; ++tick) {
            rain->update();
            if (!rain->landed[0]) break;
            frames.push_back(rain->frame[0]);
        }
        return frames;
    };
    // Both calls use the same drop, and its animation state carries over from the first splash to
    // the second. That is why the sequences differ and why their order matters.
    EXPECT_EQ(splash(), (std::vector<int32_t>{1, 1}));
    EXPECT_LE(rain->y[0], 0);  // renewed above the camera
    EXPECT_EQ(splash(), (std::vector<int32_t>{0, 0, 1, 1, 1}));
}

TEST_F(BackgroundLayersTest, LeavesLandOnGroundAndRespawn100TicksLater) {
    const auto leaves = make(1);
    // y 196 lies 4 px inside the ground row, and the timer starts at 0 so that the count to 100 is
    // exact. The leaf rests through updates 1 to 99 and is renewed on the 100th.
    leaves->x[0] = 100, leaves->y[0] = kGroundRow * 24 + 4, leaves->timer[0] = 0;
    for (int32_t tick = 1; tick < 100; ++tick) {
        leaves->update();
        ASSERT_TRUE(leaves->landed[0]);
        ASSERT_EQ(leaves->y[0], kGroundRow * 24 + 4);
    }
    leaves->update();
    EXPECT_FALSE(leaves->landed[0]);
    EXPECT_LT(leaves->y[0], 0);
}

TEST_F(BackgroundLayersTest, StarsStayInScreenCoordinates) {
    GameScreen::cmx = 500, GameScreen::cmy = 300;
    bgtest::writePicture(folders.res(), "x1/bg/sao", 16, 48, 0xFFFFFF);
    const auto stars = make(4);
    RecordingSurface surface;
    DrawContext g;
    // Shifts the context as for a world scene seen by this camera. The stars must cancel the
    // shift: a star at x 40 has to be drawn at 40, not at -460.
    g.translate(-500, -300);
    stars->paintSky(g);
    const auto drawn = surface.callsOf(RecordingSurface::Kind::TextureRegion);
    ASSERT_EQ(drawn.size(), stars->x.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_LT(stars->x[i], MainCanvas::w);
        EXPECT_EQ(drawn[i].rect.x, static_cast<float>(stars->x[i]));
        EXPECT_EQ(drawn[i].rect.y, static_cast<float>(stars->y[i]));
    }
}

TEST_F(BackgroundLayersTest, EveryNewLayerSwitchesTheFogStripOn) {
    for (int32_t kind = 0; kind <= 15; ++kind) {
        BL::fogStripOn = false;
        make(kind);
        EXPECT_TRUE(BL::fogStripOn) << "kind " << kind;
    }
    // Also a fog-cloud layer that drew no clouds.
    for (uint32_t seed = 1; seed < 50; ++seed) {
        testsupport::SeededRandom reseeded(seed);
        BL::fogStripOn = false;
        // The count is static and could still hold clouds of an earlier layer, so it is cleared
        // before each try.
        BL::fogCloudCount = 0;
        make(13);
        if (BL::fogCloudCount != 0) continue;
        EXPECT_TRUE(BL::fogStripOn);
        return;
    }
    // Reached when all 49 seeds produced clouds; without it the test would pass with that case
    // unchecked.
    FAIL() << "no seed gave a fog-cloud layer without clouds";
}

TEST_F(BackgroundLayersTest, EachFogStripLayerMovesTheStripAPixelATick) {
    // Two layers share one strip position, so a single updateAll moves it by 2.
    make(14), make(14);
    BL::fogStripOn = true;
    BL::fogStripX = 0;
    BL::updateAll();
    EXPECT_EQ(BL::fogStripX, -2);
    BL::layers.removeAt(1);
    // With one layer left the strip steps from -286 to -287 and then restarts at 0, so -288 never
    // appears.
    BL::fogStripX = -286;
    std::vector<int32_t> seen;
    for (int32_t i = 0; i < 3; ++i) {
        BL::updateAll();
        seen.push_back(BL::fogStripX);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{-287, 0, -1}));
}

TEST_F(BackgroundLayersTest, RainingMeansALayerOfKind0Or12) {
    const std::vector<std::pair<std::vector<int32_t>, bool>> cases = {
        {{}, false}, {{1, 3, 11}, false}, {{0}, true}, {{12}, true}, {{4, 12}, true}};
    for (const auto& [kinds, raining] : cases) {
        BL::layers.clear();
        for (int32_t kind : kinds) make(kind);
        EXPECT_EQ(BL::isRaining(), raining);
    }
}

TEST_F(BackgroundLayersTest, FallingLeavesAndRainPaintOnlyWhatTheCameraSees) {
    bgtest::writePicture(folders.res(), "x1/bg/lacay", 8, 32, 0x00FF00);
    const auto leaves = make(1);
    // Parks all leaves at x 1000, beyond the 320 px canvas, then brings two back, so a third draw
    // would mean an unseen leaf was painted.
    for (size_t i = 0; i < leaves->x.size(); ++i) leaves->x[i] = 1000, leaves->y[i] = 10;
    leaves->x[0] = 50, leaves->x[1] = 60, leaves->frame[1] = 2;
    RecordingSurface surface;
    DrawContext g;
    BL::paintAllFront(g);   // near: index 0
    BL::paintAllMiddle(g);  // far: index 1
    const auto drawn = surface.callsOf(RecordingSurface::Kind::TextureRegion);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].rect.x, 50.0f);
    EXPECT_EQ(drawn[1].rect.x, 60.0f);
    // Frame 2 of four 8-px rows (texture rows count from the bottom).
    EXPECT_EQ(drawn[1].uv.y, (32.0f - 8.0f - 16.0f) / 32.0f);
}
}  // namespace
