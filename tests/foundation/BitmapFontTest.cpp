#include <gtest/gtest.h>

#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/GuiScale.h"
#include "platform/Font.h"
#include "platform/SdlSurface.h"
#include "support/DrawingCanvas.h"
#include "support/RecordingSurface.h"

using testsupport::DrawingCanvas;
using testsupport::RecordingSurface;
using Kind = RecordingSurface::Kind;

namespace {
class BitmapFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Zoom and widths belong together: 512 logical pixels at zoom 2 are the 1024 of the
        // screen. The expected positions of the labels are worked out from these numbers.
        DrawContext::zoomLevel = 2;
        MainCanvas::w = 512;
        GuiScale::screenWidth = 1024;
        BitmapFont::init();  // no packaged fonts in the temporary folder: the stand-in serves
    }
    void TearDown() override {
        // These are statics that outlive the fixture, so they go back to their resting values.
        DrawContext::zoomLevel = 1;
        MainCanvas::w = 0;
        GuiScale::screenWidth = 0;
    }
    // As a member it is built before SetUp runs, so BitmapFont::init already looks in the
    // temporary folder.
    testsupport::TempAppFolders folders;
};
}  // namespace

TEST_F(BitmapFontTest, MissingFontFallsBackAndStillMeasures) {
    auto& font = BitmapFont::tahoma_7b_brown;
    ASSERT_TRUE(font->font);
    EXPECT_TRUE(font->font->isFallback());
    EXPECT_GT(font->charWidth, 0);
    EXPECT_GT(font->getWidth("Tắt hào quang"), font->getWidth("Tắt"));
    EXPECT_EQ(font->getWidth(""), 0);
    const int32_t h = font->getHeight();
    // Turns the measured height into logical pixels at zoom 2 with one added; the division drops
    // the remainder, so 26 and 27 both give 14.
    EXPECT_EQ(h, (font->font->measureHeight("Adg") + 2) / 2);
    // Compares pointers: the alias is the same font object, while the two yellow fonts are
    // separate ones.
    EXPECT_EQ(BitmapFont::tahoma_7_blue1_alias, BitmapFont::tahoma_7_blue1);
    EXPECT_NE(BitmapFont::tahoma_7b_yellow2, BitmapFont::tahoma_7b_yellow);
}

TEST_F(BitmapFontTest, ALineBreakTakesNoWidthOnOneLine) {
    const auto& font = BitmapFont::tahoma_7b_brown;
    // A break at the end must not widen a text measured as one line, and a break alone measures 0.
    EXPECT_EQ(font->getWidth("Lupa pass\n"), font->getWidth("Lupa pass"));
    EXPECT_EQ(font->getWidth("\n"), 0);
}

TEST_F(BitmapFontTest, CuttingToAWidthKeepsTheLongestHeadThatFits) {
    const auto& font = BitmapFont::tahoma_7b_brown;
    const std::string text = "Máy chủ Siêu Cấp";
    // The limit is inclusive: a text exactly as wide as the room is not cut.
    EXPECT_EQ(font->cutToWidth(text, font->getWidth(text)), text);
    EXPECT_EQ(font->cutToWidth(text, 0), "");
    for (const size_t keep : {1u, 5u, 10u}) {
        // The count is in characters and not bytes, because letters such as "ủ" take several bytes
        // in UTF-8 and must not be cut in half.
        const std::string head = CodePoints::cut(text, 0, keep);
        SCOPED_TRACE(head);
        // Given exactly the width of a head, the cut must return that head: neither one character
        // less nor one more.
        EXPECT_EQ(font->cutToWidth(text, font->getWidth(head)), head);
    }
}

TEST_F(BitmapFontTest, LabelsStandWhereTheAlignmentSays) {
    RecordingSurface surface;
    DrawContext g;
    BitmapFont::tahoma_7->drawString(g, "x", 100, 50, BitmapFont::ALIGN_CENTER);
    ASSERT_EQ(surface.calls.size(), 1u);
    const auto& c = surface.calls[0];
    // One logical pixel left, half the canvas back; top at y - yOffset + 1.
    EXPECT_FLOAT_EQ(c.rect.x, 2 * (99 - 256));
    // With y = 50 the top is at logical 49, so 98 on the surface.
    EXPECT_FLOAT_EQ(c.rect.y, 2 * (50 - 2 + 1));
    // The label's box is as wide as the whole canvas, 2 * 512, and the alignment works by shifting
    // this box: centred at x = 100 it starts at 2 * (99 - 256) = -314.
    EXPECT_FLOAT_EQ(c.rect.w, 1024);
    EXPECT_FLOAT_EQ(c.rect.h, 100);
    surface.clear();
    BitmapFont::tahoma_7->drawString(g, "x", 100, 50, BitmapFont::ALIGN_RIGHT);
    // Right alignment moves the box back by the full canvas width: 2 * (99 - 512) = -826.
    EXPECT_FLOAT_EQ(surface.calls[0].rect.x, 2 * (99 - 512));
    surface.clear();
    // With alignment 7 the given x plays no part and the box starts at 0.
    BitmapFont::tahoma_7->drawString(g, "x", 100, 50, 7);
    EXPECT_FLOAT_EQ(surface.calls[0].rect.x, 0);
}

TEST_F(BitmapFontTest, ShadowsAndOutlinesTakeTheirCompanionsColours) {
    RecordingSurface surface;
    DrawContext g;
    // Reduces a recorded colour to its RGB value, so that it can be compared with plain 0xRRGGBB
    // numbers.
    auto colourOf = [](const RecordingSurface::Call& c) { return DrawContext::toRgb(c.color); };
    // A shadow in font 0's colour counts as none: the drawing font's own colour.
    BitmapFont::tahoma_7b_red->drawStringShadow(g, "a", 10, 10, 0, BitmapFont::instance);
    ASSERT_EQ(surface.calls.size(), 2u);
    EXPECT_EQ(colourOf(surface.calls[0]), colourOf(surface.calls[1]));
    // The shadow is drawn first, so that the text covers it, and lies one logical pixel lower,
    // which is 2 at this zoom.
    EXPECT_FLOAT_EQ(surface.calls[0].rect.y, surface.calls[1].rect.y + 2);

    surface.clear();
    BitmapFont::tahoma_7b_red->drawOutline(g, "a", 10, 10, 0, BitmapFont::tahoma_7b_blue);
    // Eight passes in the companion's colour surround the text, which comes last so that it lies
    // on top. Call 8 is therefore the text itself.
    ASSERT_EQ(surface.calls.size(), 9u);
    EXPECT_EQ(colourOf(surface.calls[0]), DrawContext::toRgb(DrawContext::colorFromRgb(0x637DFF)));
    EXPECT_EQ(colourOf(surface.calls[8]), DrawContext::toRgb(DrawContext::colorFromRgb(0xFF0000)));

    // Outlined faces outline every pass themselves, black around white for id 28.
    surface.clear();
    BitmapFont::staccato_white->drawStringShadow(g, "7", 10, 10, 0, BitmapFont::tahoma_7b_red);
    // Shadow and text are two passes, and each brings its own eight outline calls: 2 * 9 = 18.
    // Call 8 is the white face that closes the first pass.
    ASSERT_EQ(surface.calls.size(), 18u);
    EXPECT_EQ(colourOf(surface.calls[0]), 0x000000);
    EXPECT_EQ(colourOf(surface.calls[8]), 0xFFFFFF);
    surface.clear();
    BitmapFont::staccato_red->drawOutline(g, "7", 10, 10, 0, BitmapFont::staccato_black);
    // Nine outline passes of a face that takes nine calls itself: 9 * 9 = 81.
    EXPECT_EQ(surface.calls.size(), 81u);

    // staccato_black has no table entry: as a companion it outlines in its own black.
    surface.clear();
    BitmapFont::number_red->drawOutline(g, "7", 10, 10, 0, BitmapFont::staccato_black);
    ASSERT_EQ(surface.calls.size(), 9u);
    EXPECT_EQ(colourOf(surface.calls[0]), 0x000000);
    EXPECT_NE(colourOf(surface.calls[8]), 0x000000);
}

TEST_F(BitmapFontTest, SplittingKeepsEveryCharacter) {
    const auto& font = BitmapFont::tahoma_7;
    const int32_t wide = 10000;
    // Just wide enough for "aaa b", so in "aaa bbb" the second b is the first character too many
    // and the break goes back to the space.
    const int32_t aaaB = font->getWidth("aaa b");
    struct Case {
        std::string text;
        int32_t width;
        std::vector<std::string> lines;
    };
    // An empty line between two breaks is kept, but a break at the end adds none. The character \b
    // breaks like \n, the space at which a line is broken is dropped, and a text that is empty or
    // only spaces gives no lines at all.
    const std::vector<Case> cases = {
        {"", wide, {}},
        {"a\n\nb", wide, {"a", "", "b"}},
        {"a\n", wide, {"a"}},
        {"a\bb", wide, {"a", "b"}},
        {"aaa bbb", aaaB, {"aaa", "bbb"}},
        {"   ", wide, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(font->splitFontArray(c.text, c.width), c.lines) << c.text;

    // A long word with no space: no character is lost, no line is too wide unless it is one character.
    const std::string word = "Đặcbiệtdàikhôngcókhoảngtrắng";
    // The width of the word's first five letters, so that the word has to be broken several times
    // between letters.
    const int32_t width = font->getWidth("Đặcbi");
    const auto lines = font->splitFontArray(word, width);
    std::string joined;
    for (const auto& line : lines) {
        joined += line;
        EXPECT_LE(font->getWidth(line), width) << line;
    }
    EXPECT_EQ(joined, word);
    EXPECT_GT(lines.size(), 3u);
    // At width 1 no letter fits, yet each gets a line of its own; otherwise the split could never
    // move on.
    const auto narrow = font->splitFontArray("ab", 1);
    EXPECT_EQ(narrow, (std::vector<std::string>{"a", "b"}));
}

TEST_F(BitmapFontTest, StandInDrawsTextOnScreen) {
    DrawingCanvas canvas(200, 60, 2);
    DrawContext g;
    BitmapFont::tahoma_7b_white->drawString(g, "Hào", 10, 5, BitmapFont::ALIGN_LEFT);
    // Only shows that glyphs reach the surface: more than 20 of the 12000 pixels have to be
    // painted, whatever their shape.
    int ink = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) ink += DrawingCanvas::pixel(x, y) != 0;
    EXPECT_GT(ink, 20);
}

TEST_F(BitmapFontTest, AnOutlinedTextIsRenderedOnceAsOneLabel) {
    DrawingCanvas canvas(200, 60, 2);
    DrawContext g;
    const auto& labels = platform::SdlSurface::instance().labels();
    // The labels belong to a shared instance, so only the increase from here on says anything
    // about this test.
    const size_t before = labels.renderCount();
    BitmapFont::staccato_red->drawOutline(g, "125", 50, 10, BitmapFont::ALIGN_CENTER,
                                          BitmapFont::staccato_black);
    EXPECT_EQ(labels.renderCount(), before + 1);  // 81 labels composed into one
    // Text, font, companion and alignment are the same and only the position differs, so the
    // finished label has to be found again.
    BitmapFont::staccato_red->drawOutline(g, "125", 70, 20, BitmapFont::ALIGN_CENTER,
                                          BitmapFont::staccato_black);
    EXPECT_EQ(labels.renderCount(), before + 1);  // elsewhere, the same label
}

TEST_F(BitmapFontTest, WrappingKeepsTheLinesItAlwaysMade) {
    // Lines of the earlier wrapping (which searched each character from the text's start), at three widths.
    const auto& font = BitmapFont::tahoma_7;
    // Together the texts cover accented Latin, plain English and Cyrillic letters, both break
    // characters, double spaces, and bytes that are not valid UTF-8 and have to come through
    // unchanged.
    const std::vector<std::string> texts = {
        "Nhiệm vụ hôm nay: hãy đến gặp trưởng làng ở phía đông và mang về ba bình nước thần.\nPhần thưởng: 500 vàng",
        "The guard at the north gate wants twelve wolf pelts before nightfall; bring them quickly.\bThen talk again",
        "Собери десять кристаллов в пещере и возвращайся к старейшине деревни, он ждёт тебя.",
        "Khôngcókhoảngtrắngnàotrongcâurấtdàinày \xff\xfe bytes\xc3 cut  double  spaces ",
    };
    struct Case {
        int32_t width;
        std::vector<std::string> lines;
    };
    // A word that is too wide is broken between letters, so at width 30 "nightfall;" leaves its
    // semicolon to the next line. Of a double space only the one at the break is dropped, which is
    // why "cut " keeps a space at its end.
    const std::vector<Case> cases = {
        {30, {"Nhiệm", "vụ hôm", "nay: hãy", "đến gặp", "trưởng", "làng ở", "phía", "đông và", "mang", "về ba", "bình", "nước", "thần.", "Phần", "thưởng:", "500", "vàng"}},
        {75, {"Nhiệm vụ hôm nay:", "hãy đến gặp trưởng", "làng ở phía đông và", "mang về ba bình", "nước thần.", "Phần thưởng: 500", "vàng"}},
        {160, {"Nhiệm vụ hôm nay: hãy đến gặp trưởng làng", "ở phía đông và mang về ba bình nước thần.", "Phần thưởng: 500 vàng"}},
        {30, {"The", "guard at", "the", "north", "gate", "wants", "twelve", "wolf", "pelts", "before", "nightfall", "; bring", "them", "quickly.", "Then", "talk", "again"}},
        {75, {"The guard at the", "north gate wants", "twelve wolf pelts", "before nightfall;", "bring them quickly.", "Then talk again"}},
        {160, {"The guard at the north gate wants twelve", "wolf pelts before nightfall; bring them", "quickly.", "Then talk again"}},
        {30, {"Собери", "десять", "кристал", "лов в", "пещере", "и", "возвра", "щайся к", "старей", "шине", "деревн", "и, он", "ждёт", "тебя."}},
        {75, {"Собери десять", "кристаллов в", "пещере и", "возвращайся к", "старейшине", "деревни, он ждёт", "тебя."}},
        {160, {"Собери десять кристаллов в пещере и", "возвращайся к старейшине деревни, он", "ждёт тебя."}},
        {30, {"Khôngc", "ókhoản", "gtrắngn", "àotrong", "câurấtd", "àinày", "\xFF\xFE", "bytes\xC3", "cut ", "double ", "spaces "}},
        {75, {"Khôngcókhoảngtrắn", "gnàotrongcâurấtdàin", "ày \xFF\xFE bytes\xC3 cut ", "double  spaces "}},
        {160, {"Khôngcókhoảngtrắngnàotrongcâurấtdàinày", "\xFF\xFE bytes\xC3 cut  double  spaces "}},
    };
    // Three widths for each text, in the order of the texts, so that i / 3 finds the text of a
    // case: case 4 is text 1 at width 75.
    ASSERT_EQ(cases.size(), texts.size() * 3);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(font->splitFontArray(texts[i / 3], cases[i].width), cases[i].lines)
            << "text " << i / 3 << " at " << cases[i].width;
    }
}

namespace {
// Wrapping as it was first written: the line grows one character at a time and is measured each time.
std::vector<std::string> wrapOneByOne(const BitmapFont& font, const std::string& text, int32_t width) {
    // Lines found so far; the text is first cut into whole characters, so no step below can split
    // a multi-byte letter.
    std::vector<std::string> lines;
    std::vector<std::string> chars;
    for (size_t at = 0; at < text.size(); at += chars.back().size())
        chars.push_back(text.substr(at, CodePoints::lengthAt(text, at)));
    std::string line;
    // Index in chars of the current line's first character. It is needed to turn a place within
    // the line back into a place in the text.
    size_t lineStart = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const std::string& c = chars[i];
        if (c == "\n" || c == "\b") {
            // Pushed even when empty, which is how two breaks in a row give a blank line.
            lines.push_back(line);
            line.clear();
            lineStart = i + 1;
        } else {
            line += c;
            if (font.getWidth(line) > width) {
                // The line is now one character too wide. The last space in it is the preferred
                // place to break, even if that means reading the rest of the line again.
                const size_t space = line.rfind(' ');
                if (space != std::string::npos) {
                    lines.push_back(line.substr(0, space));
                    // Sets i to the index of the space, counting characters since space is a byte
                    // offset; the loop's ++i then goes on right after it. For "aaa bbb"
                    // overflowing at "aaa bb", i goes from 5 back to 0 + 3, and the next line
                    // starts at index 4.
                    i = lineStart + CodePoints::count(std::string_view(line).substr(0, space));
                    line.clear();
                    lineStart = i + 1;
                } else if (line.size() > c.size()) {
                    // There is no space to break at, so the line ends before the character that
                    // did not fit, and that character opens the next line.
                    lines.push_back(line.substr(0, line.size() - c.size()));
                    line = c;
                    lineStart = i;
                } else {
                    // A single character wider than the room is kept on a line of its own, so the
                    // walk always moves forward.
                    lines.push_back(line);
                    line.clear();
                    lineStart = i + 1;
                }
            }
        }
        // Checked after the branches because they may have moved i back or emptied the line. A
        // remainder of nothing but spaces is dropped, and so is the empty line after a break at
        // the end.
        if (i + 1 == chars.size() && line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
    }
    return lines;
}
}  // namespace

TEST_F(BitmapFontTest, ALongTextWithoutBreaksWrapsIntoManyShortLines) {
    // 32 KB with no line break or space, a character or two a line: each line's end is found once.
    const auto& font = BitmapFont::tahoma_7;
    std::string text;
    while (text.size() < 32000) text += "ặW";
    // As narrow as one "W", so almost every character forces a new line.
    const int32_t width = font->getWidth("W");
    const auto lines = font->splitFontList(text, width);
    std::string joined;
    for (const auto& line : lines) {
        joined += line;
        // A line of one character may be wider than the room, since it cannot be broken further;
        // only longer lines have to fit.
        if (CodePoints::count(line) > 1) {
            EXPECT_LE(font->getWidth(line), width) << line;
        }
    }
    EXPECT_EQ(joined, text);
    // With at most two characters on a line there must be at least half as many lines as
    // characters.
    EXPECT_GE(lines.size(), CodePoints::count(text) / 2);
}

TEST_F(BitmapFontTest, WrappingALongTextMakesTheLinesOfTheOneByOneWalk) {
    // Words of three languages, long words without a space, runs of spaces, breaks and stray bytes.
    const std::vector<std::string> words = {"Nhiệm",  "vụ",     "Khôngcókhoảngtrắngnàotrongcâu", "the", "guard,",
                                            "  ",     "\n",     "кристаллов",                    "W",   "\b",
                                            "\xff\xfe", "ặ",    "iiiiiiiiiiiiiiiiiiiiiiiiiiiiii", "AVAWA", " "};
    std::string text;
    // Steps of 7 through 15 words share no factor with 15, so each word comes up once before the
    // order repeats: 0, 7, 14, 6 and so on. Every third word gets no space after it and so runs
    // into the next.
    for (size_t i = 0; text.size() < 3000; ++i) text += words[(i * 7) % words.size()] + (i % 3 ? " " : "");
    for (const auto& font : {BitmapFont::tahoma_7, BitmapFont::tahoma_7b_white, BitmapFont::staccato_red}) {
        // From 1, where hardly anything fits, to 200, where a line holds several words, so that
        // breaks at spaces and between letters are both compared.
        for (const int32_t width : {1, 6, 30, 75, 200}) {
            EXPECT_EQ(font->splitFontList(text, width), wrapOneByOne(*font, text, width)) << "at " << width;
        }
    }
}

TEST_F(BitmapFontTest, MarksZeroWidthsAndEmojiWrapAsTheOneByOneWalk) {
    // Where single widths say little about a line: stacked marks (far narrower together), zero-width
    // spaces and byte-order marks (a line of them measures nothing), emoji, kerned pairs, and widths
    // narrower than any character.
    const std::string zwsp = "\xE2\x80\x8B", bom = "\xEF\xBB\xBF", acute = "\xCC\x81";
    // One letter with forty combining accents: 41 characters in 81 bytes, which a font may draw in
    // the room of a single letter. Adding up the widths of the single characters would then give
    // far too much.
    std::string marks = "e";
    for (int i = 0; i < 40; ++i) marks += acute;
    const std::vector<std::string> texts = {
        marks + " " + marks + "e" + marks,
        zwsp + zwsp + zwsp + zwsp + zwsp + zwsp + zwsp + zwsp + "ab" + zwsp + " cd" + bom + bom + bom + bom + "e",
        "😀👍🏽 😀😀😀 ok 👍🏽👍🏽👍🏽👍🏽 end",
        "AVAVAVAV To Ty. LT AWAY WAVE",
    };
    for (const auto& font : {BitmapFont::tahoma_7, BitmapFont::staccato_red}) {
        for (const auto& text : texts) {
            // At width 0 a line of characters that measure nothing still fits, because only a
            // width above the limit breaks a line.
            for (const int32_t width : {0, 1, 6, 30, 75}) {
                // The reference measures the whole line after each character, so it also holds
                // where a longer line is no wider than a shorter one.
                EXPECT_EQ(font->splitFontList(text, width), wrapOneByOne(*font, text, width))
                    << text << " at " << width;
            }
        }
    }
}
