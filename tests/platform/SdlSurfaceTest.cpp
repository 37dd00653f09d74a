/*
 * Draws through the one SdlSurface onto a headless 64 x 48 frame and reads the result back as
 * pixels. A fixture opens the frame and begins drawing before a test body runs, and closes the
 * host afterwards. Simple tests check a few pixels whose colours follow from the geometry, and the
 * label tests watch the cache's counters. The copy and mirror tests draw the same scene twice,
 * once through the surface and once through SDL's own renderer calls, and compare whole frames.
 * Both paths share one renderer, so clip and transform state has to be put back between drawings.
 */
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

// Host and the surface are reached through statics, so state would carry over from test to test if
// the host were not opened and closed around each one.
class SdlSurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp returns before beginFrame and makes gtest skip the test body,
        // so nothing is drawn without a frame.
        ASSERT_TRUE(Host::openHeadless(64, 48));
        surface().beginFrame();
    }
    void TearDown() override { Host::close(); }
    static SdlSurface& surface() { return SdlSurface::instance(); }
};
}  // namespace

// The outer group covers pixels 10 to 29 on both axes. The red fill starts at 10 - 5 = 5 and would
// run to 105, so the pixels at 9 and 30 prove the cut on both sides.
TEST_F(SdlSurfaceTest, ClipGroupsOffsetAndCutWhatIsDrawnInside) {
    surface().beginClip(FRect{10, 10, 20, 20});
    surface().fillRect(FRect{-5, -5, 100, 100}, red);  // relative to the group, cut by it
    // Origins add up: 10 + 15 = 25. The group's own far edge would be 45, but a nested group can't
    // reach past its parent.
    surface().beginClip(FRect{15, 15, 20, 20});        // starts at 25, 25; cut at 30
    surface().fillRect(FRect{0, 0, 2, 2}, green);
    surface().endClip();
    surface().endClip();
    EXPECT_EQ(Host::framePixel(9, 9), 0x000000u);
    EXPECT_EQ(Host::framePixel(10, 10), 0xFF0000u);
    EXPECT_EQ(Host::framePixel(29, 29), 0xFF0000u);
    EXPECT_EQ(Host::framePixel(30, 30), 0x000000u);
    // The green square is 2 wide, so it fills 25 and 26, and 27 still shows the outer group's red.
    // A group that ignored its parent's origin would have put it at 15.
    EXPECT_EQ(Host::framePixel(25, 25), 0x00FF00u);
    EXPECT_EQ(Host::framePixel(26, 26), 0x00FF00u);
    EXPECT_EQ(Host::framePixel(27, 27), 0xFF0000u);
    // After the groups the whole frame is open again.
    surface().fillRect(FRect{60, 40, 2, 2}, green);
    EXPECT_EQ(Host::framePixel(61, 41), 0x00FF00u);
}

TEST_F(SdlSurfaceTest, EmptyGroupDrawsNothing) {
    // One side of zero is enough to make the group empty. An empty clip taken to mean "no clip"
    // would let this fill cover 10, 10.
    surface().beginClip(FRect{10, 10, 0, 5});
    surface().fillRect(FRect{0, 0, 50, 50}, red);
    surface().endClip();
    EXPECT_EQ(Host::framePixel(10, 10), 0x000000u);
}

// Pixels are set with y running down from the top, while regions are given with v running up from
// the bottom, so the two differ in which half they call first.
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
    // The rotation stays in force for later drawing until the identity replaces it.
    surface().setTransform({});
    EXPECT_EQ(Host::framePixel(19, 27), 0xFF0000u);
    // This pixel lies inside the bar as it was before turning, so it catches a drawing that
    // ignored the transform.
    EXPECT_EQ(Host::framePixel(27, 20), 0x000000u);
    // Turning back about the same pivot must give the identity, also in the translation. The
    // comparison allows for float rounding, with more room for tx because it is scaled by the
    // pivot's coordinates.
    auto turned = platform::Transform{}.rotatedAbout(90, 20, 20).rotatedAbout(-90, 20, 20);
    EXPECT_TRUE(std::abs(turned.a - 1) < 1e-5f && std::abs(turned.b) < 1e-5f && std::abs(turned.tx) < 1e-4f);
}

// The render counter is what tells a hit from a miss: red renders once, the repeat adds nothing,
// green makes 2, "b" and "c" make 4. The fourth distinct label exceeds the bound of 3, and the
// fifth render proves which one left.
TEST_F(SdlSurfaceTest, LabelsAreCachedByTextFontAndColourWithABound) {
    auto font = platform::Font::load("/FontSys/x2/missing", 16);
    ASSERT_NE(font, nullptr);
    // A font path that can't be found still gives a usable font, marked as a fallback, so this
    // test does not depend on an installed font file.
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

// The byte bound works beside the count bound: a cache that allows 1024 labels must still drop old
// ones once their pixels, at 4 bytes each, exceed its room.
TEST_F(SdlSurfaceTest, LabelsAreBoundedByTheirPixelBytesToo) {
    auto font = platform::Font::load("/FontSys/x2/missing", 16);
    ASSERT_NE(font, nullptr);
    // The numbers 10 to 29 all have two digits, so these labels have the same length and nearly
    // the same width, while their texts stay distinct.
    const auto wide = [](int i) { return std::to_string(i) + std::string(300, 'W'); };
    platform::LabelCache probe;
    const auto one = probe.get(wide(10), *font, red);
    ASSERT_NE(one.texture, nullptr);
    const size_t oneBytes = static_cast<size_t>(one.width) * static_cast<size_t>(one.height) * 4;
    EXPECT_EQ(probe.bytes(), oneBytes);

    // Room for three and a half such labels, however many the count allows.
    platform::LabelCache cache(1024, oneBytes * 7 / 2);
    for (int i = 10; i < 30; ++i) ASSERT_NE(cache.get(wide(i), *font, red).texture, nullptr);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_LE(cache.bytes(), oneBytes * 7 / 2);
    // The newest stay.
    const size_t renders = cache.renderCount();
    cache.get(wide(29), *font, red);
    cache.get(wide(27), *font, red);
    EXPECT_EQ(cache.renderCount(), renders);
    // A label larger than the whole room is still shown, alone.
    platform::LabelCache tiny(1024, oneBytes / 2);
    EXPECT_NE(tiny.get(wide(1), *font, red).texture, nullptr);
    EXPECT_NE(tiny.get(wide(2), *font, red).texture, nullptr);
    EXPECT_EQ(tiny.size(), 1u);
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_LE(platform::LabelCache::defaultByteCapacity, size_t{64} << 20);
}

TEST_F(SdlSurfaceTest, VietnameseTextShowsInTheFrame) {
    auto font = platform::Font::load("/FontSys/x2/chelthm", 20);
    ASSERT_NE(font, nullptr);
    platform::TextStyle style{font, Color{1, 1, 1, 1}, platform::TextStyle::Align::UpperLeft};
    // The text is drawn in white on a black frame, so a pixel that isn't zero belongs to a glyph.
    // The threshold of 20 out of 3072 pixels asks for visible text without fixing its exact shape.
    surface().drawText("Ẩn phụ kiện", FRect{0, 0, 64, 48}, style);
    int lit = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) lit += Host::framePixel(x, y) != 0;
    EXPECT_GT(lit, 20);
    EXPECT_GT(font->measure("Ẩn phụ kiện"), font->measure("An"));
}

// Control characters are dropped, not turned into a space or a second line: "Low\ngraphics"
// measures like "Lowgraphics", in width and in height. The cached label has to agree with the
// font's measurements, since layout may use either.
TEST_F(SdlSurfaceTest, ALineBreakInALabelDrawsNothing) {
    auto font = platform::Font::load("/FontSys/x2/chelthm", 20);
    ASSERT_NE(font, nullptr);
    platform::LabelCache cache;
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case c : {Case{"Lupa pass\n", "Lupa pass"}, Case{"\r\nĐăng ký", "Đăng ký"},
                         Case{"Low\ngraphics", "Lowgraphics"}, Case{"Tiếp\b", "Tiếp"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(font->measure(c.text), font->measure(c.shown));
        EXPECT_EQ(font->measureHeight(c.text), font->measureHeight(c.shown));
        const auto label = cache.get(c.text, *font, red), plain = cache.get(c.shown, *font, red);
        ASSERT_NE(label.texture, nullptr);
        EXPECT_EQ(label.width, plain.width);
        EXPECT_EQ(label.height, plain.height);
    }
    // With the break dropped no glyph is left, so the cache hands back a null texture, which
    // callers have to expect.
    EXPECT_EQ(cache.get("\n", *font, red).texture, nullptr) << "a bare line break has nothing to show";
}

namespace {
// Row by row from the top left, so the pixel x, y is at index y * width + x and two frames can be
// compared as vectors.
std::vector<uint32_t> framePixels() {
    std::vector<uint32_t> out;
    for (int y = 0; y < Host::screenHeight(); ++y)
        for (int x = 0; x < Host::screenWidth(); ++x) out.push_back(Host::framePixel(x, y));
    return out;
}

// Both frames must have the same size, because the loop runs over the first and indexes the
// second. Only the three colour bytes count; for 0x102030 against 0x102838 the result is 8.
int largestChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            largest = std::max(largest, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                                 static_cast<int>((b[i] >> shift) & 0xFF)));
    return largest;
}
}  // namespace

// Checks the surface's own layered text against the plain way of drawing the layers in turn. The
// composed label must look nearly the same and must come out of the cache the second time.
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
    // Layers are painted in list order, so the face goes last to lie on top of the outline.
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
    // The corner pixel lies outside the text and holds the ground colour. Asking for more than 40
    // other pixels keeps two blank frames from passing as equal.
    EXPECT_GT(std::count_if(composed.begin(), composed.end(), [&](uint32_t p) { return p != composed[0]; }),
              40);
}

// Each case draws one region mirrored by a negative size and again through SDL_RenderCopyExF with
// flip flags, on the same ground. Target and source have equal sizes, so no scaling is involved
// and the frames must match exactly.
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
    // SDL takes the pitch in bytes: 16 pixels of 4 bytes.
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
    // The uv and src columns must describe the same texels. In the last case u 0.375 of 16 is
    // column 6, and v 0 to 2/3 is the lower 8 of 12 rows, which start at row 4 from the top.
    const Case cases[] = {
        {FRect{20, 4, -16, 12}, FRect{0, 0, 1, 1}, SDL_Rect{0, 0, 16, 12}, nullptr},
        {FRect{-5, 30, 16, -12}, FRect{0, 0, 1, 1}, SDL_Rect{0, 0, 16, 12}, nullptr},
        {FRect{40, 10, -8, -6}, FRect{0.25f, 0.5f, 0.5f, 0.5f}, SDL_Rect{4, 0, 8, 6}, nullptr},
        {FRect{14, 2, -16, 12}, FRect{0, 0, 1, 1}, SDL_Rect{0, 0, 16, 12}, &clip},
        {FRect{20, 20, -10, -8}, FRect{0.375f, 0, 0.625f, 2.0f / 3}, SDL_Rect{6, 4, 10, 8}, &clip},
    };
    for (const auto& c : cases) {
        const bool flipX = c.dst.w < 0, flipY = c.dst.h < 0;
        // A negative side runs back from its origin, so the plain rectangle starts at the sum: x
        // 20 with width -16 becomes x 4 with width 16.
        const SDL_FRect d{flipX ? c.dst.x + c.dst.w : c.dst.x, flipY ? c.dst.y + c.dst.h : c.dst.y,
                          std::fabs(c.dst.w), std::fabs(c.dst.h)};
        surface().beginFrame();
        surface().fillRect(FRect{0, 0, 64, 48}, Color{0.2f, 0.6f, 0.3f, 1});
        if (c.clip) surface().beginClip(*c.clip);
        // Drawing inside a group is relative to it, while the reference uses frame coordinates.
        // For the target at 14, 2 in the clip at 6, 3 the surface is given 8, -1.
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
        // The clip rectangle is renderer state and would otherwise cut the next case's drawing
        // too.
        SDL_RenderSetClipRect(r, nullptr);
        EXPECT_EQ(mirrored, framePixels()) << c.dst.x << ", " << c.dst.y;
    }
    SDL_DestroyTexture(reference);
}

namespace {
// Every byte of the frame, its unused fourth byte too.
std::vector<uint32_t> rawFrame() {
    const SDL_Surface* s = Host::frameSurface();
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may exceed the width times 4, so the row address is computed
        // on a byte pointer before it is read as pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// The frame under a copy: distinct pixels, so that a blend with the wrong one would show.
void paintUnderlay() {
    for (int y = 0; y < 48; y += 4)
        for (int x = 0; x < 64; x += 4)
            SdlSurface::instance().fillRect(
                FRect{static_cast<float>(x), static_cast<float>(y), 4, 4},
                Color{static_cast<float>(x) / 64, static_cast<float>(y) / 48, static_cast<float>((x + y) % 7) / 7, 1});
}
}  // namespace

// Unmirrored copies at whole-pixel positions and original size must equal SDL's blit byte for
// byte. Each case draws twice with an overlap, so that a copy also lands on pixels already
// blended.
TEST_F(SdlSurfaceTest, CopiesOfPicturesMatchTheRenderersBlit) {
    // A soft-edged picture (clear corners, an opaque middle, a ring that blends) and an opaque one.
    platform::Texture soft(20, 14), solid(20, 14);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 20; ++x) {
            const int d2 = (x - 10) * (x - 10) + (y - 7) * (y - 7);
            // Alpha falls with the squared distance from 10, 7: 13 gives 198, 49 gives 54, and
            // from 50 on the pixel is clear.
            const uint32_t alpha = d2 < 12 ? 255u : d2 < 50 ? static_cast<uint32_t>(250 - d2 * 4) : 0u;
            const uint32_t rgb = static_cast<uint32_t>(x * 12) << 16 | static_cast<uint32_t>(y * 17) << 8 | 0x35u;
            soft.setPixel(x, y, alpha << 24 | rgb);
            solid.setPixel(x, y, 0xFF000000u | rgb);
        }
    SDL_Renderer* r = Host::renderer();
    struct Case {
        const char* name;
        platform::Texture* texture;
        FRect dst;
        FRect uv;      // upward v
        SDL_Rect src;  // the same region from the top
        bool clipped;
    };
    const FRect clip{6, 3, 30, 20};
    const Case cases[] = {
        {"whole soft", &soft, FRect{9, 5, 20, 14}, FRect{0, 0, 1, 1}, SDL_Rect{0, 0, 20, 14}, false},
        {"soft off the frame's corner", &soft, FRect{-7, 40, 20, 14}, FRect{0, 0, 1, 1}, SDL_Rect{0, 0, 20, 14}, false},
        {"soft region", &soft, FRect{50, 20, 10, 7}, FRect{0.25f, 0, 0.5f, 0.5f}, SDL_Rect{5, 7, 10, 7}, false},
        {"soft in a clip", &soft, FRect{20, 12, 20, 14}, FRect{0, 0, 1, 1}, SDL_Rect{0, 0, 20, 14}, true},
        {"solid in a clip", &solid, FRect{-2, -4, 20, 14}, FRect{0, 0, 1, 1}, SDL_Rect{0, 0, 20, 14}, true},
        {"solid region off the frame", &solid, FRect{55, 44, 10, 7}, FRect{0.5f, 0.5f, 0.5f, 0.5f},
         SDL_Rect{10, 0, 10, 7}, false},
    };
    for (const auto& c : cases) {
        c.texture->apply();
        // A copy taken after apply and before the next setPixel. It holds what the surface may
        // show, including pixels changed in earlier cases, and the reference is built from it.
        const std::vector<uint32_t> uploaded = c.texture->pixels();
        surface().beginFrame();
        paintUnderlay();
        if (c.clipped) surface().beginClip(clip);
        const float ox = c.clipped ? clip.x : 0, oy = c.clipped ? clip.y : 0;
        surface().drawTextureRegion(*c.texture, FRect{c.dst.x - ox, c.dst.y - oy, c.dst.w, c.dst.h}, c.uv);
        // A change that is not applied yet shows on neither copy.
        c.texture->setPixel(c.src.x + 3, c.src.y + 3, 0xFF0000FFu);
        surface().drawTextureRegion(*c.texture, FRect{c.dst.x - ox + 1, c.dst.y - oy + 2, c.dst.w, c.dst.h}, c.uv);
        if (c.clipped) surface().endClip();
        const auto drawn = rawFrame();

        const bool opaque = c.texture == &solid;
        // The opaque picture uses a format without alpha and no blending, so its reference is a
        // straight copy. Both formats take 4 bytes a pixel, so one pitch serves both.
        SDL_Texture* reference = SDL_CreateTexture(r, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                                   SDL_TEXTUREACCESS_STATIC, 20, 14);
        SDL_UpdateTexture(reference, nullptr, uploaded.data(), 20 * 4);
        SDL_SetTextureBlendMode(reference, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        surface().beginFrame();
        paintUnderlay();
        const SDL_Rect cut{6, 3, 30, 20};
        if (c.clipped) SDL_RenderSetClipRect(r, &cut);
        const SDL_Rect first{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), c.src.w, c.src.h};
        const SDL_Rect second{first.x + 1, first.y + 2, c.src.w, c.src.h};
        SDL_RenderCopy(r, reference, &c.src, &first);
        SDL_RenderCopy(r, reference, &c.src, &second);
        SDL_RenderSetClipRect(r, nullptr);
        // SDL may hold render commands back in a queue. rawFrame reads the surface's memory
        // directly, so they have to be carried out first.
        SDL_RenderFlush(r);
        EXPECT_EQ(drawn, rawFrame()) << c.name;
        SDL_DestroyTexture(reference);
    }
    // Applied, the change shows.
    soft.setPixel(10, 7, 0xFF0000FFu);
    soft.apply();
    surface().beginFrame();
    surface().drawTexture(soft, FRect{0, 0, 20, 14});
    EXPECT_EQ(Host::framePixel(10, 7), 0x0000FFu);
}
