#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "world/CreateCharacterScreen.h"
#include "world/TileMap.h"

namespace {
using testsupport::DrawingCanvas;

constexpr uint32_t kTileColours[3] = {0xFF20A040, 0xFF4060C0, 0xFFC08020};  // tile sets 1, 5, 9
constexpr uint32_t kShadow = 0xFF602080;
using ColourAt = uint32_t (*)(int, int);
constexpr ColourAt kTilePixels[3] = {[](int, int) { return kTileColours[0]; },
                                     [](int, int) { return kTileColours[1]; },
                                     [](int, int) { return kTileColours[2]; }};

// A frame of the creation screen over each race's preview map: the preview tiles in their colour at their
// cells and the preview's shadow under the standing point.
TEST(CreateCharacterFrame, ThePreviewMapAndFigureShowAtTheirPlaces) {
    auto canvasObject = apptest::makeBareCanvas();
    DrawingCanvas drawing{400, 240, 1};
    MainCanvas::menu = std::make_shared<CommandMenu>();
    for (int r = 0; r < 3; ++r) {
        std::vector<uint8_t> map{30, 20};
        map.resize(2 + 30 * 20, 1);
        drawing.writeResource("mymap/" + std::to_string(39 + r), map);
        drawing.writeResource("mymap/mapTable" + std::to_string(39 + r), {0, 0});
        drawing.writeResource(
            "x1/t/" + std::to_string(CreateCharacterScreen::previewBgIds[static_cast<size_t>(r)] + 1) +
                "/t_01",
            testsupport::pngOf(24, 24, kTilePixels[r]));
    }
    drawing.writeResource("x1/shadow", testsupport::pngOf(20, 6, [](int, int) { return kShadow; }));
    const auto screen = CreateCharacterScreen::getInstance();
    screen->switchToMe();
    TileMap::shadowPicture = MainCanvas::loadImage("/shadow.png");
    DrawContext g;
    for (int r = 0; r < 3; ++r) {
        CreateCharacterScreen::race = r;
        screen->loadPreview();
        drawing.clear();
        screen->paint(g);
        DrawingCanvas::save("create-character-" + std::to_string(r) + ".png");
        const int x = 10 * 24 + 12 - GameScreen::cmx, y = 17 * 24 + 12 - GameScreen::cmy;
        ASSERT_GE(x, 0);
        ASSERT_LT(y, 240);
        EXPECT_EQ(DrawingCanvas::pixel(x, y), kTileColours[r] & 0xFFFFFF) << r;
        EXPECT_EQ(DrawingCanvas::pixel(screen->previewX - GameScreen::cmx,
                                       screen->previewY + screen->previewLift - GameScreen::cmy),
                  kShadow & 0xFFFFFF)
            << r;
    }
    testsupport::HeadlessHost::resetClientState();
}

}  // namespace
