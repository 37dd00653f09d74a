/*
 * Checks what painting a background draws, by recording the surface calls and reading them back.
 * The fixture writes pictures whose sizes identify them, loads a background through
 * loadBackground, and then has paintBackground, paintBgLayer or paintSun draw through a
 * DrawContext. Whole frames are turned into a list of tokens in paint order, while single layers
 * are checked by their rectangles. Map, screen, camera and switches are static and partly read at
 * paint time, so tests change them between paints without loading again. The surface is cleared
 * before a paint whose calls are to be checked alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "support/RecordingSurface.h"
#include "support/SeededRandom.h"
#include "support/TempFolder.h"
#include "world/BackgroundTestSupport.h"
#include "world/TileMap.h"

namespace {
using MC = MainCanvas;
using testsupport::RecordingSurface;
using Kind = RecordingSurface::Kind;

using bgtest::layerBottom;
using bgtest::layerTop;

std::string hex(int32_t rgb) {
    // Exactly enough room: the sign, six digits and the closing zero. The mask below keeps a
    // negative value from needing more digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

int32_t rgbOf(const platform::Color& c) {
    // Rounds instead of cutting off, since a byte that went through a float may come back slightly
    // low: 31.99999 must still give 32.
    auto byte = [](float v) { return static_cast<int32_t>(std::lround(v * 255.0f)); };
    return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// Paints on a 320 x 240 canvas whose camera is 100 wide (every layer picture covers it in one copy).
class BackgroundPaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bgtest::resetWorldState();
        MC::w = 320, MC::h = 240;
        GameScreen::screenWidth = 100;
        GameScreen::screenHeight = 400;
        GameScreen::twoThirdsHeight = 200;
        // With this switch on, paintBackground fills the canvas with one colour and no layer would
        // show up.
        AutoAssistant::isHideBackground = false;
        for (int32_t k = 0; k <= 17; ++k)
            bgtest::writePicture(folders.res(), "x1/bg/sun" + std::to_string(k), k + 1, 4, 0xFFFF00);
        // These are the clouds. At 5 high they cannot be taken for a sun or a moon, which are 4
        // high.
        for (int32_t k : {160, 161})
            bgtest::writePicture(folders.res(), "x1/bg/sun" + std::to_string(k), 50, 5, 0xEEEEEE);
    }
    void TearDown() override { bgtest::resetWorldState(); }

    void load(int32_t id, int32_t count) {
        for (int32_t n = 1; n <= count; ++n) {
            bgtest::writePicture(folders.res(), "x1/bg/b" + std::to_string(id) + std::to_string(n - 1),
                                 100 + n, 10 * n, layerTop(id, n), layerBottom(id, n), 0x777777);
        }
        MC::loadBackground(id);
        // A failed ASSERT leaves only this helper, so the calling test goes on after a failed
        // load.
        ASSERT_TRUE(MC::bgLoadOk);
    }

    // The paint as tokens: "L<n>" for a layer picture, "sun", "moon", "cloud", or a fill's colour.
    std::vector<std::string> tokens() const {
        // Calls of other kinds are skipped. The order is kept, so a token further on was painted
        // over those before it.
        std::vector<std::string> out;
        for (const auto& call : surface.calls) {
            if (call.kind == Kind::Fill) {
                out.push_back(hex(rgbOf(call.color)));
            } else if (call.kind == Kind::TextureRegion) {
                out.push_back(
                    pictureName(static_cast<int32_t>(call.rect.w), static_cast<int32_t>(call.rect.h)));
            }
        }
        return out;
    }
    // Compares with the sun and moon loaded at this moment, so it must run before another
    // background is loaded. A layer needs both sizes to match: 103 x 30 is L3, but 103 x 20 is
    // reported as unknown.
    static std::string pictureName(int32_t w, int32_t h) {
        if (MC::sunPicture && w == MC::sunPicture->getWidth() && h == 4) return "sun";
        if (MC::moonPicture && w == MC::moonPicture->getWidth() && h == 4) return "moon";
        if (w == 50 && h == 5) return "cloud";
        if (w > 100 && w <= 105 && h == 10 * (w - 100)) return "L" + std::to_string(w - 100);
        return "?" + std::to_string(w) + "x" + std::to_string(h);
    }
    std::vector<RecordingSurface::Call> regions() const { return surface.callsOf(Kind::TextureRegion); }

    testsupport::TempAppFolders folders;
    testsupport::SeededRandom random;
    RecordingSurface surface;
    DrawContext g;
};

TEST_F(BackgroundPaintTest, EachIdPaintsItsSequenceOfLayersBandsSunAndMoon) {
    struct Case {
        int32_t id, layers;
        std::vector<std::string> expected;
    };
    auto t = layerTop, b = layerBottom;
    // The lists run from back to front and are compared whole, so an added, lost or swapped paint
    // fails the case. Background 5 draws its sun twice and its nearest layer three times.
    // Background 13 shows just its first layer here; its second appears on the play screen.
    const std::vector<Case> cases = {
        {0,
         4,
         {"L4", hex(t(0, 4)), hex(b(0, 4)), "L3", hex(b(0, 3)), "L2", hex(b(0, 2)), "L1", hex(b(0, 1))}},
        {3, 3, {hex(t(3, 3)), "L3", hex(b(3, 3)), "L2", "L1", hex(b(3, 1))}},
        {5, 4, {"L4", hex(t(5, 4)), "sun", "sun", "moon", "L3", "L2", "L1", "L1", "L1", hex(b(5, 1))}},
        {8,
         4,
         {"L4", hex(t(8, 4)), hex(b(8, 4)), "sun", "moon", "L3", hex(b(8, 3)), "L2", hex(b(8, 2)), "L1",
          hex(b(8, 1))}},
        {11, 3, {"L3", hex(t(11, 3)), hex(b(11, 3)), "sun", "L2", hex(b(11, 2)), "L1", hex(b(11, 1))}},
        {13, 2, {hex(0xE8F8F8), "L1", hex(0xE8F8F8)}},
        {14,
         4,
         {hex(b(14, 4)), "L4", hex(t(14, 4)), "sun", "L3", hex(b(14, 3)), "L2", hex(b(14, 2)), "L1",
          hex(b(14, 1))}},
        {16,
         4,
         {"L4", hex(t(16, 4)), "cloud", "cloud", "cloud", "cloud", "cloud", "cloud", "cloud", "L3",
          hex(b(16, 3)), "L2", hex(b(16, 2)), "L1", hex(b(16, 1))}},
    };
    // Layers 3 and 4 of ids 14 and 16 overlap, so the band between them has no height.
    TileMap::mapId = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        load(c.id, c.layers);
        surface.clear();
        MC::paintBackground(g);
        EXPECT_EQ(tokens(), c.expected);
    }
}

TEST_F(BackgroundPaintTest, LayersScrollByTheirSpeedDriftAndTheCappedCameraHeight) {
    load(11, 3);
    GameScreen::cmx = 1000;
    surface.clear();
    MC::paintBgLayer(g, 3, 6, -1, -1);
    ASSERT_EQ(regions().size(), 1u);
    EXPECT_EQ(regions()[0].rect.x, 0.0f);  // speed 0 stays put

    load(2, 5);
    // With the camera at 0, any movement comes from the drift alone.
    GameScreen::cmx = 0;
    MC::bgLayerDrift[2] = 100;
    std::vector<float> xs;
    for (int32_t i = 0; i < 2; ++i) {
        surface.clear();
        MC::paintBgLayer(g, 3, 5, -1, -1);
        xs.push_back(regions().at(0).rect.x);
    }
    EXPECT_EQ(MC::bgLayerDrift[2], 104);
    // The step of 2 is added before the position is worked out, so the first paint uses 102 and
    // not 100. Shifted right by speed 3, the two paints give -12 and -13.
    EXPECT_EQ(xs, (std::vector<float>{-(102 >> 3), -(104 >> 3)}));

    // A camera far below the canvas height moves the layer by the canvas height only.
    load(0, 4);
    GameScreen::cmy = 10000;
    surface.clear();
    MC::paintBgLayer(g, 1, 2, -1, -1);
    // The third argument of paintBgLayer is the shift for the camera height. Capped at 240, the
    // layer moves up by 60; the full 10000 would move it by 2500.
    EXPECT_EQ(regions().at(0).rect.y, static_cast<float>(MC::bgLayerY[0] - (240 >> 2)));
}

TEST_F(BackgroundPaintTest, DarkOverlayColoursTheBandOfIds3And10) {
    for (int32_t id : {3, 10}) {
        SCOPED_TRACE(id);
        load(id, id == 3 ? 3 : 2);
        // The band takes the top colour of the farthest layer, the third of id 3 and the second of
        // id 10.
        const int32_t normal = layerTop(id, id == 3 ? 3 : 2);
        for (bool dark : {false, true}) {
            GameScreen::darkOverlay = dark;
            GameScreen::darkColour = 0x202020;
            surface.clear();
            MC::paintBackground(g);
            const auto fills = surface.callsOf(Kind::Fill);
            ASSERT_FALSE(fills.empty());
            EXPECT_EQ(rgbOf(fills[0].color), dark ? 0x202020 : normal);
        }
        // The inner loop ends with the overlay on, so it is switched off before the next
        // background is loaded.
        GameScreen::darkOverlay = false;
    }
}

TEST_F(BackgroundPaintTest, Background8HidesItsNearestLayerOnSomeMapsOutsideTheLoginScreen) {
    const std::vector<std::pair<int32_t, bool>> cases = {{91, true}, {92, false}, {95, false}, {96, false},
                                                         {97, true}, {51, false}, {52, false}, {53, true}};
    // Loaded once for all the maps: whether the nearest layer shows is decided at each paint from
    // the current map.
    load(8, 4);
    auto paintsLayer1 = [&] {
        surface.clear();
        MC::paintBackground(g);
        const auto t = tokens();
        return std::find(t.begin(), t.end(), "L1") != t.end();
    };
    for (const auto& [map, shown] : cases) {
        TileMap::mapId = map;
        EXPECT_EQ(paintsLayer1(), shown) << "map " << map;
    }
    TileMap::mapId = 95;
    MC::loginScreen = std::make_shared<ScreenBase>();
    // Both pointers name the same object, which makes the login screen the current one. Map 95 hid
    // the layer in the loop above, so the screen alone brings it back.
    MC::currentScreen = MC::loginScreen;
    EXPECT_TRUE(paintsLayer1());
}

TEST_F(BackgroundPaintTest, LightningWhitensFiveOfTenSunPaints) {
    MC::lightningOn = true;
    std::vector<bool> white;
    for (int32_t i = 0; i < 10; ++i) {
        // Tick 0 starts the flash and tick 1 starts no new one, so the ten paints run through a
        // single flash.
        MC::gameTick = i == 0 ? 0 : 1;
        surface.clear();
        MC::paintSun(g);
        white.push_back(surface.callsOf(Kind::Fill).size() == 1);
    }
    // The count goes up with each paint and the even ones are white, from the second to the tenth.
    // After the tenth the flash has ended.
    EXPECT_EQ(white, (std::vector<bool>{false, true, false, true, false, true, false, true, false, true}));
    EXPECT_FALSE(MC::lightningFlashOn);

    // Background 5 paints its sun twice a frame, so the flash runs twice as fast.
    load(5, 4);
    // Must come after the load, because loading any id but 4 turns the lightning off.
    MC::lightningOn = true;
    MC::gameTick = 0;
    MC::paintBackground(g);
    EXPECT_EQ(MC::lightningFlashCount, 2);
}

TEST_F(BackgroundPaintTest, SwitchesAndMapsThatReplaceTheSkyWithOneColour) {
    load(0, 4);
    // Gives -1 unless the frame is exactly one fill. No colour read back is negative, so a normal
    // sky cannot match by accident.
    auto onlyFill = [&]() -> int32_t {
        surface.clear();
        MC::paintBackground(g);
        if (surface.calls.size() != 1 || surface.calls[0].kind != Kind::Fill) return -1;
        return rgbOf(surface.calls[0].color);
    };
    AutoAssistant::isHideBackground = true;
    EXPECT_EQ(onlyFill(), 0x9AC9FF);
    AutoAssistant::isHideBackground = false;

    GameScreen::instance = std::make_shared<GameScreen>();
    MC::currentScreen = GameScreen::instance;
    for (int32_t map : {115, 117, 118, 120, 137}) {
        TileMap::mapId = map;
        EXPECT_EQ(onlyFill(), 0x000000) << "map " << map;
    }
    TileMap::mapId = 138;
    EXPECT_EQ(onlyFill(), 0x676767);
    TileMap::mapId = 10;
    TileMap::darkFlag = true;
    EXPECT_EQ(onlyFill(), 0x000000);
    // Off the play screen the same map shows its sky.
    MC::currentScreen = nullptr;
    surface.clear();
    MC::paintBackground(g);
    EXPECT_GT(surface.calls.size(), 1u);
}

TEST_F(BackgroundPaintTest, AFailedLoadStartsEveryFrameBlackAndLoadingPaintsNothingElse) {
    load(0, 4);
    MC::bgLoadOk = false;
    // The second frame shows that painting does not clear the failed state, so black comes first
    // again.
    for (int32_t frame = 0; frame < 2; ++frame) {
        surface.clear();
        MC::paintBackground(g);
        ASSERT_FALSE(surface.calls.empty());
        EXPECT_EQ(rgbOf(surface.calls[0].color), 0x000000);
        EXPECT_GT(surface.calls.size(), 1u);
    }
    Char::isLoadingMap = true;
    surface.clear();
    MC::paintBackground(g);
    // The load still counts as failed, so the one call left is the black fill.
    EXPECT_EQ(surface.calls.size(), 1u);
}

TEST_F(BackgroundPaintTest, LowGraphicsFromStartUpShowsTheSimpleBackgroundWithItsSlowStrip) {
    bgtest::writePicture(folders.res(), "x1/bg/b63", 64, 20, 0x00AA00);
    // Must be set before the load, which then reads the strip in place of the layers.
    MC::isLowGraphic = true;
    load(2, 5);
    GameScreen::cmx = 400, GameScreen::cmy = 80;
    surface.clear();
    MC::paintBackground(g);
    const auto fills = surface.callsOf(Kind::Fill);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(rgbOf(fills[0].color), 0x235653);
    EXPECT_EQ(rgbOf(fills[1].color), 0x4D9677);
    // The lower colour starts right under the strip: the strip's top is 10 + 120 - 50 = 80 and it
    // is 20 high, which gives 100. The 10 is the camera height 80 shifted right by 3.
    EXPECT_EQ(fills[1].rect.y, static_cast<float>(10 + 120 + 20 - 50));
    const auto strips = regions();
    ASSERT_EQ(strips.size(), 3u);  // from -36 across the 100-wide camera
    // The camera's 400 shifted by 2 is 100, and 100 % 64 leaves 36. Copies therefore start at -36,
    // 28 and 92, and the third reaches past the camera's right edge at 100.
    EXPECT_EQ(strips[0].rect.x, -static_cast<float>((400 >> 2) % 64));
    EXPECT_EQ(strips[0].rect.y, static_cast<float>((80 >> 3) + 120 - 50));
}

TEST_F(BackgroundPaintTest, APictureWithoutWidthIsNotDrawn) {
    DrawContext::zoomLevel = 2;
    // At zoom 2 sizes are halved in whole numbers, so one pixel becomes a width of 0, while the 80
    // x 40 picture becomes 40 x 20.
    bgtest::writePicture(folders.res(), "x2/bg/b130", 1, 1, 0x123456);
    bgtest::writePicture(folders.res(), "x2/bg/b131", 80, 40, 0x654321);
    MC::loadBackground(13);
    ASSERT_EQ(MC::bgLayerWidth.at(0), 0);
    surface.clear();
    MC::paintBgLayer(g, 1, 5, -1, -1);
    EXPECT_TRUE(regions().empty());
    // Shows that the empty result above comes from the width and not from a layer that could not
    // be painted at all.
    MC::paintBgLayer(g, 2, 5, -1, -1);
    EXPECT_FALSE(regions().empty());
}
}  // namespace

namespace {
TEST_F(BackgroundPaintTest, PlayScreenExtrasOfTheTreeColumnAndBackground13) {
    GameScreen::instance = std::make_shared<GameScreen>();
    MC::currentScreen = GameScreen::instance;
    TileMap::height = 10;  // 240 px
    GameScreen::cmx = 64;
    // Background 0 on map 1: the tree column repeats down the map at 300 - (cmx >> speed of layer 3).
    bgtest::writePicture(folders.res(), "x1/bg/caycot", 12, 40, 0x00AA00);
    TileMap::mapId = 1;
    load(0, 4);
    surface.clear();
    MC::paintBgLayer(g, 3, 4, -1, -1);
    std::vector<float> trees;
    for (const auto& call : regions()) {
        // Picks out the tree column by its width; layer pictures are over 100 wide.
        if (call.rect.w != 12.0f) continue;
        trees.push_back(call.rect.y);
        EXPECT_EQ(call.rect.x, static_cast<float>(300 - (64 >> 5)));
    }
    // Copies follow each other by the picture's height of 40 and stop before the map's end at 240.
    EXPECT_EQ(trees, (std::vector<float>{0, 40, 80, 120, 160, 200}));
    // Background 13 shows its second picture, and its mirror, over the nearest layer.
    TileMap::mapId = 10;
    load(13, 2);
    surface.clear();
    MC::paintBgLayer(g, 1, 5, -1, -1);
    int32_t seconds = 0, mirrored = 0;
    for (const auto& call : regions()) {
        // A mirrored picture is recorded with a negative width, so the size is compared without
        // its sign. 102 is the width of the second layer.
        if (std::abs(call.rect.w) != 102.0f) continue;
        ++seconds;
        mirrored += call.rect.w < 0 ? 1 : 0;
    }
    EXPECT_EQ(seconds, 2);
    EXPECT_EQ(mirrored, 1);
}

TEST_F(BackgroundPaintTest, ATreeColumnWithoutHeightIsNotDrawn) {
    GameScreen::instance = std::make_shared<GameScreen>();
    MC::currentScreen = GameScreen::instance;
    TileMap::height = 10;
    TileMap::mapId = 1;
    DrawContext::zoomLevel = 2;
    // Halved at zoom 2, this picture has neither width nor height. The column advances by its
    // height, and steps of 0 would never reach the bottom of the map.
    bgtest::writePicture(folders.res(), "x2/bg/caycot", 1, 1, 0x00AA00);
    for (int32_t n = 0; n < 4; ++n)
        bgtest::writePicture(folders.res(), "x2/bg/b0" + std::to_string(n), 200, 20, 0x334455);
    MC::loadBackground(0);
    // Without this check the test would also pass if the column had not been loaded.
    ASSERT_NE(MC::treeColumnPicture, nullptr);
    surface.clear();
    MC::paintBgLayer(g, 3, 4, -1, -1);
    // The layers are 100 wide at this zoom, so a region of width 0 could only be the tree column.
    for (const auto& call : regions()) EXPECT_NE(call.rect.w, 0.0f);
}
}  // namespace
