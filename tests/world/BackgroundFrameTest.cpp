#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "support/SeededRandom.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"
#include "world/BackgroundTestSupport.h"
#include "world/TileMap.h"

using testsupport::DrawingCanvas;

namespace {
constexpr int32_t kSkyTop = 0x5050F0;  // top row of layer 5: the sky band above it
constexpr int32_t kLayerFill[5] = {0x10A010, 0x20B020, 0x30C030, 0x40D040, 0x5050E0};
constexpr int32_t kLayerBottom[5] = {0x105010, 0x205020, 0x305030, 0x405040, 0x505090};
constexpr int32_t kSun = 0xFFD000;
constexpr int32_t kRain = 0x9999FF;
constexpr int32_t kItem[4] = {0xAA0000, 0xBB0000, 0xCC0000, 0xDD0000};

// A 20 x 30 cell map with background 2 under a camera at (0, 240) on a 320 x 240 frame.
class BackgroundFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bgtest::resetWorldState();
        MainCanvas::w = 320, MainCanvas::h = 240;
        AutoAssistant::isHideBackground = false;
        GameScreen::screenWidth = 320, GameScreen::screenHeight = 240, GameScreen::twoThirdsHeight = 160;
        GameScreen::cmx = 0, GameScreen::cmy = 240;
        TileMap::width = 20, TileMap::height = 30;
        TileMap::typeFlags.assign(600, 0);
        const auto& res = canvas.res();
        for (int32_t n = 1; n <= 5; ++n) {
            const int32_t top = n == 5 ? kSkyTop : kLayerFill[n - 1];
            bgtest::writePicture(res, "x1/bg/b2" + std::to_string(n - 1), 320, 30, top, kLayerBottom[n - 1],
                                 kLayerFill[n - 1]);
        }
        bgtest::writePicture(res, "x1/bg/sun0", 20, 20, kSun);
        bgtest::writePicture(res, "x1/bg/mua1", 2, 8, kRain);
        bgtest::writePicture(res, "x1/bg/mua2", 2, 8, kRain);
        for (int32_t layer = 1; layer <= 4; ++layer) {
            bgtest::writePicture(res, "x1/mapBackGround/" + std::to_string(40 + layer), 20, 20,
                                 kItem[layer - 1]);
            auto t = std::make_shared<BackgroundItem>();
            t->templateId = layer - 1;
            t->imageId = static_cast<int16_t>(40 + layer);
            t->layer = static_cast<int8_t>(layer);
            TileMap::backgroundItemTemplates.add(t);
        }
        MainCanvas::loadBackground(2);
        BackgroundLayers::addLayer(0);
        BackgroundItem::beginMapItems();
        for (int32_t layer = 1; layer <= 4; ++layer) BackgroundItem::placeItem(layer - 1, 2 * layer, 14, 0);
        BackgroundItem::evictUnusedImages();
    }
    void TearDown() override { bgtest::resetWorldState(); }

    // The play screen's order: sky, then the world under the camera.
    void paintFrame() {
        canvas.clear();
        MainCanvas::paintBackground(g);
        g.translate(-GameScreen::cmx, -GameScreen::cmy);
        BackgroundLayers::paintAllBack(g);
        for (int32_t layer = 1; layer <= 3; ++layer) paintItems(layer);
        BackgroundLayers::paintAllMiddle(g);
        BackgroundLayers::paintAllFront(g);
        paintItems(4);
        BackgroundLayers::paintFogStrip(g);
        g.translate(-g.getTranslateX(), -g.getTranslateY());
    }
    void paintItems(int32_t layer) {
        for (const auto& item : TileMap::backgroundItems) {
            if (item->layer == layer) item->paint(g);
        }
    }
    static int32_t at(int x, int y) { return static_cast<int32_t>(DrawingCanvas::pixel(x, y)); }
    // A rain drop is 2 px wide, so one of three pixels 4 apart shows what lies under the rain.
    static bool shows(int x, int y, int32_t rgb) {
        return at(x, y) == rgb || at(x + 4, y) == rgb || at(x + 8, y) == rgb;
    }
    static bool anywhere(int32_t rgb) {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (at(x, y) == rgb) return true;
        return false;
    }

    DrawingCanvas canvas{320, 240, 1};
    testsupport::SeededRandom random;
    DrawContext g;
};

TEST_F(BackgroundFrameTest, SkyLayersRainAndItemsLieWhereTheyBelong) {
    ASSERT_TRUE(MainCanvas::bgLoadOk);
    paintFrame();
    EXPECT_FALSE(DrawingCanvas::save("background2.png").empty());
    // With the camera a canvas height down, layer n rises by 240 >> its shift (1, 2, 5, 8, 10):
    // layer 5 at 50, 4 at 80, 3 at 113, 2 at 130 and 1 at 160, each 30 high.
    EXPECT_TRUE(shows(5, 20, kSkyTop));  // the band above the farthest layer
    const int rows[5] = {175, 145, 120, 95, 65};
    for (int n = 0; n < 5; ++n) EXPECT_TRUE(shows(290, rows[n], kLayerFill[n])) << "layer " << n + 1;
    EXPECT_TRUE(shows(290, 220, kLayerBottom[0]));  // the band below the nearest layer
    // Items at cells (2, 14) and (8, 14): 96 below the camera's top; layer 4 100 px right.
    EXPECT_TRUE(shows(48 + 4, 96 + 10, kItem[0]));
    EXPECT_EQ(at(192 + 100 + 10, 96 + 10), kItem[3]);
    EXPECT_TRUE(anywhere(kRain));
    EXPECT_FALSE(anywhere(kSun));  // background 2 shows its sun only under the dark overlay
}

TEST_F(BackgroundFrameTest, TheDarkOverlayShowsTheSunOfBackground2) {
    GameScreen::darkOverlay = true;
    GameScreen::darkColour = 0x101010;
    paintFrame();
    EXPECT_FALSE(DrawingCanvas::save("background2-dark.png").empty());
    // The sun stands at (W / 2 + 50, L5 - 40) over the dark fill that replaces layer 5.
    EXPECT_TRUE(shows(160 + 50 + 4, 50 - 40 + 10, kSun));
    EXPECT_TRUE(shows(5, 20, 0x101010));
    EXPECT_TRUE(shows(270, 95, kLayerFill[3]));
}
}  // namespace
