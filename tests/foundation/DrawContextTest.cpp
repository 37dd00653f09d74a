/*
 * Checks how DrawContext turns logical coordinates, colours, clips and anchors into drawing. The
 * fixture's tests compare the rectangles, colours and order of calls captured by a
 * RecordingSurface, whereas the frame test paints on a DrawingCanvas and reads pixels back. The
 * blend test works on textures alone. The zoom level, the colour cache and the canvas size are
 * static state shared by all contexts, so the fixture sets them before a test and puts them back
 * after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/LayoutConst.h"
#include "foundation/Picture.h"
#include "platform/Texture.h"
#include "support/DrawingCanvas.h"
#include "support/RecordingSurface.h"

using testsupport::DrawingCanvas;
using testsupport::RecordingSurface;
using Kind = RecordingSurface::Kind;

namespace {
// Zoom level and canvas size for recorded paints; restored afterwards.
class DrawContextTest : public ::testing::Test {
  protected:
    // With zoom 2 one logical unit is two surface pixels, which is why the expected numbers are
    // doubled. The cache starts empty so that its size can be checked exactly.
    void SetUp() override {
        DrawContext::zoomLevel = 2;
        DrawContext::textureCache.clear();
        MainCanvas::w = 512;
        MainCanvas::h = 300;
    }
    // Static values outlive the fixture, so without this, later tests in the same program would
    // start with zoom 2 and a filled cache.
    void TearDown() override {
        DrawContext::zoomLevel = 1;
        DrawContext::textureCache.clear();
        MainCanvas::w = MainCanvas::h = 0;
    }
    RecordingSurface surface;
    DrawContext g;
};

// The recorded tests look at where the picture goes, not at its content, so one opaque grey will
// do.
PicturePtr pictureOf(int w, int h) {
    auto p = Picture::createImage(w, h);
    for (auto& px : p->texture->pixels()) px = 0xFF808080u;
    return p;
}
}  // namespace

TEST_F(DrawContextTest, ColoursUseBytesOver256) {
    g.setColor(0xFFFFFF);
    EXPECT_FLOAT_EQ(g.red, 0.99609375f);
    EXPECT_FLOAT_EQ(g.blue, 0.99609375f);
    EXPECT_FLOAT_EQ(g.alpha, 255);
    // The round trip loses one step per channel: 255 / 256 * 255 is about 254, or 0xFE.
    EXPECT_EQ(DrawContext::toRgb(DrawContext::colorFromRgb(0xFFFFFF)), 0xFEFEFE);
    g.setColorAlpha(0x102030, 0.25f);
    // The colour's own alpha of 1 is ignored; the 0.25 set just before stays.
    g.setColorRgba(platform::Color{1, 0, 0, 1});
    EXPECT_FLOAT_EQ(g.red, 1);
    EXPECT_FLOAT_EQ(g.alpha, 0.25f);
    // Only the blue bytes take part.
    EXPECT_EQ(DrawContext::blendChannel(0, 0x123480, 0xFFFFFF), 0);  // 128/256 truncates
    // 255 / 256 * 255 is 254.004, which is cut to 254. The weight of 10 further down would go far
    // beyond a byte and is held at 255.
    EXPECT_EQ(DrawContext::blendChannel(1, 0x000000, 0x0000FF), 254);
    EXPECT_EQ(DrawContext::blendChannel(1, 0x000000, 0x000000), 0);
    EXPECT_EQ(DrawContext::blendChannel(1, 0x000000, 0x000001), 0);  // 255/256 truncates
    EXPECT_EQ(DrawContext::blendChannel(10, 0x000000, 0x0000FF), 255);
}

TEST_F(DrawContextTest, FillsAreOneSurfaceCallOverZoomedTranslatedRectangles) {
    g.setColor(0x00FF00);
    g.translate(3, 4);
    g.fillRect(10, 20, 5, 6);
    ASSERT_EQ(surface.calls.size(), 1u);
    const auto& c = surface.calls[0];
    EXPECT_EQ(c.kind, Kind::Fill);
    // The translation is added before zooming: (10 + 3) * 2 = 26 and (20 + 4) * 2 = 48.
    EXPECT_FLOAT_EQ(c.rect.x, 26);
    EXPECT_FLOAT_EQ(c.rect.y, 48);
    EXPECT_FLOAT_EQ(c.rect.w, 10);
    EXPECT_FLOAT_EQ(c.rect.h, 12);
    // The context keeps green as 255/256, but the surface receives a full 1.
    EXPECT_FLOAT_EQ(c.color.g, 1);

    // A clip opens a group; the fill is relative to its corner (the clip's translation included).
    surface.clear();
    // The corner is at (5 + 3) * 2 = 16 and (5 + 4) * 2 = 18. The fill at 26, 48 is therefore
    // recorded at 10, 30 inside the group.
    g.setClip(5, 5, 50, 50);
    g.fillRect(10, 20, 5, 6);
    ASSERT_EQ(surface.calls.size(), 3u);
    EXPECT_EQ(surface.calls[0].kind, Kind::BeginClip);
    EXPECT_FLOAT_EQ(surface.calls[0].rect.x, 16);
    EXPECT_FLOAT_EQ(surface.calls[0].rect.y, 18);
    EXPECT_FLOAT_EQ(surface.calls[1].rect.x, 10);
    EXPECT_FLOAT_EQ(surface.calls[1].rect.y, 30);
    EXPECT_EQ(surface.calls[2].kind, Kind::EndClip);

    // A negative size does nothing at all; a zero width still makes the colour's texture.
    surface.clear();
    g.reset();
    g.setColor(0x123456);
    g.fillRect(0, 0, -1, 5);
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_EQ(DrawContext::textureCache.size(), 1u);  // the green one
    g.fillRect(0, 0, 0, 5);
    EXPECT_EQ(DrawContext::textureCache.size(), 2u);
}

TEST_F(DrawContextTest, HalfTransparentFillsIgnoreTheirAlphaArgument) {
    g.fillRectColor(1, 1, 2, 2, 0xFF0000, 90);
    EXPECT_FLOAT_EQ(g.alpha, 0.5f);
    // An alpha of 0.5 reaches the surface as the byte 128, slightly more than half of 255.
    EXPECT_NEAR(surface.calls.back().color.a, 128.0f / 255.0f, 1e-6);
    g.fillShade(nullptr, 0, 0, 1, 1);
    EXPECT_FLOAT_EQ(g.red, 0);
    EXPECT_FLOAT_EQ(g.alpha, 0.5f);
}

TEST_F(DrawContextTest, TheColourCacheEmptiesAtItsLimit) {
    // Colours 0 to 400 fill the cache with 401 entries. The next new colour empties it first and
    // is then stored, which leaves one.
    for (int i = 0; i < 401; ++i) {
        g.setColor(i);
        g.fillRect(0, 0, 1, 1);
    }
    EXPECT_EQ(DrawContext::textureCache.size(), 401u);
    g.setColor(401);
    g.fillRect(0, 0, 1, 1);
    EXPECT_EQ(DrawContext::textureCache.size(), 1u);
    // A known colour is found again, not made anew.
    g.fillRect(5, 5, 1, 1);
    EXPECT_EQ(DrawContext::textureCache.size(), 1u);
}

TEST_F(DrawContextTest, TranslationAndClipBookkeeping) {
    g.translate(3, 0);
    g.setClip(0, 0, 10, 10);
    g.translate(-3, 0);
    EXPECT_FALSE(g.isTranslate);
    // The clip keeps the translation in force when it was set, 3 * 2 = 6 pixels, even after the
    // context has moved back to 0.
    EXPECT_EQ(g.clipTranslateX, 6);
    g.translate(0, 0);
    EXPECT_FALSE(g.isTranslate);
    g.translateX = -3;
    // translateX is in surface pixels, and the division by the zoom truncates towards zero: -3 / 2
    // gives -1, not -2.
    EXPECT_EQ(g.getTranslateX(), -1);
    g.reset();
    EXPECT_FALSE(g.isClip);
    EXPECT_EQ(g.translateX, 0);
}

TEST_F(DrawContextTest, LinesAndAnchors) {
    // Both ends equal: the horizontal branch with a fill of width 0.
    g.drawLine(4, 4, 4, 4);
    ASSERT_EQ(surface.calls.size(), 1u);
    EXPECT_FLOAT_EQ(surface.calls[0].rect.w, 0);
    // A line is one logical pixel thick, which is 2 at this zoom.
    EXPECT_FLOAT_EQ(surface.calls[0].rect.h, 2);
    // A slanted line turns the surface about its start and back; it is opaque whatever the alpha.
    surface.clear();
    g.setColorAlpha(0xFF0000, 0.2f);
    g.drawLine(0, 0, 10, 10);
    ASSERT_EQ(surface.calls.size(), 1u);
    EXPECT_NEAR(surface.calls[0].transform.angleDegrees(), 45, 1e-3);
    // The line is one rectangle as long as the diagonal: 10 logical units both ways make 20 *
    // sqrt(2) surface pixels.
    EXPECT_NEAR(surface.calls[0].rect.w, 20 * std::sqrt(2.0f), 1e-3);
    EXPECT_FLOAT_EQ(surface.calls[0].color.a, 1);
    // The turn must be undone or everything drawn later would be slanted too. A tiny angle is
    // accepted because turning back may leave a rounding error.
    EXPECT_TRUE(surface.transform().isIdentity() || std::abs(surface.transform().angleDegrees()) < 1e-3);

    // Centring a 5-pixel region moves it 2 pixels.
    DrawContext::zoomLevel = 1;
    auto pic = pictureOf(5, 5);
    surface.clear();
    // Half of 5 is cut to 2 in whole numbers, so the region starts at 10 - 2 = 8.
    g.drawRegion(pic, 0, 0, 5, 5, 0, 10, 10, DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    EXPECT_FLOAT_EQ(surface.calls[0].rect.x, 8);
    EXPECT_FLOAT_EQ(surface.calls[0].rect.y, 8);
    g.drawRegionF(pic, 0, 0, 5, 5, 0, 10.0f, 10.0f,
                  DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_BOTTOM | 64);
    // Right and bottom anchors subtract the full size, 10 - 5 = 5; the additional 64 does not
    // change that.
    EXPECT_FLOAT_EQ(surface.calls[1].rect.x, 5);
    EXPECT_FLOAT_EQ(surface.calls[1].rect.y, 5);
    g.drawImage(nullptr, 0, 0, 0);
    // A null picture is skipped, so the count stays at the two regions above.
    EXPECT_EQ(surface.calls.size(), 2u);
}

TEST_F(DrawContextTest, RegionsOutsideTheClipDrawNothing) {
    auto pic = pictureOf(8, 8);
    // The first region starts at x = 10, the clip's right edge, and the second ends at y = -4 + 4
    // = 0, its top edge. Touching an edge is not overlapping, so neither is drawn.
    g.setClip(0, 0, 10, 10);
    g.drawRegion(pic, 0, 0, 4, 4, 0, 10, 0, LayoutConst::TOP_LEFT);
    g.drawRegion(pic, 0, 0, 4, 4, 5, 0, -4, LayoutConst::TOP_LEFT);
    EXPECT_TRUE(surface.calls.empty());
    // A cut region keeps its source in step: top rows cut off move the source down.
    g.drawRegion(pic, 0, 0, 4, 4, 0, 0, -1, LayoutConst::TOP_LEFT);
    ASSERT_EQ(surface.calls.size(), 1u);
    // The region is 8 pixels high and one logical row, 2 pixels, lies above the clip, which leaves
    // 6.
    EXPECT_FLOAT_EQ(surface.calls[0].rect.h, 6);
    // uv.y counts from the bottom of the texture: 8 - 6 - 2 = 0, so the lowest 6 of the 8 rows are
    // shown.
    EXPECT_FLOAT_EQ(surface.calls[0].uv.y, (8 - 6 - 2) / 8.0f);
}

TEST(DrawContextFrame, DrawRectCoversElevenBySixAndFullImagesClampTheirEdges) {
    DrawingCanvas canvas(64, 64, 2);
    DrawContext g;
    g.setColor(0xFFFFFF);
    g.drawRect(2, 2, 10, 5);
    int covered = 0, minX = 64, maxX = 0, minY = 64, maxY = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (DrawingCanvas::pixel(x, y) == 0xFFFFFFu) {
                ++covered;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                maxY = std::max(maxY, y);
            }
    // The extent is in surface pixels and is halved for zoom 2. A rectangle of 10 by 5 covers 11
    // by 6 because its far edges are drawn as well.
    EXPECT_EQ((maxX - minX + 1) / 2, 11);
    EXPECT_EQ((maxY - minY + 1) / 2, 6);
    // Two rows of 11 and two columns of 4 between them make 30 logical pixels, each 4 surface
    // pixels: 120. Overlapping corners are counted once.
    EXPECT_EQ(covered, 4 * (2 * 11 + 2 * 4));  // a one-pixel outline

    canvas.clear();
    // A 2 x 2 texture at its own size in the top-left quarter, its last row and column repeated.
    auto pic = Picture::createImage(2, 2);
    // Four different colours, so that a flip or a swap of rows and columns would show.
    pic->texture->setPixel(0, 0, 0xFFFF0000u);
    pic->texture->setPixel(1, 0, 0xFF00FF00u);
    pic->texture->setPixel(0, 1, 0xFF0000FFu);
    pic->texture->setPixel(1, 1, 0xFFFFFF00u);
    pic->texture->apply();
    g.drawImageFull(pic, 10, 10, LayoutConst::TOP_LEFT);
    EXPECT_EQ(DrawingCanvas::pixel(20, 20), 0xFF0000u);
    EXPECT_EQ(DrawingCanvas::pixel(21, 20), 0x00FF00u);
    EXPECT_EQ(DrawingCanvas::pixel(20, 21), 0x0000FFu);
    // The 2 x 2 texture fills 4 x 4 pixels from (20, 20): column 23 repeats column 21 and row 23
    // repeats row 21, while (24, 24) is already outside.
    EXPECT_EQ(DrawingCanvas::pixel(23, 20), 0x00FF00u);
    EXPECT_EQ(DrawingCanvas::pixel(20, 23), 0x0000FFu);
    EXPECT_EQ(DrawingCanvas::pixel(23, 23), 0xFFFF00u);
    EXPECT_EQ(DrawingCanvas::pixel(24, 24), 0u);
}

TEST(DrawContextBlend, TintsAllButTransparentBlackAndWhite) {
    auto pic = Picture::createImage(3, 1);
    pic->texture->setPixel(0, 0, 0x00000000u);
    pic->texture->setPixel(1, 0, 0x00FFFFFFu);
    pic->texture->setPixel(2, 0, 0x80000000u);
    auto tinted = DrawContext::blendImage(pic, 0.5f, 0xFF0000);
    ASSERT_NE(tinted, pic);
    EXPECT_EQ(tinted->width, 3);
    EXPECT_EQ(tinted->texture->getPixel(0, 0), 0x00000000u);
    EXPECT_EQ(tinted->texture->getPixel(1, 0), 0x00FFFFFFu);
    // Half-way from black to red is 127, or 0x7F, and the alpha 0x80 is kept. The tint goes into a
    // new picture, so the source pixel checked next is unchanged.
    EXPECT_EQ(tinted->texture->getPixel(2, 0), 0x807F0000u);
    EXPECT_EQ(pic->texture->getPixel(2, 0), 0x80000000u);
    EXPECT_EQ(DrawContext::blendImage(nullptr, 0.5f, 0), nullptr);
}
