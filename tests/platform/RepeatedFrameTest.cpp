/*
 * Checks that the host saves drawing work without changing what is seen. During a repaint the
 * surface can hold back its draws, compare them with the previous frame and send nothing when they
 * match; it can also skip the clear, drop covered draws and trim fills. Each test gives the
 * listener a paint function, steps a repaint and reads counters and pixels back. Draws made
 * outside a repaint go straight to the renderer and serve as the reference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Host.h"
#include "platform/HostListener.h"
#include "platform/SdlSurface.h"
#include "platform/Texture.h"

using platform::Color;
using platform::FRect;
using platform::Host;
using platform::SdlSurface;

namespace {
const Color red{1, 0, 0, 1};
const Color blue{0, 0, 1, 1};
const Color halfWhite{1, 1, 1, 0.5f};

// Paints whatever the test gives it on every repaint.
class PaintingListener : public platform::HostListener {
  public:
    std::function<void(SdlSurface&)> paint;
    void startUp() override {}
    void tick() override {}
    void paintFrame(const platform::GuiEvent& event) override {
        // With no paint function the frame is not marked as painted, which is how the last test
        // leaves a repaint unpainted.
        if (event.type != platform::GuiEvent::Type::Repaint || !paint) return;
        paint(SdlSurface::instance());
        Host::markFramePainted();
    }
    void onPause(bool) override {}
    void onQuit() override {}
};

class RepeatedFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Host::openHeadless(64, 48));
        Host::setListener(&listener);
    }
    void TearDown() override {
        Host::setListener(nullptr);
        Host::close();
    }
    // Repaints once; whether the frame went to the renderer.
    bool repaint() {
        // The counter grows when a frame is held back as unchanged, so an equal count afterwards
        // means that the frame was sent.
        const int unchanged = Host::unchangedFrames();
        Host::stepRepaint(platform::FrameInput{});
        return Host::unchangedFrames() == unchanged;
    }
    PaintingListener listener;
};

void fillTexture(platform::Texture& t, uint32_t argb) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) t.setPixel(x, y, argb);
    // Called once after all the pixels are set: setPixel alone does not hand the new picture over
    // for drawing.
    t.apply();
}
}  // namespace

TEST_F(RepeatedFrameTest, FrameLikeTheLastIsNotSentAgainAndAnyChangeIs) {
    // Captured by reference, so changing x later moves the rectangle without setting a new paint
    // function.
    float x = 10;
    listener.paint = [&](SdlSurface& s) {
        s.fillRect(FRect{x, 5, 8, 8}, red);
        s.fillRect(FRect{0, 30, 64, 4}, halfWhite);
    };
    EXPECT_TRUE(repaint());
    EXPECT_FALSE(repaint());
    EXPECT_FALSE(repaint());
    EXPECT_EQ(Host::presentedFrames(), 3) << "every painted frame still counts";
    EXPECT_EQ(Host::framePixel(12, 7), 0xFF0000u) << "the target keeps the frame";
    // Half white over the black background gives about 128, or 0x80. Blending again on top of that
    // would give about 0xC0, well outside the tolerance of 2.
    EXPECT_NEAR(static_cast<int>(Host::framePixel(5, 31) & 0xFF), 0x80, 2) << "blended once, not once per repaint";

    x = 11;
    EXPECT_TRUE(repaint());
    // The square now covers columns 11 to 18, so column 10 must be cleared and column 18 filled.
    EXPECT_EQ(Host::framePixel(10, 7), 0x000000u);
    EXPECT_EQ(Host::framePixel(18, 7), 0xFF0000u);

    // A direct draw between repaints leaves the target unknown: the next frame is sent.
    SdlSurface::instance().beginFrame();
    EXPECT_TRUE(repaint());
    EXPECT_EQ(Host::framePixel(18, 7), 0xFF0000u);
}

TEST_F(RepeatedFrameTest, PicturesNewPixelsMakeADifferentFrame) {
    platform::Texture t(4, 4);
    fillTexture(t, 0xFF00FF00u);
    listener.paint = [&](SdlSurface& s) { s.drawTexture(t, FRect{20, 20, 4, 4}); };
    EXPECT_TRUE(repaint());
    EXPECT_FALSE(repaint());
    // The draw call stays exactly the same; only the picture's content differs, so the comparison
    // has to notice that too.
    fillTexture(t, 0xFF0000FFu);
    EXPECT_TRUE(repaint());
    EXPECT_EQ(Host::framePixel(21, 21), 0x0000FFu);
}

TEST_F(RepeatedFrameTest, PictureRewrittenInsideAFrameShowsEachVersionWhereItWasDrawn) {
    platform::Texture t(4, 4);
    listener.paint = [&](SdlSurface& s) {
        // The picture changes between two draws of one frame, so the first draw must go out before
        // its pixels are replaced. The frame can then no longer be withheld, even when the next
        // one is identical.
        fillTexture(t, 0xFFFF0000u);
        s.drawTexture(t, FRect{0, 0, 4, 4});
        fillTexture(t, 0xFF0000FFu);
        s.drawTexture(t, FRect{10, 0, 4, 4});
    };
    EXPECT_TRUE(repaint());
    EXPECT_EQ(Host::framePixel(1, 1), 0xFF0000u);
    EXPECT_EQ(Host::framePixel(11, 1), 0x0000FFu);
    EXPECT_TRUE(repaint()) << "what went out early cannot be held back";
    EXPECT_EQ(Host::framePixel(1, 1), 0xFF0000u);
}

TEST_F(RepeatedFrameTest, OpaqueCoverOfTheWholeTargetTakesThePlaceOfTheClear) {
    struct Case {
        const char* name;
        FRect first;  // where the first fill lands on the target
        Color color;
        bool skipsClear;
        std::vector<FRect> clips = {};  // the groups it is drawn in, each relative to the one outside it
        std::vector<FRect> more = {};   // fills of the same colour after it, outside the groups
        bool moreTranslucent = false;   // those fills half white instead
    };
    // The clear may be skipped only if opaque fills cover all 64 by 48 pixels. "bands and tiles"
    // does so exactly: rows 0 to 9 and 30 to 47 are full width, and rows 10 to 29 are split as 40
    // + 24 columns. "off the pixel grid" reaches past both sides, yet its edge at -0.5 rules it
    // out.
    const Case cases[] = {
        {"opaque cover", {0, 0, 64, 48}, blue, true},
        {"larger than the target", {-4, -4, 80, 60}, blue, true},
        {"translucent cover", {0, 0, 64, 48}, halfWhite, false},
        {"a pixel short", {0, 0, 63, 48}, blue, false},
        {"off the pixel grid", {-0.5f, 0, 70, 48}, blue, false},
        {"in a clip of the whole target", {0, 0, 64, 48}, blue, true, {{0, 0, 64, 48}}},
        {"in a clip larger than the target", {-4, -4, 80, 60}, blue, true, {{-10, -10, 100, 100}}},
        {"in nested clips that hold the target",
         {0, 0, 64, 48},
         blue,
         true,
         {{-2, -2, 70, 60}, {1, 1, 66, 50}}},
        {"in a clip of half the target", {0, 0, 64, 48}, blue, false, {{0, 0, 32, 48}}},
        {"in a clip inside a larger one", {0, 0, 64, 48}, blue, false, {{0, 0, 64, 48}, {0, 1, 64, 48}}},
        {"two halves", {0, 0, 32, 48}, blue, true, {}, {{32, 0, 32, 48}}},
        {"two halves a column apart", {0, 0, 31, 48}, blue, false, {}, {{32, 0, 32, 48}}},
        {"bands and tiles",
         {0, 0, 64, 10},
         blue,
         true,
         {},
         {{0, 30, 64, 18}, {0, 10, 40, 20}, {40, 10, 24, 20}}},
        {"a half and a translucent half", {0, 0, 32, 48}, blue, false, {}, {{32, 0, 32, 48}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Red everywhere first, so that a skipped clear that should have run would show.
        listener.paint = [](SdlSurface& s) { s.fillRect(FRect{0, 0, 64, 48}, red); };
        repaint();
        listener.paint = [&](SdlSurface& s) {
            // Clips nest, each relative to the one outside, so their origins are taken off to keep
            // the fill where c.first puts it. For the nested case x becomes 0 + 2 - 1 = 1, which
            // the clips bring back to 0.
            FRect first = c.first;
            for (const FRect& clip : c.clips) {
                s.beginClip(clip);
                first.x -= clip.x;
                first.y -= clip.y;
            }
            s.fillRect(first, c.color);
            for (size_t i = 0; i < c.clips.size(); ++i) s.endClip();
            for (const FRect& rest : c.more) s.fillRect(rest, c.moreTranslucent ? halfWhite : c.color);
            s.fillRect(FRect{2, 2, 2, 2}, red);
        };
        // The counter runs on over the cases, so only its growth across this one repaint is
        // compared.
        const int skipped = SdlSurface::instance().skippedClears();
        ASSERT_TRUE(repaint());
        EXPECT_EQ(SdlSurface::instance().skippedClears() - skipped, c.skipsClear ? 1 : 0);
        // Whatever covers the corner, the red of the frame before never shows through.
        EXPECT_LT(Host::framePixel(63, 47) >> 16, 0xA0u);
        if (c.skipsClear) {
            EXPECT_EQ(Host::framePixel(63, 47), 0x0000FFu);
        }
        EXPECT_EQ(Host::framePixel(3, 3), 0xFF0000u);
    }
}

// A frame of pictures, translucent fills and lines, in and out of clips, partly under two opaque fills
// drawn later (one cut by its clip), and more drawn over those.
void paintBusyFrame(SdlSurface& s, platform::Texture& solid, platform::Texture& soft) {
    s.fillRect(FRect{0, 0, 160, 120}, Color{0.3f, 0.3f, 0.3f, 1});
    // The offsets step by 0, 0.5 and 1, so some pictures lie between pixels. For i = 1 the solid
    // picture is at x = 7 - 2 + 0.5 = 5.5 and y = 9.
    for (int i = 0; i < 60; ++i)
        s.drawTexture(i % 2 ? solid : soft,
                      FRect{static_cast<float>((i * 7) % 150) - 2 + 0.5f * static_cast<float>(i % 3),
                            static_cast<float>((i * 11) % 110) - 2, 8, 8});
    for (int i = 0; i < 20; ++i)
        s.fillRect(FRect{static_cast<float>((i * 13) % 150), static_cast<float>((i * 17) % 110), 6.5f, 5},
                   halfWhite);
    for (int i = 0; i < 10; ++i)
        s.drawLine(static_cast<float>(i * 15), 0, static_cast<float>(159 - i * 15), 119, red);
    s.beginClip(FRect{20, 20, 60, 40});
    s.drawTexture(soft, FRect{-5, -5, 30, 30});
    s.fillRect(FRect{0, 0, 100, 100}, Color{0, 0, 1, 0.5f});
    s.endClip();
    // Bands across the frame, whose sides the covers below take.
    s.fillRect(FRect{0, 50, 160, 10}, halfWhite);
    s.fillRect(FRect{0, 90, 160, 8}, Color{0.8f, 0.1f, 0.5f, 1});
    // This opaque fill covers the left 80 columns. The next one is cut by its clip to columns 90
    // to 159 and rows 10 to 79, so of the band at row 50 only columns 80 to 89 remain visible.
    s.fillRect(FRect{0, 0, 80, 120}, Color{0.4f, 0.25f, 0, 1});
    s.beginClip(FRect{90, 10, 70, 70});
    s.fillRect(FRect{-10, -10, 200, 200}, Color{0, 0.6f, 0, 1});
    s.endClip();
    for (int i = 0; i < 10; ++i) s.drawTexture(soft, FRect{static_cast<float>(i * 16) - 4, 60, 8, 8});
    s.fillRect(FRect{70, 100, 30, 10}, halfWhite);
}

std::vector<uint32_t> framePixels() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < Host::screenHeight(); ++y)
        for (int x = 0; x < Host::screenWidth(); ++x) pixels.push_back(Host::framePixel(x, y));
    return pixels;
}

TEST_F(RepeatedFrameTest, DrawsAnOpaqueFillLaterCoversWholeAreLeftOutAndThePixelsStayTheSame) {
    // The fixture opened a 64 by 48 target, but the busy frame is laid out for 160 by 120.
    Host::close();
    ASSERT_TRUE(Host::openHeadless(160, 120));
    platform::Texture solid(8, 8), soft(8, 8);
    fillTexture(solid, 0xFFC08040u);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            soft.setPixel(x, y, static_cast<uint32_t>((x + y) * 16) << 24 | 0xE0E020u);
    soft.apply();
    // Draw by draw, as the frame runs straight to the renderer.
    SdlSurface::instance().beginFrame();
    paintBusyFrame(SdlSurface::instance(), solid, soft);
    // Must be read before the repaint below, which draws over the same target.
    const std::vector<uint32_t> straight = framePixels();

    listener.paint = [&](SdlSurface& s) { paintBusyFrame(s, solid, soft); };
    const int64_t dropped = SdlSurface::instance().droppedDraws(),
                  trimmed = SdlSurface::instance().trimmedFills();
    ASSERT_TRUE(repaint());
    EXPECT_GT(SdlSurface::instance().droppedDraws() - dropped, 20) << "most draws under the covers go";
    EXPECT_GE(SdlSurface::instance().trimmedFills() - trimmed, 3) << "the first fill and the bands";
    // Exact equality: leaving out or trimming draws may not alter a single pixel, not even where
    // translucent ones overlap.
    EXPECT_EQ(framePixels(), straight);
}

TEST_F(RepeatedFrameTest, SkippedRepaintKeepsWhatTheTargetShows) {
    listener.paint = [](SdlSurface& s) { s.fillRect(FRect{0, 0, 8, 8}, red); };
    EXPECT_TRUE(repaint());
    listener.paint = nullptr;  // the client paints nothing and says so
    // Stepped directly because repaint() tells only held-back frames from the others, and this one
    // is not painted at all: the presented count stays at 1.
    Host::stepRepaint(platform::FrameInput{});
    EXPECT_EQ(Host::presentedFrames(), 1);
    EXPECT_EQ(Host::framePixel(1, 1), 0xFF0000u);
}
