/*
 * Paints notices, prompts, clan messages, picture commands and the age mark into a recording
 * surface, then compares the recorded texts, rectangles and clips with the expected ones. The
 * fixture sets a small canvas and the shared fonts, and each test adds the static pictures and
 * texts its widget reads. Where several cases share a test, the surface is cleared between them so
 * that counts belong to one case.
 */
#include <gtest/gtest.h>

#include "actors/MapItem.h"
#include "actors/PanelMessage.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/MarqueeText.h"
#include "app/WaitInfo.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GuiScale.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/ConfirmDialog.h"
#include "play/GameScreen.h"
#include "support/RecordingSurface.h"
#include "support/TempFolder.h"

using testsupport::RecordingSurface;
using Kind = RecordingSurface::Kind;

namespace {
// Keeps the drawing order, which lets a test compare the whole list and so catch missing, surplus
// and swapped texts at once.
std::vector<std::string> textsOf(const RecordingSurface& surface) {
    std::vector<std::string> out;
    for (const auto& c : surface.callsOf(Kind::Text)) out.push_back(c.text);
    return out;
}

// Paints at zoom level 1 on a 320 x 240 canvas into a recording surface.
class NoticePaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MainCanvas::w = 320;
        MainCanvas::h = 240;
        GuiScale::screenWidth = 320;
        BitmapFont::init();
        TextTable::pleaseWaitText = "Please wait";
    }
    // The widgets read their pictures, texts and screens from static members, so these are reset
    // here; otherwise a picture set by one test would add a draw call to the next.
    void TearDown() override {
        MainCanvas::w = MainCanvas::h = 0;
        GuiScale::screenWidth = 0;
        MainCanvas::isTouch = false;
        MainCanvas::spinnerImage = nullptr;
        MainCanvas::panel = nullptr;
        GameScreen::roundButtonPicture = GameScreen::menuButtonImage = nullptr;
        MapItem::flarePicture = nullptr;
        WaitInfo::hide();
        Main::f = 0;
        TextTable::pleaseWaitText.clear();
        TextTable::acceptHintY.clear();
        TextTable::agoText.clear();
        TextTable::requestBeanText.clear();
        TextTable::requestJoinText.clear();
        MainCanvas::isAgeMarkShown = false;
        MainCanvas::ageMarkImage = nullptr;
        MainCanvas::currentScreen = MainCanvas::loginScreen = MainCanvas::commandListScreen = nullptr;
    }
    testsupport::TempAppFolders folders;
    RecordingSurface surface;
    DrawContext g;
};
}  // namespace

TEST_F(NoticePaintTest, WaitNoticeDrawsTheSpinnerFrameOfTheTickBesideItsText) {
    // Nothing has been shown yet, so painting must leave the surface untouched.
    WaitInfo::paint(g);
    EXPECT_TRUE(surface.calls.empty());

    // A strip of nine frames, each 16 by 16 pixels, stacked vertically.
    MainCanvas::spinnerImage = Picture::createImage(16, 144);
    Main::f = 3;
    WaitInfo::showWait();
    WaitInfo::paint(g);
    const auto regions = surface.callsOf(Kind::TextureRegion);
    ASSERT_EQ(regions.size(), 1u);  // the frame's corner pictures are missing here
    const int32_t textWidth = BitmapFont::tahoma_8b->getWidth("Please wait");
    // From the canvas centre at 160 go half the text width, a gap of 10 and half the spinner's
    // width, 8. The y below likewise takes half a frame from the centre line at 38.
    EXPECT_FLOAT_EQ(regions[0].rect.x, static_cast<float>(160 - textWidth / 2 - 10 - 8));
    EXPECT_FLOAT_EQ(regions[0].rect.y, 38 - 8);
    EXPECT_FLOAT_EQ(regions[0].rect.w, 16);
    // Frame 3 counted from the top: rows 48..63 of the strip, on an upward texture axis.
    EXPECT_FLOAT_EQ(regions[0].uv.y, (144.0f - 16 - 48) / 144);
    EXPECT_EQ(textsOf(surface), (std::vector<std::string>{"Please wait"}));
}

TEST_F(NoticePaintTest, InformationNoticeShowsOneOrTwoLinesWithoutSpinner) {
    WaitInfo::show("Village", std::string("Zone 3"), 30);
    WaitInfo::paint(g);
    EXPECT_TRUE(surface.callsOf(Kind::TextureRegion).empty());
    const auto texts = surface.callsOf(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Village");
    EXPECT_EQ(texts[1].text, "Zone 3");
    // The rows are 17 apart, 40 less 23. The two lines use different fonts, so the difference of
    // their yOffset values has to be added.
    EXPECT_EQ(texts[1].rect.y - texts[0].rect.y,
              40 - 23 + BitmapFont::tahoma_8b->yOffset - BitmapFont::tahoma_7_green2->yOffset);

    surface.clear();
    // With no second line a single text is written, not an empty second one.
    WaitInfo::show("Village", std::nullopt, 30);
    WaitInfo::paint(g);
    EXPECT_EQ(textsOf(surface), (std::vector<std::string>{"Village"}));
}

TEST_F(NoticePaintTest, MarqueeDrawsAWideTextClippedAndMovesItLeftAfterResting) {
    // The marquee keeps its last text and offset in static members; clearing the text makes this
    // run start afresh.
    MarqueeText::lastText.clear();
    const std::string text = "a long line that does not fit in its box";
    // One pixel less than the text needs, the smallest overflow that makes it scroll.
    const int32_t boxWidth = BitmapFont::tahoma_7->getWidth(text) - 1;
    for (int i = 0; i < 51; ++i) MarqueeText::paint(g, text, 10, 20, boxWidth, 12, BitmapFont::tahoma_7);
    const auto clips = surface.callsOf(Kind::BeginClip);
    ASSERT_FALSE(clips.empty());
    EXPECT_FLOAT_EQ(clips[0].rect.x, 10);
    EXPECT_FLOAT_EQ(clips[0].rect.w, static_cast<float>(boxWidth));
    auto texts = surface.callsOf(Kind::Text);
    ASSERT_EQ(texts.size(), 51u);
    // The first 51 paints rest; the 51st moved the offset for the next one.
    EXPECT_EQ(texts.front().rect.x, texts.back().rect.x);
    surface.clear();
    MarqueeText::paint(g, text, 10, 20, boxWidth, 12, BitmapFont::tahoma_7);
    EXPECT_FLOAT_EQ(surface.callsOf(Kind::Text).at(0).rect.x, texts.back().rect.x - 1);
    // The clip and translation are undone after each paint.
    EXPECT_FALSE(g.isTranslate);
    // The clip is back to the canvas width; a leftover one would cut off whatever is painted next.
    EXPECT_EQ(g.clipW, 320);
}

TEST_F(NoticePaintTest, ConfirmPromptOnTouchDrawsItsButtonAndShadowedSeconds) {
    MainCanvas::isTouch = true;
    GameScreen::roundButtonPicture = Picture::createImage(24, 20);
    ConfirmDialog prompt;
    prompt.show("Join the party?", std::make_shared<Command>("", 1), nullptr);
    // On touch the accept command takes the size of the round button picture, which therefore has
    // to be set before show.
    EXPECT_EQ(prompt.acceptCommand->w, 24);
    EXPECT_EQ(prompt.acceptCommand->h, 20);
    prompt.update();
    prompt.paint(g);

    const auto images = surface.callsOf(Kind::TextureRegion);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FLOAT_EQ(images[0].rect.x, static_cast<float>(prompt.x - 35));
    EXPECT_FLOAT_EQ(images[0].rect.y, static_cast<float>(prompt.y));
    // The text, the button's empty caption, then the seconds with their shadow one pixel lower.
    EXPECT_EQ(textsOf(surface), (std::vector<std::string>{"Join the party?", "", "15", "15"}));
    const auto texts = surface.callsOf(Kind::Text);
    ASSERT_EQ(texts.size(), 4u);
    // The shadow is recorded first, so the bright digits cover it.
    EXPECT_EQ(texts[2].rect.y, texts[3].rect.y + 1);
}

TEST_F(NoticePaintTest, ConfirmPromptWithoutTouchWritesTheAcceptHint) {
    TextTable::acceptHintY = "Press Y to accept (";
    ConfirmDialog prompt;
    prompt.show("Join the party?", std::make_shared<Command>("", 1), nullptr);
    prompt.update();
    prompt.paint(g);
    // The hint ends with an open bracket; the prompt adds the seconds and the closing bracket.
    EXPECT_EQ(textsOf(surface), (std::vector<std::string>{"Join the party?", "Press Y to accept (15)"}));

    surface.clear();
    // A prompt that was never shown has nothing to ask and must write no text.
    ConfirmDialog empty;
    empty.paint(g);
    EXPECT_TRUE(surface.callsOf(Kind::Text).empty());
}

TEST_F(NoticePaintTest, ClanMessagesWriteTheirLinesByType) {
    TextTable::agoText = "ago";
    TextTable::requestBeanText = "Request bean";
    TextTable::requestJoinText = "Request join";
    MainCanvas::panel = std::make_shared<TabPanel>();
    MainCanvas::panel->panelW = 170;
    // Built with the same formatter the message relies on, so the test does not fix the wording of
    // an age of 60 seconds.
    const std::string age = TextFormat::formatAge(60) + " ago";
    struct Case {
        int32_t type;
        std::vector<std::string> lines;
        std::vector<std::string> texts;
    };
    // Type 0 writes its first line and adds dots if more follow. Type 1 puts count and maximum
    // after the name, here 3/5, and joins the age to its request. Type 2 shows no age at all.
    const std::vector<Case> cases = {
        {0, {"hello", "again"}, {"Kai", "hello...", age}},
        {0, {"hello"}, {"Kai", "hello", age}},
        {1, {}, {"Kai (3/5)", "Request bean " + age}},
        {2, {}, {"Kai", "Request join"}},
    };
    for (const auto& c : cases) {
        surface.clear();
        PanelMessage message;
        message.type = c.type;
        message.title = "Kai";
        message.lines = c.lines;
        message.count = 3;
        message.maxCount = 5;
        message.ageSeconds = 60;
        message.paint(g, 0, 0);
        EXPECT_EQ(textsOf(surface), c.texts) << "type " << c.type;
    }
}

TEST_F(NoticePaintTest, FocusedPictureCommandsShowTheirFocusPictureOrTheFlare) {
    MapItem::flarePicture = Picture::createImage(20, 20);
    GameScreen::menuButtonImage = Picture::createImage(30, 30);
    struct Case {
        const char* name;
        bool isCentred;
        bool isMenuButton;
        bool hasFocusImage;
        float flareX, flareY;
    };
    // The command stands at 50, 60. The menu button shifts the 20-pixel flare 10 to the left, and
    // a centred flare has its middle 8 pixels inside the corner, giving 48, 58.
    const std::vector<Case> cases = {
        {"top-left flare", false, false, false, 50, 60},
        {"menu button flare", false, true, false, 40, 60},
        {"centred flare", true, false, false, 58 - 10, 68 - 10},
        {"focus picture", false, false, true, 50, 60},
    };
    for (const auto& c : cases) {
        surface.clear();
        Command command("menu", 0, 50, 60);
        // The menu button case shares the very picture held by GameScreen, while the others get a
        // separate one of equal size. Size alone therefore cannot explain the different flare
        // position.
        command.image = c.isMenuButton ? GameScreen::menuButtonImage : Picture::createImage(30, 30);
        if (c.hasFocusImage) command.focusImage = Picture::createImage(30, 30);
        command.isFlareCentred = c.isCentred;
        command.isFocused = true;
        command.paint(g);
        const auto images = surface.callsOf(Kind::TextureRegion);
        // The command's own picture comes first, then the focus picture or the flare.
        ASSERT_EQ(images.size(), 2u) << c.name;
        EXPECT_FLOAT_EQ(images[1].rect.x, c.flareX) << c.name;
        EXPECT_FLOAT_EQ(images[1].rect.y, c.flareY) << c.name;
        // The width tells which picture was drawn: 30 for the focus picture, 20 for the flare.
        EXPECT_FLOAT_EQ(images[1].rect.w, c.hasFocusImage ? 30 : 20) << c.name;
        EXPECT_TRUE(surface.callsOf(Kind::Text).empty()) << c.name;  // "menu" is never written
    }
}

namespace {
// The least a screen needs to count as a world map, without building the real one.
struct WorldMapScreen : ScreenBase {
    bool isWorldMap() const override { return true; }
};
}  // namespace

TEST_F(NoticePaintTest, AgeMarkStandsOverTheStartScreensAndLowerOverTheWorldMap) {
    MainCanvas::ageMarkImage = Picture::createImage(8, 8);
    // Both start screens are plain ScreenBase objects, just like the last case, which shows no
    // mark. They can be told apart by identity alone, not by type.
    MainCanvas::loginScreen = std::make_shared<ScreenBase>();
    MainCanvas::commandListScreen = std::make_shared<ScreenBase>();
    struct Case {
        ScreenPtr screen;
        int32_t y;  // -1: not drawn
    };
    const Case cases[] = {{MainCanvas::loginScreen, 5},
                          {MainCanvas::commandListScreen, 5},
                          {std::make_shared<WorldMapScreen>(), 20},
                          {std::make_shared<ScreenBase>(), -1}};
    for (const auto& c : cases) {
        MainCanvas::currentScreen = c.screen;
        // Each screen is tried with the flag off as well, so the mark needs both the flag and a
        // suitable screen.
        for (const bool shown : {false, true}) {
            MainCanvas::isAgeMarkShown = shown;
            surface.clear();
            MainCanvas::paintAgeMark(g);
            const auto drawn = surface.callsOf(Kind::TextureRegion);
            if (!shown || c.y < 0) {
                EXPECT_TRUE(drawn.empty()) << c.y;
                continue;
            }
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_FLOAT_EQ(drawn[0].rect.x, 5);
            EXPECT_FLOAT_EQ(drawn[0].rect.y, static_cast<float>(c.y));
        }
    }
}
