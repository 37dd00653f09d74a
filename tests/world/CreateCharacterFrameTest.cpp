#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/PartTemplate.h"
#include "app/AppTestSupport.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "app/UiSkin.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "world/CreateCharacterScreen.h"
#include "world/TileMap.h"

namespace {
using testsupport::DrawingCanvas;

constexpr uint32_t kTileColours[3] = {0xFF20A040, 0xFF4060C0, 0xFFC08020};  // tile sets 1, 5, 9
constexpr uint32_t kShadow = 0xFF602080;
constexpr uint32_t kHeadColour = 0xFFE0E020, kBodyColour = 0xFF20E0E0, kLegColour = 0xFFE020E0;
constexpr int32_t kHeadImage = 500, kBodyImage = 501, kLegImage = 502;
using ColourAt = uint32_t (*)(int, int);
constexpr ColourAt kTilePixels[3] = {[](int, int) { return kTileColours[0]; },
                                     [](int, int) { return kTileColours[1]; },
                                     [](int, int) { return kTileColours[2]; }};

uint32_t rgb(uint32_t argb) {
    return argb & 0xFFFFFF;
}

PicturePtr solid(int w, int h, ColourAt colour) {
    const auto png = testsupport::pngOf(w, h, colour);
    return Picture::createImage(std::vector<int8_t>(png.begin(), png.end()));
}

// Every head, body and leg part of the creation screen draws one small image per pose slot, offset by (1, 2).
void addPreviewParts() {
    GameScreen::partTemplates.assign(100, nullptr);
    const auto add = [](int32_t id, int32_t type, int16_t image) {
        auto part = std::make_shared<PartTemplate>(type);
        for (auto& frame : *part->images) frame = PartImage{image, 1, 2};
        GameScreen::partTemplates[static_cast<size_t>(id)] = part;
    };
    for (const auto& hairs : CreateCharacterScreen::hairPartIds)
        for (int32_t id : hairs) add(id, 0, kHeadImage);
    for (int32_t id : CreateCharacterScreen::bodyPartIds) add(id, 1, kBodyImage);
    for (int32_t id : CreateCharacterScreen::legPartIds) add(id, 2, kLegImage);
    SmallImageStore::images.assign(600, nullptr);
    SmallImageStore::setImage(kHeadImage, solid(12, 14, [](int, int) { return kHeadColour; }));
    SmallImageStore::setImage(kBodyImage, solid(10, 5, [](int, int) { return kBodyColour; }));
    SmallImageStore::setImage(kLegImage, solid(8, 6, [](int, int) { return kLegColour; }));
}

// The colours of the preview figure whose feet stand on the screen point (x, y), in pose 0.
void expectFigureAt(int x, int y) {
    const auto& pose = Char::poseTable[0];  // rows: head, leg, body
    const auto inside = [&](const std::array<int32_t, 3>& row) {
        return DrawingCanvas::pixel(x + row[1] + 1 + 2, y + 2 - row[2] + 2);
    };
    EXPECT_EQ(inside(pose[0]), rgb(kHeadColour));
    EXPECT_EQ(inside(pose[2]), rgb(kBodyColour));
    EXPECT_EQ(inside(pose[1]), rgb(kLegColour));
}

class CreateCharacterFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        MainCanvas::menu = std::make_shared<CommandMenu>();
        addPreviewParts();
    }
    void TearDown() override {
        GameScreen::partTemplates.clear();
        SmallImageStore::images.clear();
        testsupport::HeadlessHost::resetClientState();
    }

    // Preview maps of 30 x 20 cells, each race's tiles in its own colour, and the shadow.
    static void writePreviewFiles(const DrawingCanvas& drawing) {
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
    }

    std::shared_ptr<MainCanvas> canvasObject = apptest::makeBareCanvas();
};

// A frame of the creation screen over each race's preview map: the preview tiles in their colour at their
// cells, and the figure's shadow and parts at its standing point.
TEST_F(CreateCharacterFrame, ThePreviewMapAndFigureShowAtTheirPlaces) {
    DrawingCanvas drawing{400, 240, 1};
    writePreviewFiles(drawing);
    const auto screen = CreateCharacterScreen::getInstance();
    screen->switchToMe();
    TileMap::shadowPicture = MainCanvas::loadImage("/shadow.png");
    DrawContext g;
    for (int r = 0; r < 3; ++r) {
        CreateCharacterScreen::race = r;
        screen->loadPreview();
        screen->poseFrame = 0;
        drawing.clear();
        screen->paint(g);
        DrawingCanvas::save("create-character-" + std::to_string(r) + ".png");
        const int x = 10 * 24 + 12 - GameScreen::cmx, y = 17 * 24 + 12 - GameScreen::cmy;
        ASSERT_GE(x, 0);
        ASSERT_LT(y, 240);
        EXPECT_EQ(DrawingCanvas::pixel(x, y), rgb(kTileColours[r])) << r;
        const int footX = screen->previewX - GameScreen::cmx;
        const int footY = screen->previewY + screen->previewLift - GameScreen::cmy;
        EXPECT_EQ(DrawingCanvas::pixel(footX, footY), rgb(kShadow)) << r;
        SCOPED_TRACE(r);
        expectFigureAt(footX, footY);
    }
}

// On a canvas narrower than 200 pixels the rows sit in the skin's popup frame, with the figure again below.
TEST_F(CreateCharacterFrame, ANarrowCanvasShowsThePopupFrame) {
    DrawingCanvas drawing{176, 220, 1};
    writePreviewFiles(drawing);
    CreateCharacterScreen::instance.reset();
    const auto screen = CreateCharacterScreen::getInstance();
    screen->switchToMe();
    TileMap::shadowPicture = MainCanvas::loadImage("/shadow.png");
    screen->poseFrame = 0;
    DrawContext g;
    drawing.clear();
    screen->paint(g);
    DrawingCanvas::save("create-character-narrow.png");
    const int px = GameScreen::popupX, py = GameScreen::popupY;
    EXPECT_EQ(std::make_tuple(px, py, GameScreen::popupW, GameScreen::popupH),
              std::make_tuple(24, 10, 128, 100));
    EXPECT_EQ(screen->previewLift, 30);
    // The frame's fill inside, clear of the rows' labels and arrows.
    EXPECT_EQ(DrawingCanvas::pixel(px + 4, py + 25), rgb(static_cast<uint32_t>(UiSkin::frameFillColor)));
    EXPECT_EQ(DrawingCanvas::pixel(px + 64, py + 90), rgb(static_cast<uint32_t>(UiSkin::frameFillColor)));
    expectFigureAt(176 / 2, py + 120 + screen->previewLift);
}

}  // namespace
