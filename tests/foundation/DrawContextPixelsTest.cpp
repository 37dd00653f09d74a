// The drawing context's cheap paths (surface fills, unblended opaque copies, cached mirrors) must
// put exactly the pixels in the frame that the general blended copy of the renderer puts there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/DrawContext.h"
#include "foundation/LayoutConst.h"
#include "foundation/Picture.h"
#include "platform/Host.h"
#include "platform/Texture.h"
#include "support/DrawingCanvas.h"

using testsupport::DrawingCanvas;

namespace {
constexpr int kW = 96, kH = 64;

std::vector<uint32_t> framePixels() {
    std::vector<uint32_t> out;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) out.push_back(DrawingCanvas::pixel(x, y));
    return out;
}

PicturePtr pictureOf(int w, int h, uint32_t (*colorAt)(int x, int y)) {
    auto p = Picture::createImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p->texture->setPixel(x, y, colorAt(x, y));
    p->texture->apply();
    return p;
}

// Every channel value somewhere, so rounding differences of a blend would show.
uint32_t backgroundAt(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
           static_cast<uint32_t>((x * 5 + y * 29) & 0xFF) << 8 | static_cast<uint32_t>((x * y + 3) & 0xFF);
}

// Where two frames first differ, for a readable failure.
std::string firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        char text[80];
        std::snprintf(text, sizeof text, "(%zu, %zu): %06X against %06X", i % kW, i / kW, a[i], b[i]);
        return text;
    }
    return a.size() == b.size() ? "" : "sizes differ";
}

// The renderer's general path: a blended copy of the pixels, flipped as asked.
void blendedCopy(const std::vector<uint32_t>& pixels, int w, int h, const SDL_Rect* src, const SDL_FRect& dst,
                 int flip = SDL_FLIP_NONE) {
    SDL_Renderer* r = platform::Host::renderer();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    ASSERT_NE(t, nullptr);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_RenderCopyExF(r, t, src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_DestroyTexture(t);
}

class DrawContextPixels : public ::testing::Test {
  protected:
    DrawingCanvas canvas{kW, kH, 2};
    DrawContext g;
    PicturePtr background = pictureOf(kW, kH, backgroundAt);
    void paintBackground() {
        canvas.clear();
        blendedCopy(background->texture->pixels(), kW, kH, nullptr, SDL_FRect{0, 0, kW, kH});
    }
};
}  // namespace

TEST_F(DrawContextPixels, FillsLookLikeTheirStretchedColourTexture) {
    struct Case {
        int32_t rgb;
        float alpha;
        bool clipped;
    };
    const Case cases[] = {
        {0xFF8040, 255, false},   {0xFF8040, 1, true},      {0x000000, 0.5f, false},
        {0xFFFFFF, 0.5f, true},   {0x3C9A17, 0.25f, false}, {0x3C9A17, 0.75f, true},
        {0xC0C0C0, 0.99f, false}, {0x123456, 0, false},     {0xFEDCBA, 0.01f, true},
    };
    const SDL_Rect clip{10, 6, 40, 28};  // device pixels of the logical clip below
    for (const auto& c : cases) {
        paintBackground();
        const auto plain = framePixels();
        g.setColorAlpha(c.rgb, c.alpha);
        if (c.clipped) g.setClip(5, 3, 20, 14);
        g.fillRect(2, 1, 40, 25);
        g.reset();
        const auto fast = framePixels();

        // The whole fill through the texture; a clip keeps only its part of it.
        const uint32_t a = c.alpha >= 1 ? 255u : DrawContext::channelByte(c.alpha);
        const platform::Color rgb = DrawContext::colorFromRgb(c.rgb);
        const std::vector<uint32_t> unit{a << 24 | DrawContext::channelByte(rgb.r) << 16 |
                                         DrawContext::channelByte(rgb.g) << 8 |
                                         DrawContext::channelByte(rgb.b)};
        paintBackground();
        blendedCopy(unit, 1, 1, nullptr, SDL_FRect{4, 2, 80, 50});
        auto expected = framePixels();
        for (size_t i = 0; c.clipped && i < expected.size(); ++i) {
            const int x = static_cast<int>(i % kW), y = static_cast<int>(i / kW);
            const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
            if (!inside) expected[i] = plain[i];
        }
        EXPECT_EQ(firstDifference(fast, expected), "") << std::hex << c.rgb << " alpha " << c.alpha;
    }
}

TEST_F(DrawContextPixels, OpaquePicturesCopyAndTranslucentOnesBlend) {
    auto tile = pictureOf(12, 10, [](int x, int y) { return 0xFF000000u | backgroundAt(y * 7, x * 3); });
    for (int translucent = 0; translucent < 2; ++translucent) {
        // One pixel that lets the background through makes the whole picture blend.
        if (translucent) tile->texture->setPixel(3, 2, 0x80FF0000u);
        tile->texture->apply();
        paintBackground();
        g.drawRegion(tile, 1, 1, 4, 3, 0, 7, 5, LayoutConst::TOP_LEFT);
        g.drawImage(tile, 20, 2, LayoutConst::TOP_LEFT);
        const auto fast = framePixels();
        paintBackground();
        const SDL_Rect part{2, 2, 8, 6};
        blendedCopy(tile->texture->pixels(), 12, 10, &part, SDL_FRect{14, 10, 8, 6});
        blendedCopy(tile->texture->pixels(), 12, 10, nullptr, SDL_FRect{40, 4, 12, 10});
        EXPECT_EQ(firstDifference(fast, framePixels()), "") << translucent;
    }
    EXPECT_NE(DrawingCanvas::pixel(15, 10), 0xFF0000u);  // the translucent pixel shows the background
}
