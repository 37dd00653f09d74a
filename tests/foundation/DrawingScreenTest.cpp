#include <gtest/gtest.h>

#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/LayoutConst.h"
#include "foundation/Picture.h"
#include "support/DrawingCanvas.h"

using testsupport::DrawingCanvas;

namespace {
// A 3 x 2 logical picture (6 x 4 pixels at zoom 2): every logical pixel its own colour.
constexpr uint32_t palette[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFF00, 0xFF00FF, 0x00FFFF}};
uint32_t asymmetric(int x, int y) {
    return 0xFF000000u | palette[y / 2][x / 2];
}

// Eight columns of distinct greys, two logical pixels high.
uint32_t columnGrey(int col) {
    uint32_t v = 0x20u * static_cast<uint32_t>(col) + 0x10u;
    return (v << 16) | (v << 8) | v;
}
uint32_t columns(int x, int) {
    return 0xFF000000u | columnGrey(x / 2);
}

// Source pixel (device) of the 6 x 4 picture shown at (p, q) of the drawn region, by transform.
uint32_t expectedAt(int transform, int p, int q) {
    const int W = 6, H = 4;
    int col = p, row = q;
    switch (transform) {
        case 1:
            row = H - 1 - q;
            break;
        case 2:
            col = W - 1 - p;
            break;
        case 3:
            col = W - 1 - p, row = H - 1 - q;
            break;
        case 4:
            col = q, row = p;
            break;
        case 5:
            col = q, row = H - 1 - p;
            break;
        case 6:
            col = W - 1 - q, row = p;
            break;
        case 7:
            col = W - 1 - q, row = H - 1 - p;
            break;
        default:
            break;
    }
    return asymmetric(col, row) & 0xFFFFFF;
}

// Horizontal extent [first, last] of non-background pixels in the rows [top, bottom).
std::pair<int, int> inkColumns(int top, int bottom, int width) {
    int first = width, last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < width; ++x)
            if (DrawingCanvas::pixel(x, y) != 0) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

int topInkRow(int left, int right, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (DrawingCanvas::pixel(x, y) != 0) return y;
    return bottom;
}
}  // namespace

TEST(DrawingScreen, PaintsShapesTransformsClipsAndTextsInTheSoftwareRenderer) {
    DrawingCanvas canvas(1024, 600, 2);
    canvas.writeResource("x2/test/asym", testsupport::pngOf(6, 4, asymmetric));
    canvas.writeResource("x2/test/columns", testsupport::pngOf(16, 4, columns));
    auto asym = Picture::createImage("res/x2/test/asym");
    auto cols = Picture::createImage("res/x2/test/columns");
    BitmapFont::init();
    DrawContext g;

    // Rectangles and lines.
    g.setColor(0xFF0000);
    g.fillRect(10, 10, 20, 10);
    g.setColor(0x00FF00);
    g.drawRect(40, 10, 10, 5);
    g.setColor(0xFFFFFF);
    g.drawLine(60, 10, 90, 10);
    g.drawLine(60, 12, 60, 30);
    g.drawLine(70, 14, 100, 30);
    EXPECT_EQ(DrawingCanvas::pixel(20, 20), 0xFF0000u);
    EXPECT_EQ(DrawingCanvas::pixel(59, 39), 0xFF0000u);
    EXPECT_EQ(DrawingCanvas::pixel(60, 40), 0u);
    // drawRect(40, 10, 10, 5) covers logical 40..50 x 10..15.
    EXPECT_EQ(DrawingCanvas::pixel(80, 20), 0x00FF00u);
    EXPECT_EQ(DrawingCanvas::pixel(101, 31), 0x00FF00u);
    EXPECT_EQ(DrawingCanvas::pixel(102, 32), 0u);
    EXPECT_EQ(DrawingCanvas::pixel(90, 25), 0u);
    EXPECT_EQ(DrawingCanvas::pixel(150, 20), 0xFFFFFFu);
    EXPECT_EQ(DrawingCanvas::pixel(120, 50), 0xFFFFFFu);
    // The slanted line passes through its middle.
    bool slanted = false;
    for (int y = 40; y <= 48; ++y) slanted = slanted || DrawingCanvas::pixel(170, y) == 0xFFFFFFu;
    EXPECT_TRUE(slanted);

    // The eight transforms, each at its own place, checked pixel by pixel.
    for (int t = 0; t < 8; ++t) {
        const int x = 20 + t * 12, y = 60;
        g.drawRegion(asym, 0, 0, 3, 2, t, x, y, LayoutConst::TOP_LEFT);
        const bool turned = t >= 4;
        // A turned region takes the swapped size, centred where the unturned one would be.
        const int left = turned ? 2 * x + 1 : 2 * x, top = turned ? 2 * y - 1 : 2 * y;
        const int w = turned ? 4 : 6, h = turned ? 6 : 4;
        for (int q = 0; q < h; ++q)
            for (int p = 0; p < w; ++p)
                EXPECT_EQ(DrawingCanvas::pixel(left + p, top + q), expectedAt(t, p, q))
                    << "transform " << t << " at " << p << "," << q;
    }

    // Mirrored regions cut by the clip: on the left the columns from the source's left edge show,
    // on the right those that end at its right edge.
    g.setClip(200, 60, 40, 10);
    g.drawRegion(cols, 0, 0, 8, 2, 2, 197, 60, LayoutConst::TOP_LEFT);  // 3 columns cut off on the left
    g.drawRegion(cols, 0, 0, 8, 2, 2, 235, 60, LayoutConst::TOP_LEFT);  // 3 columns cut off on the right
    g.reset();
    EXPECT_EQ(DrawingCanvas::pixel(2 * 199, 121), 0u);
    for (int m = 0; m < 5; ++m) {
        EXPECT_EQ(DrawingCanvas::pixel(2 * (200 + m), 121), columnGrey(4 - m)) << "left cut " << m;
        EXPECT_EQ(DrawingCanvas::pixel(2 * (235 + m), 121), columnGrey(7 - m)) << "right cut " << m;
    }
    EXPECT_EQ(DrawingCanvas::pixel(2 * 240, 121), 0u);

    // Texts in the three alignments around x = 256 logical (512 on screen).
    BitmapFont::tahoma_7b_white->drawString(g, "Left aligned", 256, 100, BitmapFont::ALIGN_LEFT);
    BitmapFont::tahoma_7b_white->drawString(g, "Centred text", 256, 120, BitmapFont::ALIGN_CENTER);
    BitmapFont::tahoma_7b_white->drawString(g, "Right aligned", 256, 140, BitmapFont::ALIGN_RIGHT);
    auto [leftFirst, leftLast] = inkColumns(200, 236, 1024);
    auto [centreFirst, centreLast] = inkColumns(240, 276, 1024);
    auto [rightFirst, rightLast] = inkColumns(280, 316, 1024);
    // The label stands one logical pixel left of x.
    EXPECT_GE(leftFirst, 510);
    EXPECT_LE(leftFirst, 514);
    EXPECT_LT(rightLast, 512);
    EXPECT_GT(rightLast, 500);
    EXPECT_NEAR((centreFirst + centreLast) / 2, 510, 4);

    // Vietnamese: the marks stand above the letters they sit on.
    BitmapFont::tahoma_7b_yellow->drawString(g, "Tắt hào quang đặc biệt", 20, 180, BitmapFont::ALIGN_LEFT);
    BitmapFont::tahoma_7b_yellow->drawString(g, "a", 20, 220, BitmapFont::ALIGN_LEFT);
    BitmapFont::tahoma_7b_yellow->drawString(g, "ắ", 60, 220, BitmapFont::ALIGN_LEFT);
    const int plain = topInkRow(30, 70, 430, 500), marked = topInkRow(110, 150, 430, 500);
    EXPECT_LT(marked + 3, plain);
    auto [vnFirst, vnLast] = inkColumns(350, 400, 1024);
    EXPECT_GT(vnLast - vnFirst, 100);

    DrawingCanvas::save("drawing_screen.png");
}
