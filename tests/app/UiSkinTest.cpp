/*
 * Paints into a recording surface through one DrawContext, then compares the calls that surface
 * kept: rectangles, picture corners, texts and colours. The code under test reads its screen size,
 * zoom, key focus, pictures and fly texts from static fields, so the fixture fills these before a
 * test and puts most of them back afterwards. Within a test the order is to set the statics,
 * paint, and read the recorded calls; where one test paints several times, it clears the surface
 * in between so that indexes and counts start from zero. The strip and named-picture tests mostly
 * check computed frame sizes and counts instead of drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "app/UiSkin.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/FrameImage.h"
#include "foundation/FrameStrip.h"
#include "foundation/GuiScale.h"
#include "foundation/NamedImageCache.h"
#include "foundation/SysUtil.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/RecordingSurface.h"
#include "support/TempFolder.h"
#include "world/PictureEffect.h"

using testsupport::RecordingSurface;
using Kind = RecordingSurface::Kind;

namespace {
PicturePtr blank(int w, int h) {
    return Picture::createImage(w, h);
}

class SkinTest : public ::testing::Test {
  protected:
    // The expected coordinates below follow from these numbers: at zoom 1 one unit is one pixel,
    // and the 70 x 20 soft key decides where the right button starts on the 320 wide screen.
    void SetUp() override {
        MainCanvas::w = 320;
        MainCanvas::h = 240;
        DrawContext::zoomLevel = 1;
        GuiScale::screenWidth = 320;
        BitmapFont::init();
        GameScreen::softKeyPicture = blank(70, 20);
        GameScreen::softKeyFocusPicture = blank(70, 20);
    }
    // These are statics that outlive the fixture, so a value left here would leak into the next
    // test. A state of -1 marks a fly-text slot as free.
    void TearDown() override {
        MainCanvas::w = MainCanvas::h = 0;
        GuiScale::screenWidth = 0;
        GameScreen::softKeyPicture = GameScreen::softKeyFocusPicture = nullptr;
        GameScreen::flyTextState.fill(-1);
        ScreenBase::focusedKey = -1;
        NamedImageCache::table.clear();
    }
    // Turns the float channels back into 0xRRGGBB so that expectations can be written as hex;
    // alpha is dropped. Rounding matters: 0x66 is stored as 102/255, and if the product with 255
    // came out just under 102, truncation would give 0x65.
    static int32_t rgbOf(const platform::Color& c) {
        const auto channel = [](float v) { return static_cast<int32_t>(std::lround(v * 255)); };
        return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
    }
    // A filled rectangle at zoom level 1: where it lands and its colour.
    struct Piece {
        float x, y, w, h;
        int32_t rgb;
        bool operator==(const Piece&) const = default;
    };
    // A filled rectangle may be recorded as either of two kinds, so both are accepted. Pictures
    // are recorded as TextureRegion and stay out of this list; placed() collects those.
    std::vector<Piece> fills() const {
        std::vector<Piece> out;
        for (const auto& c : surface.calls) {
            if (c.kind != Kind::Texture && c.kind != Kind::Fill) continue;
            out.push_back({c.rect.x, c.rect.y, c.rect.w, c.rect.h, rgbOf(c.color)});
        }
        return out;
    }
    // Top-left corners of the pictures drawn, in order; a mirrored draw has a negative width or height.
    std::vector<std::pair<float, float>> placed() const {
        // Taking the smaller of the two edges makes mirrored and plain draws comparable: an x of
        // 71 with a width of -16 gives 55, the same corner as an x of 55 with a width of 16.
        std::vector<std::pair<float, float>> out;
        for (const auto& c : surface.callsOf(Kind::TextureRegion))
            out.emplace_back(std::min(c.rect.x, c.rect.x + c.rect.w),
                             std::min(c.rect.y, c.rect.y + c.rect.h));
        return out;
    }
    testsupport::TempAppFolders folders;
    RecordingSurface surface;
    DrawContext g;
};
}  // namespace

TEST_F(SkinTest, FrameStripsCountTheirFramesAndClampTheIndex) {
    // The picture is shorter than one frame, so 30 / 40 is 0 in whole numbers, yet the strip still
    // reports one frame.
    EXPECT_EQ(FrameStrip(blank(10, 30), 10, 40).frameCount, 1);
    // A frame height of 0 must not end in a division by zero: the height is kept as given and the
    // count falls back to 1.
    FrameStrip zero(blank(10, 30), 10, 0);
    EXPECT_EQ(zero.frameCount, 1);
    EXPECT_EQ(zero.frameHeight, 0);
    FrameStrip strip(blank(10, 30), 10, 10);
    EXPECT_EQ(strip.frameCount, 3);
    EXPECT_EQ(strip.id, -1);
    FrameStrip none(nullptr, 10, 10);
    // Without a picture the draw has to return before it touches the surface.
    none.drawFrame(0, 0, 0, 0, 0, g);
    EXPECT_TRUE(surface.calls.empty());

    // Frames 2, 5 and -1: the last two draws are the last frame and the first.
    strip.drawFrame(2, 0, 0, 0, 0, g);
    // With three frames the valid indexes are 0 to 2, so 5 is drawn as 2 and -1 as 0.
    strip.drawFrame(5, 0, 0, 0, 0, g);
    strip.drawFrame(-1, 0, 0, 0, 0, g);
    ASSERT_EQ(surface.calls.size(), 3u);
    EXPECT_EQ(surface.calls[0].uv.y, surface.calls[1].uv.y);
    // The v coordinate counts from the bottom of the picture. Frame 2 is the lowest, so it starts
    // at 0; frame 0 has 20 of the 30 rows beneath it and starts at 20/30.
    EXPECT_FLOAT_EQ(surface.calls[0].uv.y, 0);              // rows 20..29 from the top
    EXPECT_FLOAT_EQ(surface.calls[2].uv.y, 20.0f / 30.0f);  // rows 0..9
}

TEST_F(SkinTest, StripsByIdReadTheEffectTableSafely) {
    // The table is static, so a copy is kept and written back at the end; entry 8 is replaced for
    // this test alone.
    auto savedTable = PictureEffect::frameTable;
    PictureEffect::frameTable[8] = {40, 60};  // short entry
    auto png = blank(40, 60)->texture->encodePng();
    ASSERT_TRUE(png);
    // The three ids share one 40 x 60 picture, so differences between the strips come from their
    // table entries and not from the files.
    for (int id : {7, 8, 3}) {
        std::filesystem::path file = folders.res() / "x1" / "e" / ("e_" + std::to_string(id));
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary: it is destroyed at the end of this statement, which flushes
        // and closes the file before a strip tries to read it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    }
    FrameStrip sparkle(7);
    EXPECT_EQ(sparkle.frameWidth, 47);
    EXPECT_EQ(sparkle.frameHeight, 47);
    // The count is not worked out from the picture here: 60 / 47 would give a single frame, not 6.
    EXPECT_EQ(sparkle.frameCount, 6);
    FrameStrip shortEntry(8);
    // An entry with two values has no frame count to offer, so the strip must settle for 1 instead
    // of reading past the end of the entry.
    EXPECT_EQ(shortEntry.frameCount, 1);
    EXPECT_EQ(shortEntry.frameHeight, 60);
    FrameStrip zeroEntry(3);
    EXPECT_EQ(zeroEntry.frameHeight, 0);
    // Ids beyond either end of the table leave the strip without a picture, which drawFrame
    // accepts.
    EXPECT_EQ(FrameStrip(99).picture, nullptr);
    EXPECT_EQ(FrameStrip(-1).picture, nullptr);
    PictureEffect::frameTable = savedTable;
}

TEST_F(SkinTest, CommandBarDrawsDefaultButtonsOrLetsCommandsPaintThemselves) {
    auto empty = std::make_shared<Command>();
    // A stale width is planted so that the 0 expected below proves the call resets it even when
    // there is nothing to draw.
    UiSkin::captionWidth = 5;
    UiSkin::paintCommandBar(g, empty, nullptr, nullptr);
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_EQ(UiSkin::captionWidth, 0);

    auto left = std::make_shared<Command>();
    left->caption = "Menu";
    left->x = 0, left->y = 5;
    auto right = std::make_shared<Command>();
    right->caption = "Đóng";
    right->x = 0, right->y = 5;
    ScreenBase::focusedKey = 2;
    UiSkin::paintCommandBar(g, left, nullptr, right);
    // The left command paints itself (its caption only, no pictures loaded); the right one gets the
    // button and its caption.
    ASSERT_EQ(surface.callsOf(Kind::TextureRegion).size(), 1u);
    ASSERT_EQ(surface.callsOf(Kind::Text).size(), 2u);
    EXPECT_EQ(surface.callsOf(Kind::Text)[0].text, "Menu");
    EXPECT_EQ(surface.callsOf(Kind::Text)[1].text, "Đóng");
    // The button is 70 wide and keeps one pixel free at the right edge, so it starts at 320 - 71 =
    // 249.
    EXPECT_FLOAT_EQ(surface.callsOf(Kind::TextureRegion)[0].rect.x, 320 - 71);
    EXPECT_FLOAT_EQ(surface.callsOf(Kind::TextureRegion)[0].rect.y, 240 - ScreenBase::cmdH - 1);
    EXPECT_GT(UiSkin::captionWidth, 0);
}

TEST_F(SkinTest, FramesAndBoxesPaintTheirPartsInPlace) {
    UiSkin::paintPlainBox(10, 10, 20, 10, g);
    // The second fill is inset by one pixel on each side (10 + 1, 20 - 2), so what remains visible
    // of the first is a one-pixel border. The order matters, as the reverse would cover the inner
    // colour.
    EXPECT_EQ(fills(), (std::vector<Piece>{{10, 10, 20, 10, 0x664400}, {11, 11, 18, 8, 0xDAC9B4}}));

    // paintFrame(10, 10, 120, 60): a = 42, the tabs at 28 and 102, the bottom at 70.
    surface.clear();
    // The same 8 x 8 picture stands in all the corner slots, so the anchors checked below differ
    // by position alone.
    UiSkin::cornerPictures.fill(blank(8, 8));
    UiSkin::paintFrame(10, 10, 120, 60, g);
    const auto frame = fills();
    // Each expected piece is searched for in the recorded fills, so neither their order nor
    // additional fills make this fail. The picture corners further down are compared as an ordered
    // list.
    for (const Piece& p :
         {Piece{28, 13, 10, 56, 0xF0E6C3}, Piece{101, 13, 19, 56, 0xF0E6C3}, Piece{11, 16, 119, 49, 0xF0E6C3},
          Piece{28, 11, 10, 2, 0xDFD08F}, Piece{102, 11, 20, 2, 0xDFD08F}, Piece{28, 68, 11, 2, 0xDFD08F},
          Piece{102, 68, 11, 2, 0xDFD08F}, Piece{11, 21, 2, 42, 0xDFD08F}, Piece{128, 21, 2, 42, 0xDFD08F},
          Piece{28, 10, 10, 1, 0x8E855B}, Piece{102, 10, 20, 1, 0x8E855B}, Piece{10, 18, 120, 1, 0x8E855B}})
        EXPECT_NE(std::find(frame.begin(), frame.end(), p), frame.end()) << p.x << "," << p.y;
    // Corners 0, 2, 1, 3 and the two middle pieces, each at its anchor.
    EXPECT_EQ(placed(), (std::vector<std::pair<float, float>>{
                            {7, 8}, {125, 8}, {7, 65}, {126, 64}, {66, 10}, {66, 63}}));
    // TearDown does not reset these pictures, so the test does it itself; the same goes for the
    // border image at the end.
    UiSkin::cornerPictures.fill(nullptr);

    // paintBox(10, 10, 60, 40) with the 16 x 16 corner: the corner at each end, mirrored in place.
    surface.clear();
    MainCanvas::borderImages[2] = blank(16, 16);
    UiSkin::paintBox(10, 10, 60, 40, g);
    const auto box = fills();
    for (const Piece& p : {Piece{18, 12, 44, 37, 0xDAC9B4}, Piece{12, 18, 57, 26, 0xDAC9B4},
                           Piece{16, 10, 48, 1, 0xCE5E0C}, Piece{10, 16, 1, 28, 0xCE5E0C}})
        EXPECT_NE(std::find(box.begin(), box.end(), p), box.end()) << p.x << "," << p.y;
    // The right corners start at 10 + 60 - 15 = 55 and the lower ones at 10 + 40 - 15 = 35, so a
    // 16-pixel corner reaches one pixel beyond the nominal box.
    EXPECT_EQ(placed(), (std::vector<std::pair<float, float>>{{10, 10}, {55, 10}, {10, 35}, {55, 35}}));
    MainCanvas::borderImages[2] = nullptr;
}

TEST_F(SkinTest, FlyTextsInTheCameraAreDrawnInTheirCodesFont) {
    GameScreen::cmx = 0, GameScreen::cmy = 0, GameScreen::screenWidth = 300, GameScreen::screenHeight = 200;
    // The five arrays are parallel: index i of state, x, y, kind and text describes one fly text.
    // Slot 1 is free, and slot 2 lies at x = 500 with a camera 300 wide.
    GameScreen::flyTextState = {0, -1, 0, 0, 0};
    GameScreen::flyTextX = {10, 10, 500, 10, 10};
    GameScreen::flyTextY = {10, 10, 10, 229, 20};
    GameScreen::flyTextKind = {0, 0, 0, 11, 7};
    GameScreen::flyTextText = {"plain", "free", "outside", "unknown", "outlined"};
    SysUtil::paintMapEffects(g);
    // Slots 0 and 4 only: a free slot, one outside the camera and an unknown code draw nothing.
    auto texts = surface.callsOf(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.front().text, "plain");
    EXPECT_EQ(texts.back().text, "outlined");

    // Each code's font by its colour; at zoom 1 only code 4 has an outline, drawn as a shadow below.
    struct Case {
        int32_t code;
        std::vector<int32_t> labelColours;
    };
    // Code 11 is repeated here at a position where the other codes do draw, so its empty result
    // comes from the code itself and not from the camera test.
    for (const Case& c :
         {Case{0, {0xE44A55}}, Case{1, {0xFFDF2F}}, Case{2, {0x3EF0E3}}, Case{3, {0xFFDF2F}},
          Case{4, {0x555555, 0xFFFFFF}}, Case{5, {0xF59C38}}, Case{6, {0xFFDF2F}}, Case{7, {0xFFFFFF}},
          Case{8, {0x3EF0E3}}, Case{9, {0xE44A55}}, Case{10, {0x00FFFF}}, Case{11, {}}}) {
        surface.clear();
        // One live slot means that the recorded colours belong to the code under test.
        GameScreen::flyTextState = {0, -1, -1, -1, -1};
        GameScreen::flyTextX[0] = 10, GameScreen::flyTextY[0] = 10;
        GameScreen::flyTextKind[0] = c.code;
        SysUtil::paintMapEffects(g);
        std::vector<int32_t> colours;
        for (const auto& t : surface.callsOf(Kind::Text)) colours.push_back(rgbOf(t.color));
        std::vector<int32_t> expected;
        // The expected colour takes the same route through floats and back as the drawn one, so
        // both sides round alike.
        for (int32_t rgb : c.labelColours) expected.push_back(rgbOf(DrawContext::colorFromRgb(rgb)));
        EXPECT_EQ(colours, expected) << c.code;
    }
    const auto shadow = [&] {
        surface.clear();
        GameScreen::flyTextKind[0] = 4;
        SysUtil::paintMapEffects(g);
        return surface.callsOf(Kind::Text);
    }();
    ASSERT_EQ(shadow.size(), 2u);
    // The shadow is recorded first and the text second, so the text ends up on top, one pixel
    // higher.
    EXPECT_FLOAT_EQ(shadow[0].rect.y, shadow[1].rect.y + 1);

    // Above zoom 1 the outlined codes draw the outline at the eight neighbours, then the text.
    DrawContext::zoomLevel = 2;
    // The fonts are set up again after each change of zoom, here and on the way back, so that they
    // match the zoom they are drawn at.
    BitmapFont::init();
    // Nine labels are the eight outline copies plus the text itself; code 0 has no outline and
    // stays at one. Code 3 draws a single label at zoom 1 but nine here.
    for (const auto& [code, labels] :
         {std::pair{0, 1u}, std::pair{3, 9u}, std::pair{4, 9u}, std::pair{10, 9u}}) {
        surface.clear();
        GameScreen::flyTextKind[0] = code;
        SysUtil::paintMapEffects(g);
        EXPECT_EQ(surface.callsOf(Kind::Text).size(), labels) << code;
    }
    DrawContext::zoomLevel = 1;
    BitmapFont::init();

    surface.clear();
    SysUtil::fillTranslucentRect(g, 5, 5, 20, 10);
    ASSERT_EQ(surface.calls.size(), 1u);
    EXPECT_FLOAT_EQ(surface.calls[0].rect.w, 30);
    EXPECT_NEAR(surface.calls[0].color.a, 128.0f / 255.0f, 1e-6);
}

TEST_F(SkinTest, NamedPicturesBecomeStripsOnceKnown) {
    testsupport::FakeClock clock;
    // The first request finds nothing and returns null, but it leaves an entry under that name
    // whose countdown starts at 200.
    EXPECT_EQ(SysUtil::createFrameImage("aura_5"), nullptr);
    auto entry = NamedImageCache::table.get(std::string("aura_5"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->retryCountdown, 200);
    // Putting a picture under the same name replaces the waiting entry. Its second argument is the
    // frame count, so the strip's frame height becomes 30 / 3 = 10.
    NamedImageCache::table.put(std::string("aura_5"), std::make_shared<FrameImage>(blank(12, 30), 3));
    auto strip = SysUtil::createFrameImage("aura_5");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->frameWidth, 12);
    EXPECT_EQ(strip->frameHeight, 10);
    EXPECT_EQ(strip->frameCount, 3);
    FrameImage fresh;
    EXPECT_EQ(fresh.lastUsed, -1);
    // The time stamp can be compared exactly because the fake clock stands still until a test
    // advances it.
    EXPECT_EQ(fresh.createdAt, clock.now());
}
