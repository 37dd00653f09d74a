/*
 * Builds small pictures in memory, encodes them as PNG and checks what comes back from decoding,
 * pixel access, block copies and loading by resource path. Bad input is expected to give null,
 * zero, an empty vector or no change instead of an error. Tests that need files write them into
 * temporary app folders first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Font.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "support/TempFolder.h"

using platform::Texture;

namespace {
std::vector<uint8_t> pngOf(int w, int h) {
    Texture t(w, h);
    // The value x * 16 + y differs for each pixel as long as the height is at most 16, so swapped
    // rows or columns show. The first pixel is half transparent to prove that alpha survives.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.setPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x * 16 + y));
    t.setPixel(0, 0, 0x80FF0000u);
    return *t.encodePng();
}

// A PNG starts with an 8-byte signature, then a 4-byte length and a 4-byte chunk type, so the
// width is at 16 and the height at 20. Both are big-endian: 4097 is written as 00 00 10 01.
void setHeaderSize(std::vector<uint8_t>& png, uint32_t w, uint32_t h) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
}
}  // namespace

TEST(Texture, PngRoundTripKeepsSizeAndPixels) {
    auto decoded = Texture::decodePng(pngOf(5, 3));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 5);
    EXPECT_EQ(decoded->height(), 3);
    EXPECT_EQ(decoded->getPixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(decoded->getPixel(4, 2), 0xFF000000u | (4 * 16 + 2));
    EXPECT_EQ(decoded->getRGB(4, 2), 4 * 16 + 2);
}

TEST(Texture, RefusesBadOrOversizedPngsBeforeDecoding) {
    auto png = pngOf(2, 2);
    // One past the largest accepted side of 4096, with the other side tiny, so the area alone
    // would not refuse it.
    setHeaderSize(png, 4097, 1);
    EXPECT_EQ(Texture::decodePng(png), nullptr);
    setHeaderSize(png, 1, 4097);
    EXPECT_EQ(Texture::decodePng(png), nullptr);
    setHeaderSize(png, 0x7FFFFFFF, 0x7FFFFFFF);
    EXPECT_EQ(Texture::decodePng(png), nullptr);

    auto truncated = pngOf(4, 4);
    // Signature and header chunk take 8 + 25 = 33 bytes, so a cut at 40 leaves a readable size but
    // no picture data.
    truncated.resize(40);
    EXPECT_EQ(Texture::decodePng(truncated), nullptr);
    EXPECT_EQ(Texture::decodePng({}), nullptr);
    EXPECT_EQ(Texture::decodePng(std::vector<uint8_t>(64, 0x42)), nullptr);
}

TEST(Texture, PixelAccessOutsideIsHarmless) {
    Texture t(4, 4);
    t.setPixel(-1, 0, 1);
    t.setPixel(4, 0, 1);
    EXPECT_EQ(t.getPixel(-1, 0), 0u);
    EXPECT_EQ(t.getPixel(0, 4), 0u);
    // Only the block's first pixel falls inside the 4 x 4 picture. The rest is dropped on writing
    // and reads back as 0.
    t.setPixels(3, 3, 2, 2, {1, 2, 3, 4});
    EXPECT_EQ(t.getPixel(3, 3), 1u);
    EXPECT_EQ(t.getPixels(3, 3, 2, 1), (std::vector<uint32_t>{1, 0}));
    t.setPixels(0, 0, 2, 2, {1});  // too few pixels: ignored
    EXPECT_EQ(t.getPixel(0, 0), 0u);
    // The area, 10 000 000 000 pixels, doesn't fit in 32 bits, and the answer is an empty vector.
    EXPECT_TRUE(t.getPixels(0, 0, 100000, 100000).empty());
    // Sizes from data beyond any accepted picture: each side is limited, not only the area.
    for (const auto& [w, h] : {std::pair{100000, 100000}, std::pair{1, 16777216}, std::pair{4097, 1}}) {
        Texture huge(w, h);
        EXPECT_EQ(huge.width(), 0) << w << "x" << h;
        EXPECT_TRUE(huge.pixels().empty()) << w << "x" << h;
    }
    EXPECT_EQ(Texture(4096, 1).width(), 4096);
}

TEST(Texture, CopyRegionMovesABlock) {
    Texture src(3, 3), dst(3, 3);
    src.setPixel(1, 1, 0xFF112233u);
    src.setPixel(2, 1, 0xFF445566u);
    // The arguments are the source corner, the block's size and the target corner: two pixels from
    // 1, 1 land at 0, 2.
    dst.copyRegion(src, 1, 1, 2, 1, 0, 2);
    EXPECT_EQ(dst.getPixel(0, 2), 0xFF112233u);
    EXPECT_EQ(dst.getPixel(1, 2), 0xFF445566u);
    EXPECT_EQ(dst.getPixel(1, 1), 0u);
}

TEST(Texture, LoadsPackagedPicturesByResourcePath) {
    testsupport::TempAppFolders folders;
    std::filesystem::create_directories(folders.res() / "x2/mainImage");
    auto png = pngOf(2, 2);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(folders.res() / "x2/mainImage/a.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto loaded = Texture::loadResource("/x2/mainImage/a.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 2);
    // The extension may be left out.
    EXPECT_NE(Texture::loadResource("/x2/mainImage/a"), nullptr);
    EXPECT_EQ(Texture::loadResource("/x2/mainImage/missing.png"), nullptr);
    EXPECT_EQ(Texture::loadResource("/../escape.png"), nullptr);
}

// A missing picture or font says so once per path, however often it is asked for (once a frame).
TEST(Texture, MissingPicturesAndFontsAreLoggedOncePerPath) {
    testsupport::TempAppFolders folders;
    std::vector<std::string> lines;
    platform::Log::setSink(
        [&](const std::string& level, const std::string& line) { lines.push_back(level + ":" + line); });
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Texture::loadResource("/x2/mainImage/gone.png"), nullptr);
        EXPECT_EQ(Texture::loadResource("/x2/mainImage/other"), nullptr);
        // The size differs in each round, yet one line is expected: the font's path decides, not
        // its size.
        EXPECT_NE(platform::Font::load("/FontSys/x2/gone", 16 + frame), nullptr);
    }
    // The sink writes to a local vector, so it is removed before that vector goes away.
    platform::Log::setSink(nullptr);
    const std::string res = folders.res().string();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "warning:missing picture " + res + "/x2/mainImage/gone.png",
                         "warning:missing picture " + res + "/x2/mainImage/other",
                         "warning:missing font " + res + "/FontSys/x2/gone; a stand-in is used",
                     }));
}
