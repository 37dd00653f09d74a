/*
 * Checks that pictures made from server bytes, stored records and packaged files draw the same
 * pixels, and how failed creation shows itself. A generated PNG goes through each route and is
 * drawn on a test canvas whose pixels are compared. The later tests work on textures directly to
 * pin row order, mirroring and colour conversion. Zoom matters throughout: some sizes are in
 * texture pixels and others are divided by the zoom level.
 */
#include <gtest/gtest.h>

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/LayoutConst.h"
#include "foundation/Picture.h"
#include "support/DrawingCanvas.h"

using testsupport::DrawingCanvas;

namespace {
uint32_t pattern(int x, int y) {
    // Each pixel of the 8 x 6 picture gets its own colour, so a shift or flip shows. At x = 7 the
    // red part is 7 * 0x30 = 0x150; it keeps 0x50, and the OR leaves alpha at 0xFF.
    return 0xFF000000u | static_cast<uint32_t>(x * 0x300000 + y * 0x2000 + 0x40);
}

std::vector<int8_t> signedBytes(const std::vector<uint8_t>& bytes) {
    return std::vector<int8_t>(bytes.begin(), bytes.end());
}

std::vector<uint32_t> drawnPixels(const PicturePtr& picture) {
    DrawContext g;
    g.drawImage(picture, 2, 2, LayoutConst::TOP_LEFT);
    std::vector<uint32_t> out;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) out.push_back(DrawingCanvas::pixel(x, y));
    return out;
}
}  // namespace

TEST(Picture, ServerBytesRecordsAndPackagedPathsDrawTheSamePixels) {
    DrawingCanvas canvas(16, 16, 2);
    const auto png = testsupport::pngOf(8, 6, pattern);
    // Loading "/mainImage/pattern.png" at zoom 2 resolves to this name, with the zoom folder in
    // front and without the extension.
    canvas.writeResource("x2/mainImage/pattern", png);

    // A record holds a frame-count byte in front of the PNG.
    std::vector<int8_t> record{3};
    for (uint8_t b : png) record.push_back(static_cast<int8_t>(b));

    auto fromServer = Picture::createImage(signedBytes(png));
    // Start 1 and length size - 1 skip the frame-count byte.
    auto fromRecord = Picture::createImage(record, 1, static_cast<int32_t>(record.size()) - 1);
    auto fromPath = MainCanvas::loadImage("/mainImage/pattern.png");
    ASSERT_NE(fromServer, nullptr);
    ASSERT_NE(fromRecord, nullptr);
    ASSERT_NE(fromPath, nullptr);
    // width counts texture pixels, while getHeight divides by the zoom: 6 / 2 = 3.
    EXPECT_EQ(fromPath->width, 8);
    EXPECT_EQ(fromPath->getHeight(), 3);

    const auto expected = drawnPixels(fromServer);
    // Drawing at (2, 2) with zoom 2 lands on canvas pixel (4, 4). The canvas pixels carry no
    // alpha, hence the mask.
    EXPECT_EQ(expected[4 * 16 + 4], pattern(0, 0) & 0xFFFFFF);
    // Without clearing, the previous drawing would remain and a route that draws nothing would
    // pass.
    canvas.clear();
    EXPECT_EQ(drawnPixels(fromRecord), expected);
    canvas.clear();
    EXPECT_EQ(drawnPixels(fromPath), expected);
}

TEST(Picture, CreationFromBytesRejectsWhatCannotBeAPicture) {
    EXPECT_EQ(Picture::createImage(std::vector<int8_t>{}), nullptr);
    const auto png = signedBytes(testsupport::pngOf(2, 2, pattern));
    const auto size = static_cast<int32_t>(png.size());
    EXPECT_NE(Picture::createImage(png, 0, size), nullptr);
    // Start 1 plus the full size reaches one byte past the end, which gives null like a negative
    // start.
    EXPECT_EQ(Picture::createImage(png, 1, size), nullptr);
    EXPECT_EQ(Picture::createImage(png, -1, 2), nullptr);

    // Bytes the decoder rejects, and a header announcing more than 4096 x 4096: an empty picture.
    auto broken = png;
    // Byte 30 lies in the checksum of the PNG header chunk, so changing it makes the header
    // invalid.
    broken[30] ^= 0x55;
    broken.resize(40);
    auto huge = png;
    huge[16] = 0, huge[17] = 0, huge[18] = 0x10, huge[19] = 0x01;  // width 4097
    for (const auto& bytes : {broken, huge}) {
        auto picture = Picture::createImage(bytes);
        // Undecodable bytes give a picture of size 0 with a 1 x 1 texture, not null, so a null
        // check alone does not detect them.
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, 0);
        EXPECT_EQ(picture->height, 0);
        EXPECT_EQ(picture->texture->width(), 1);
    }
}

TEST(Picture, MissingPackagedPictureRaisesItsMessage) {
    testsupport::TempAppFolders folders;
    try {
        Picture::createImage("res/x2/nothing/here");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "NULL POINTER EXCEPTION AT Image __createImage res/x2/nothing/here");
    }
    // loadImage reports a missing picture as null, where createImage throws.
    EXPECT_EQ(MainCanvas::loadImage("/nothing/here.png"), nullptr);
    EXPECT_THROW(Picture::createImage("res/../../etc/passwd"), std::runtime_error);
}

TEST(Picture, PixelLayoutsFollowTheTextureRowOrder) {
    DrawContext::zoomLevel = 2;
    auto wide = Picture::createImage(45, 4);
    // 45 / 2 is cut to 22.
    EXPECT_EQ(wide->getWidth(), 22);
    DrawContext::zoomLevel = 1;

    // The array's first row is the bottom one.
    auto rgb = Picture::createRGBImage({0xA, 0xB, 0xC, 0xD}, 2, 2, false);
    std::vector<int32_t> out;
    // Texture row 0 is the top one and holds the array's second row, 0xC and 0xD.
    rgb->getRGB(out, 0, 0, 0, 0, 2, 1);
    EXPECT_EQ(out, (std::vector<int32_t>{0xC, 0xD}));
    rgb->getRGB(out, 0, 0, 0, 1, 1, 2);  // from (0, 1) upwards
    EXPECT_EQ(out[0], 0xA);
    EXPECT_EQ(out[1], 0xC);
    // The source colours have no alpha bits; with false as last argument the picture is made
    // opaque.
    EXPECT_EQ(rgb->texture->getPixel(0, 0) >> 24, 0xFFu);

    // A mirrored copy of x = 5, w = 3 takes source columns 7, 6, 5.
    auto source = Picture::createImage(10, 3);
    // Each pixel stores x * 16 + y, so a copied value tells which source pixel it came from: 113
    // is (7, 1).
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 3; ++y)
            source->texture->setPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x * 16 + y));
    auto mirrored = Picture::createImage(*source, 5, 1, 3, 2, 2);
    auto straight = Picture::createImage(*source, 5, 1, 3, 2, 7);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mirrored->texture->getRGB(i, 0), (7 - i) * 16 + 1);
        EXPECT_EQ(mirrored->texture->getRGB(i, 1), (7 - i) * 16 + 2);
        EXPECT_EQ(straight->texture->getRGB(i, 0), (5 + i) * 16 + 1);
    }

    platform::Color c = Picture::colorFromRgb(0xFFFFFF);
    // Channels are divided by 256, so full white stays just below 1.
    EXPECT_FLOAT_EQ(c.r, 255.0f / 256);
    EXPECT_FLOAT_EQ(c.a, 1);
    auto empty = Picture::createEmpty();
    EXPECT_EQ(empty->width, 0);
    EXPECT_EQ(empty->texture->width(), 1);
}
