#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {
std::vector<uint32_t> framePixels() {
    std::vector<uint32_t> out;
    for (int y = 0; y < Host::screenHeight(); ++y)
        for (int x = 0; x < Host::screenWidth(); ++x) out.push_back(Host::framePixel(x, y));
    return out;
}

int largestChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            largest = std::max(largest, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                                 static_cast<int>((b[i] >> shift) & 0xFF)));
    return largest;
}
}  // namespace

TEST_F(SdlSurfaceTest, AnOutlineIsOneCachedLabelThatLooksLikeItsLayersOneByOne) {
    auto font = platform::Font::load("/FontSys/x2/missing", 16);
    ASSERT_NE(font, nullptr);
    const Color outline{0.1f, 0.2f, 0.6f, 1}, face{1, 0.9f, 0.2f, 1}, ground{0.3f, 0.55f, 0.4f, 1};
    const auto align = platform::TextStyle::Align::UpperCenter;
    std::vector<platform::TextLayer> layers;  // the eight neighbours, then the face
    for (int dy = -2; dy <= 2; dy += 2)
        for (int dx = -2; dx <= 2; dx += 2)
            if (dx != 0 || dy != 0)
                layers.push_back({FRect{12.0f + dx, 10.0f + dy, 40, 100}, {font, outline, align}});
    layers.push_back({FRect{12, 10, 40, 100}, {font, face, align}});
    const std::string text = "Hà 7";
    auto paint = [&](bool oneByOne) {
        surface().beginFrame();
        surface().fillRect(FRect{0, 0, 64, 48}, ground);
        if (oneByOne)
            surface().DrawSurface::drawTextLayers(text, layers);
        else
            surface().drawTextLayers(text, layers);
        return framePixels();
    };
    const auto composed = paint(false);
    const size_t renders = surface().labels().renderCount();
    EXPECT_EQ(paint(false), composed);
    EXPECT_EQ(surface().labels().renderCount(), renders);  // found again, not rendered
    const auto layered = paint(true);
    // Nine blends one after the other each round down; one blend of the composed label does not.
    EXPECT_LE(largestChannelDifference(composed, layered), 8);
    EXPECT_GT(std::count_if(composed.begin(), composed.end(), [&](uint32_t p) { return p != composed[0]; }),
              40);
}

TEST_F(SdlSurfaceTest, MirroredRegionsMatchTheRenderersFlippedCopy) {
    // Soft alpha and distinct pixels, so a shifted or unblended mirror would show.
    platform::Texture t(16, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            t.setPixel(x, y,
                       static_cast<uint32_t>(40 + x * 13 + y * 3) << 24 |
                           static_cast<uint32_t>(x * 16) << 16 | static_cast<uint32_t>(y * 20) << 8 | 0x55u);
    t.apply();
    SDL_Renderer* r = Host::renderer();
    SDL_Texture* reference = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 12);
    SDL_UpdateTexture(reference, nullptr, t.pixels().data(), 16 * 4);
    SDL_SetTextureBlendMode(reference, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(reference, SDL_ScaleModeNearest);
    struct Case {
        FRect dst;     // negative sides mirror
        FRect uv;      // upward v
        SDL_Rect src;  // the same region from the top
        const FRect* clip;
    };
    const FRect clip{6, 3, 30, 20};
    const Case cases[] = {
        {FRect{20, 4, -16, 12}, FRect{0, 0, 1, 1}, SDL_Rect{0, 0, 16, 12}, nullptr},
        {FRect{-5, 30, 16, -12}, FRect{0, 0, 1, 1}, SDL_Rect{0, 0, 16, 12}, nullptr},
        {FRect{40, 10, -8, -6}, FRect{0.25f, 0.5f, 0.5f, 0.5f}, SDL_Rect{4, 0, 8, 6}, nullptr},
        {FRect{14, 2, -16, 12}, FRect{0, 0, 1, 1}, SDL_Rect{0, 0, 16, 12}, &clip},
        {FRect{20, 20, -10, -8}, FRect{0.375f, 0, 0.625f, 2.0f / 3}, SDL_Rect{6, 4, 10, 8}, &clip},
    };
    for (const auto& c : cases) {
        const bool flipX = c.dst.w < 0, flipY = c.dst.h < 0;
        const SDL_FRect d{flipX ? c.dst.x + c.dst.w : c.dst.x, flipY ? c.dst.y + c.dst.h : c.dst.y,
                          std::fabs(c.dst.w), std::fabs(c.dst.h)};
        surface().beginFrame();
        surface().fillRect(FRect{0, 0, 64, 48}, Color{0.2f, 0.6f, 0.3f, 1});
        if (c.clip) surface().beginClip(*c.clip);
        const float ox = c.clip ? c.clip->x : 0, oy = c.clip ? c.clip->y : 0;
        surface().drawTextureRegion(t, FRect{c.dst.x - ox, c.dst.y - oy, c.dst.w, c.dst.h}, c.uv);
        if (c.clip) surface().endClip();
        const auto mirrored = framePixels();

        surface().beginFrame();
        surface().fillRect(FRect{0, 0, 64, 48}, Color{0.2f, 0.6f, 0.3f, 1});
        const SDL_Rect cut{6, 3, 30, 20};
        if (c.clip) SDL_RenderSetClipRect(r, &cut);
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(r, reference, &c.src, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_RenderSetClipRect(r, nullptr);
        EXPECT_EQ(mirrored, framePixels()) << c.dst.x << ", " << c.dst.y;
    }
    SDL_DestroyTexture(reference);
}
