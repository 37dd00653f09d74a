/*
 * Paints a flying dart, a banner effect and a damage text into one frame and checks single pixels
 * where each should be. Every picture has a flat colour of its own, so a pixel tells which one was
 * painted there. The three are created first, advanced together for ten ticks and only then
 * painted, so the checks depend on that tick count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "actors/Dart.h"
#include "actors/DartTemplate.h"
#include "actors/EffectFixture.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/SysUtil.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "support/HeadlessHost.h"
#include "support/SeededRandom.h"
#include "world/EffectList.h"

using testsupport::DrawingCanvas;

namespace {
constexpr uint32_t kTrailColour = 0x20E020;
constexpr uint32_t kHeadColour = 0xE0E020;
constexpr uint32_t kBannerColour = 0x2020E0;

// Some pixel of the box is reddish: the damage text's number font.
bool hasRedText(int x0, int y0, int x1, int y1) {
    // Both ends of the box are included. Green and blue must be low as well, so the dart's yellow
    // head, with red and green both 0xE0, does not count as red.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const uint32_t p = DrawingCanvas::pixel(x, y);
            if ((p >> 16 & 0xFF) > 0xB0 && (p >> 8 & 0xFF) < 0x90 && (p & 0xFF) < 0x90) return true;
        }
    return false;
}
}  // namespace

TEST(OverlayFrameTest, ADartWithItsTrailABannerAndAFlyTextLandAtTheirPlaces) {
    testsupport::HeadlessHost::resetClientState();
    DrawingCanvas canvas{480, 320, 1};
    testsupport::SeededRandom random;
    MainCanvas::w = 480, MainCanvas::h = 320;
    // With the camera at zero and zoom level 1, map positions can be used directly as pixel
    // positions in the checks.
    GameScreen::cmx = GameScreen::cmy = 0;
    GameScreen::screenWidth = 480, GameScreen::screenHeight = 320;
    GameMath::initTables();
    BitmapFont::init();
    effecttest::putSmallImage(1, kTrailColour);
    effecttest::putSmallImage(2, kHeadColour);
    effecttest::writePicture("x1/e/e_4", 111, 68, kBannerColour);

    auto kind = std::make_shared<DartTemplate>();
    kind->stepsPerTick = 1;
    kind->speed = 2048;
    // These are the small image numbers registered above: 1 is the trail's colour and 2 the
    // head's.
    kind->tail = {1, 1, 1, 1, 1, 1, 1, 1};
    kind->head = {{2, 2, 2}};
    GameScreen::dartTemplates = {kind};
    auto target = std::make_shared<Char>();
    target->cx = 440, target->cy = 230;
    const auto dart = Dart::add(40, 220, false, 0, -1, target, 0);
    GameScreen::addMapEffect(0, -1, 0, 0, 0, 0);
    GameScreen::startFlyText("-99", 100, 280, 0, -1, 0);
    for (int32_t t = 0; t < 10; ++t) {
        EffectBase::updateAll();
        EffectList::updateAll();
        GameScreen::updateFlyTexts();
    }
    // The dart must still be in flight after ten ticks, since the checks below read its position
    // and the first point of its trail.
    ASSERT_TRUE(EffectBase::worldEffects.contains(dart));
    ASSERT_GT(dart->trail.size(), 4);

    DrawContext g;
    canvas.clear();
    dart->paint(g);
    EffectList::levelZero.paintList(g);
    SysUtil::paintMapEffects(g);
    EXPECT_FALSE(DrawingCanvas::save("overlays.png").empty());

    // The head over the trail's newest points; the oldest point is the trail alone.
    EXPECT_EQ(DrawingCanvas::pixel(dart->x, dart->y), kHeadColour);
    const auto oldest = dart->trail.at(0);
    // The oldest point has to lie clear of the head, or the head's colour could cover the trail
    // there.
    ASSERT_LT(oldest->x, dart->x - 8);
    EXPECT_EQ(DrawingCanvas::pixel(oldest->x, oldest->y), kTrailColour);
    // The banner rests with its bottom centre on the line 116 px down, in the screen's middle column.
    EXPECT_EQ(DrawingCanvas::pixel(240, 110), kBannerColour);
    // The picture is 111 px wide, so centred on 240 it starts near 185 and 190 is just inside its
    // left edge.
    EXPECT_EQ(DrawingCanvas::pixel(190, 90), kBannerColour);
    EXPECT_NE(DrawingCanvas::pixel(240, 120), kBannerColour);
    // All 68 px of the picture's height would reach up to 116 - 68 = 48, so this pixel shows that
    // only part of the height is drawn.
    EXPECT_NE(DrawingCanvas::pixel(240, 78), kBannerColour);
    // The text rose 15 px from its start and is centred on its x.
    EXPECT_TRUE(hasRedText(80, 265, 120, 282));
    EXPECT_FALSE(hasRedText(0, 0, 60, 60));
    testsupport::HeadlessHost::resetClientState();
    SmallImageStore::images.clear();
}
