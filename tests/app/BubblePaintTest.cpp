/*
 * Paints info bubbles, chat bubbles and a few related widgets onto a real frame and samples single
 * pixels to see which parts were drawn. The fixture writes small one-colour pictures as resources,
 * so a sampled colour tells which picture or fill it came from. Positions are computed from the
 * box fields that the widgets set themselves. The same widgets are then painted with no fonts
 * loaded, and the hold bar's width is checked by numbers alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/ChatBubble.h"
#include "actors/ClanIconDialog.h"
#include "actors/ClanImage.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/TouchPadScreen.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "world/TileMap.h"

using testsupport::DrawingCanvas;

namespace {

uint32_t black(int, int) {
    return 0xFF000000u;
}
uint32_t grey(int, int) {
    return 0xFF808080u;
}

constexpr uint32_t kBackground = 0x3366AA;

// Logical pixel (x, y) of the zoom-2 frame.
uint32_t at(int x, int y) {
    // One logical pixel covers 2 x 2 frame pixels and the lower right one is read: (52, 53)
    // becomes (105, 107).
    return DrawingCanvas::pixel(2 * x + 1, 2 * y + 1);
}

class BubblePaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The files must be in place before loadImages and the first chat bubble paint, which look
        // them up by name.
        canvas.writeResource("x2/mainImage/myTexture2dbd3", testsupport::pngOf(14, 12, black));
        canvas.writeResource("x2/mainImage/myTexture2dgocnhon", testsupport::pngOf(18, 16, grey));
        BitmapFont::init();
        InfoBubble::loadImages();
        // Another test may have loaded it from its own folder.
        ChatBubble::tailImage = nullptr, ChatBubble::tailLoaded = false;
        TileMap::width = 100;
        // Every sample is compared with this known fill, so an untouched pixel can be told from a
        // painted one.
        g.setColor(kBackground);
        g.fillRect(0, 0, MainCanvas::w, MainCanvas::h);
    }
    void TearDown() override {
        TileMap::width = 0;
        // These pictures are static and came from this test's folder, so they are let go for the
        // tests that follow.
        InfoBubble::cornerPicture = InfoBubble::popupPicture = InfoBubble::popupPicture2 = nullptr;
        ChatBubble::tailImage = nullptr, ChatBubble::tailLoaded = false;
    }
    DrawingCanvas canvas{640, 400, 2};
    DrawContext g;
};

}  // namespace

TEST_F(BubblePaintTest, InfoAndChatBubblesOnTheFrame) {
    InfoBubble info("Cong thanh pho", 100, 80);  // box (49, 50, 110, 30)
    info.paint(g);
    // Three pixels inside the box corner at (49, 50), clear of the text.
    const uint32_t shaded = at(52, 53);
    EXPECT_NE(shaded, kBackground);
    // The lowest byte is the blue part, 0xAA in the background; a see-through shade lowers it
    // without reaching 0.
    EXPECT_LT(shaded & 0xFF, kBackground & 0xFF);  // darker, yet the background shows through
    EXPECT_GT(shaded & 0xFF, 0u);
    // Four pixels to the left of the box, so the shade must not have spread there.
    EXPECT_EQ(at(45, 53), kBackground);

    ChatBubble plain;
    plain.addMessage("Xin chào các bạn", 0, nullptr, false);
    plain.paint(g, 240, 150, 1);
    // The paint must undo its own shift of the origin, or whatever is drawn next would be
    // displaced.
    EXPECT_EQ(g.getTranslateX(), 0);
    EXPECT_EQ(g.getTranslateY(), 0);
    // The white box lies above the origin, the grey tail at its bottom left.
    EXPECT_EQ(at(240 + plain.boxX + 8, 150 + plain.boxY + 3), 0xFFFFFFu);
    // This is pixel (222, 141), inside the tail picture, whose plain grey sets it apart from the
    // white box.
    EXPECT_EQ(at(240 - 18, 150 + 7 - 18 + 2), 0x808080u);

    auto speaker = std::make_shared<Char>();
    speaker->name = "Minh";
    ChatBubble relayed;
    relayed.addMessage("Đi săn không?", 3, speaker, true);
    auto note = relayed.current;
    ASSERT_NE(note, nullptr);
    // With half of the hold left, the bar is filled on the left half and empty on the right, so
    // its two ends show different colours.
    note->holdTicks = note->holdTotal / 2;
    relayed.paint(g, 100, 140, 1);
    const int32_t barX = 100 + relayed.boxX - 23, barY = 140 + relayed.boxY + relayed.boxH + 5;
    const int32_t barW = relayed.boxW + 25;
    EXPECT_EQ(at(barX + 1, barY), 0x00AAEEu);
    EXPECT_EQ(at(barX + barW - 2, barY), 0x442211u);

    DrawingCanvas::save("bubbles.png");
}

namespace {
// Every font handle missing for one test, as when the resource folder lacks the fonts.
class FontsMissing {
  public:
    // Takes the handles away while the object lives; the destructor puts them back even when an
    // assertion leaves the test early.
    FontsMissing() {
        for (FontPtr* handle : handles()) {
            saved.push_back(*handle);
            handle->reset();
        }
    }
    ~FontsMissing() {
        // Works by position, so handles() must give the same order on each call.
        for (size_t i = 0; i < handles().size(); ++i) *handles()[i] = saved[i];
    }

  private:
    // Gives the addresses of the static handles, not copies, so that resetting through them
    // changes what the widgets see.
    static std::vector<FontPtr*> handles() {
        using F = BitmapFont;
        return {&F::tahoma_7b_red,    &F::tahoma_7b_blue,  &F::tahoma_7b_white, &F::tahoma_7b_brown,
                &F::tahoma_7b_green2, &F::tahoma_7b_green, &F::tahoma_7,        &F::tahoma_7_yellow,
                &F::tahoma_7_grey,    &F::tahoma_7_red,    &F::tahoma_7_blue,   &F::tahoma_7_green,
                &F::tahoma_7_white,   &F::tahoma_8b};
    }
    std::vector<FontPtr> saved;
};
}  // namespace

// Without fonts the bubbles, the clan icon chooser and the prize game's purse paint their boxes and
// skip their texts.
TEST_F(BubblePaintTest, WidgetsPaintWithoutTheirFonts) {
    FontsMissing missing;
    InfoBubble info("Cong thanh pho", 100, 80);
    // Without a font to measure with, the text still has to come out as one line and not as an
    // empty list.
    ASSERT_EQ(info.lines.size(), 1u);
    info.setLines({"Dau than", "2 / 5"}, 100, 80);
    info.paint(g);
    EXPECT_NE(at(info.x + 2, info.y + 2), kBackground);

    auto speaker = std::make_shared<Char>();
    speaker->name = "Minh";
    ChatBubble relayed;
    relayed.addMessage("Đi săn không?", 3, speaker, true);
    relayed.paint(g, 100, 140, 1);
    ChatBubble plain;
    plain.addMessage("|3|Xin chào", 0, nullptr, false);
    plain.paint(g, 240, 150, 1);
    EXPECT_EQ(at(240 + plain.boxX + 8, 150 + plain.boxY + 3), 0xFFFFFFu);

    // The chooser reads this shared list, so it is emptied before and after to hold just the one
    // icon.
    ClanImage::requested.clear();
    auto icon = std::make_shared<ClanImage>();
    icon->name = "Rong";
    icon->coinPrice = 10;
    ClanImage::requested.push_back(icon);
    ClanIconDialog chooser;
    chooser.show();
    chooser.paint(g);
    ClanIconDialog::isShown = false;
    ClanImage::requested.clear();

    // Opening the prize game moves the camera, which is static and has to be put back by hand.
    const int32_t savedCameraX = GameScreen::cmx;
    TouchPadScreen::open({100, 101}, 1, 50, 933);
    TouchPadScreen::getInstance()->paint(g);
    EXPECT_EQ(at(MainCanvas::w - 200, 5), 0xCE5E0Cu);  // the purse bar
    // The game made itself the current screen, which would otherwise stay so for later tests.
    MainCanvas::currentScreen.reset();
    Char::clearOwnCharacter();
    GameScreen::cmx = savedCameraX;
}

TEST(ChatBubbleHoldBar, FillsByTheHoldLeft) {
    struct Case {
        int32_t holdTicks, holdTotal, width, filled;
    };
    // The filled part is width * left / total: 130 * 75 / 150 = 65. A total of 0 gives 0 instead
    // of a division by zero, and a negative rest gives 0 instead of a negative width.
    for (const Case& c : {Case{150, 150, 130, 130}, Case{75, 150, 130, 65}, Case{0, 150, 130, 0},
                          Case{10, 0, 130, 0}, Case{-5, 150, 130, 0}}) {
        ChatBubble bubble;
        bubble.current = std::make_shared<CharacterNote>("x");
        bubble.current->holdTicks = c.holdTicks;
        bubble.current->holdTotal = c.holdTotal;
        EXPECT_EQ(bubble.holdBarWidth(c.width), c.filled) << c.holdTicks << "/" << c.holdTotal;
    }
}
