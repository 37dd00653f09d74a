#include <gtest/gtest.h>

#include <cmath>

#include "platform/Font.h"
#include "platform/Host.h"
#include "platform/SdlSurface.h"
#include "platform/Texture.h"

using platform::Color;
using platform::FRect;
using platform::Host;
using platform::SdlSurface;

namespace {
const Color red{1, 0, 0, 1};
const Color green{0, 1, 0, 1};

class SdlSurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Host::openHeadless(64, 48));
        surface().beginFrame();
    }
    void TearDown() override { Host::close(); }
    static SdlSurface& surface() { return SdlSurface::instance(); }
};
}  // namespace

TEST_F(SdlSurfaceTest, ClipGroupsOffsetAndCutWhatIsDrawnInside) {
    surface().beginClip(FRect{10, 10, 20, 20});
    surface().fillRect(FRect{-5, -5, 100, 100}, red);  // relative to the group, cut by it
    surface().beginClip(FRect{15, 15, 20, 20});        // starts at 25, 25; cut at 30
    surface().fillRect(FRect{0, 0, 2, 2}, green);
    surface().endClip();
    surface().endClip();
    EXPECT_EQ(Host::framePixel(9, 9), 0x000000u);
    EXPECT_EQ(Host::framePixel(10, 10), 0xFF0000u);
    EXPECT_EQ(Host::framePixel(29, 29), 0xFF0000u);
    EXPECT_EQ(Host::framePixel(30, 30), 0x000000u);
    EXPECT_EQ(Host::framePixel(25, 25), 0x00FF00u);
    EXPECT_EQ(Host::framePixel(26, 26), 0x00FF00u);
    EXPECT_EQ(Host::framePixel(27, 27), 0xFF0000u);
    // After the groups the whole frame is open again.
    surface().fillRect(FRect{60, 40, 2, 2}, green);
    EXPECT_EQ(Host::framePixel(61, 41), 0x00FF00u);
}

TEST_F(SdlSurfaceTest, EmptyGroupDrawsNothing) {
    surface().beginClip(FRect{10, 10, 0, 5});
    surface().fillRect(FRect{0, 0, 50, 50}, red);
    surface().endClip();
    EXPECT_EQ(Host::framePixel(10, 10), 0x000000u);
}

TEST_F(SdlSurfaceTest, RegionsUseUpwardTextureCoordinatesAndMirrorOnNegativeSize) {
    platform::Texture t(2, 2);
    t.setPixel(0, 0, 0xFFFF0000u);  // top left
    t.setPixel(1, 0, 0xFF00FF00u);  // top right
    t.setPixel(0, 1, 0xFF0000FFu);  // bottom left
    t.setPixel(1, 1, 0xFFFFFFFFu);
    t.apply();
    // The top-left quarter: u 0..0.5, v 0.5..1 (v runs upward).
    surface().drawTextureRegion(t, FRect{0, 0, 4, 4}, FRect{0, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(Host::framePixel(1, 1), 0xFF0000u);
    // The whole picture mirrored left to right.
    surface().drawTextureRegion(t, FRect{20, 0, -8, 8}, FRect{0, 0, 1, 1});
    EXPECT_EQ(Host::framePixel(13, 1), 0x00FF00u);
    EXPECT_EQ(Host::framePixel(18, 1), 0xFF0000u);
    EXPECT_EQ(Host::framePixel(13, 6), 0xFFFFFFu);
}

TEST_F(SdlSurfaceTest, RotationAboutAPivotTurnsTheDrawing) {
    platform::Texture t(1, 1);
    t.setPixel(0, 0, 0xFFFF0000u);
    t.apply();
    // A 10 x 2 bar right of the pivot (20, 20), turned 90 degrees, hangs below it.
    surface().rotateAroundPivot(90, 20, 20);
    surface().drawTexture(t, FRect{20, 19, 10, 2});
    surface().setTransform({});
    EXPECT_EQ(Host::framePixel(19, 27), 0xFF0000u);
    EXPECT_EQ(Host::framePixel(27, 20), 0x000000u);
    auto turned = platform::Transform{}.rotatedAbout(90, 20, 20).rotatedAbout(-90, 20, 20);
    EXPECT_TRUE(std::abs(turned.a - 1) < 1e-5f && std::abs(turned.b) < 1e-5f && std::abs(turned.tx) < 1e-4f);
}

TEST_F(SdlSurfaceTest, LabelsAreCachedByTextFontAndColourWithABound) {
    auto font = platform::Font::load("/FontSys/x2/missing", 16);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->isFallback());
    platform::LabelCache cache(3);
    auto first = cache.get("Xin chào Việt Nam", *font, red);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_GT(first.width, 0);
    EXPECT_EQ(cache.get("Xin chào Việt Nam", *font, red).texture, first.texture);
    EXPECT_EQ(cache.renderCount(), 1u);
    EXPECT_NE(cache.get("Xin chào Việt Nam", *font, green).texture, first.texture);
    EXPECT_EQ(cache.renderCount(), 2u);
    cache.get("b", *font, red);
    cache.get("c", *font, red);
    EXPECT_EQ(cache.size(), 3u);
    // The oldest label was evicted, so asking again renders it anew (an address may be reused).
    cache.get("Xin chào Việt Nam", *font, red);
    EXPECT_EQ(cache.renderCount(), 5u);
}

TEST_F(SdlSurfaceTest, VietnameseTextShowsInTheFrame) {
    auto font = platform::Font::load("/FontSys/x2/chelthm", 20);
    ASSERT_NE(font, nullptr);
    platform::TextStyle style{font, Color{1, 1, 1, 1}, platform::TextStyle::Align::UpperLeft};
    surface().drawText("Ẩn phụ kiện", FRect{0, 0, 64, 48}, style);
    int lit = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) lit += Host::framePixel(x, y) != 0;
    EXPECT_GT(lit, 20);
    EXPECT_GT(font->measure("Ẩn phụ kiện"), font->measure("An"));
}
