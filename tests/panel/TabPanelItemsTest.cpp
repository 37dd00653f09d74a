/*
 * Checks how the panel turns items into popup text, fonts, colours, comparison numbers and drawn
 * rows. The fixture sets a known character, with planet 0, power 1 and seven empty worn slots, and
 * the tests build items from short specs and hand them to the shared panel. A second fixture
 * derives from the first and paints single rows onto a recording surface, so that fills, texts and
 * pictures can be counted afterwards. Several inputs are static (game tick, glow trail, mark
 * images, the assistant's list), so tests set them before painting and put some of them back at
 * the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Item.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "panel/PanelItems.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "world/NpcTextBubble.h"

using paneltest::fillsOf;
using paneltest::hasFill;
using paneltest::ItemSpec;
using paneltest::makeItem;
using paneltest::option;
using paneltest::textCall;

namespace {

// The expected values below depend on the character prepared here: race 0 counts as the
// character's own, and a requirement of 2 is one more than its power.
class TabPanelItemsTest : public paneltest::ItemPanelTest {
  protected:
    // The base SetUp has to run first, because it provides the `me` and `panel` used after it. The
    // seven null slots mean that nothing is worn until a test fills `bodyItems`.
    void SetUp() override {
        ItemPanelTest::SetUp();
        me->planet = 0;
        me->power = 1;
        me->bodyItems.assign(7, nullptr);
        panel->kind = TabPanel::PANEL_MAIN;
        panel->setPosition(0);
    }
    // The popup's lines as the layout wraps the expected text.
    static std::vector<std::string> linesOf(const std::string& text) {
        // Wrapping the expected text with the same font and width of 170 keeps the tests
        // independent of glyph widths. If the font is not loaded, the text is returned as one
        // unsplit line.
        const auto& font = BitmapFont::tahoma_7_red;
        return font ? font->splitFontArray(text, 170) : std::vector<std::string>{text};
    }
};

}  // namespace

TEST_F(TabPanelItemsTest, InformationTextFollowsTheItem) {
    // Tail shared by the cases whose power requirement is met: an empty line in colour 6, a
    // separator and the description. The "power 2 required" case writes its tail out, because two
    // lines in colour 3 take the place of the empty one.
    const std::string base = "\n|6|1|\n--\n|6|desc";
    struct Case {
        const char* name;
        ItemSpec spec;
        std::string extraInfo;
        std::string text;
        int8_t stars, filled;
    };
    // Some options change the popup without getting a line of their own. Option 72 with 5 only
    // adds " [+5]" to the name, and options 102 and 107 only fill the two star counters and add
    // two line breaks. Each known value of option 41 repeats the name in its own colour, 1 giving
    // |0| and 3 giving |8|, while the unknown 9 leaves the popup without a name. Extra info brings
    // its own separator after a description, but not when the description is empty.
    const std::vector<Case> cases{
        {"race of another planet", {.race = 1}, "", "\n|7|1|" + TextTable::sylvanOnlyText + "|0|1|Sword" + base, 0, 0},
        {"my race", {.race = 0}, "", "|0|1|Sword" + base, 0, 0},
        {"race 3 and above", {.race = 3}, "", "|0|1|Sword" + base, 0, 0},
        {"two name colours", {.options = {{41, 1}, {41, 3}}}, "",
         "|0|1|Sword\n|8|1|Sword\n|1|1|o41 1\n|1|1|o41 3" + base, 0, 0},
        {"unknown name colour only", {.options = {{41, 9}}}, "", "\n|1|1|o41 9" + base, 0, 0},
        {"upgrade level", {.options = {{72, 5}, {3, 20}}}, "", "|0|1|Sword [+5]\n|1|1|o3 20" + base, 0, 0},
        {"stars and slots", {.options = {{102, 9}, {107, 4}}}, "", "|0|1|Sword" + base + "\n\n", 9, 4},
        {"plain options", {.options = {{50, 1}, {50, 0}, {50, 2}}}, "", "|0|1|Sword\n|1|1|plain\n|0|1|plain" + base, 0, 0},
        {"power 1 required", {.strRequire = 1}, "", "|0|1|Sword" + base, 0, 0},
        {"power 2 required", {.strRequire = 2}, "",
         "|0|1|Sword\n|3|1|" + TextTable::powerRequiredText + ": 2\n|3|1|" + TextTable::yourPowerText +
             ": 1\n--\n|6|desc",
         0, 0},
        {"extra info", {}, "x", "|0|1|Sword" + base + "\n--\n|2|x", 0, 0},
        {"extra info without description", {.description = ""}, "x", "|0|1|Sword\n|6|1|\n--\n|6|\n|2|x", 0, 0},
    };
    for (const Case& c : cases) {
        const auto item = makeItem(c.spec);
        item->extraInfo = c.extraInfo;
        panel->infoItem = item;
        // A leftover part is planted so that the empty check at the end of the loop proves that
        // building the popup clears the list.
        panel->infoParts = {1};
        panel->buildItemInfo(item);
        // This has to be an ASSERT, since the lines after it dereference the popup.
        ASSERT_TRUE(panel->infoPopup) << c.name;
        EXPECT_EQ(panel->infoPopup->lines, linesOf(c.text)) << c.name;
        EXPECT_EQ(panel->infoPopup->starCount, c.stars) << c.name;
        EXPECT_EQ(panel->infoPopup->filledStars, c.filled) << c.name;
        EXPECT_EQ(panel->infoIconId, 7) << c.name;
        EXPECT_TRUE(panel->infoParts.empty()) << c.name;
    }
    // Power at the requirement: one grey line.
    me->power = 2;
    panel->buildItemInfo(makeItem({.strRequire = 2}));
    EXPECT_EQ(panel->infoPopup->lines,
              linesOf("|0|1|Sword\n|6|1|" + TextTable::powerRequiredText + ": 2\n--\n|6|desc"));
}

TEST_F(TabPanelItemsTest, FontAndLevelTables) {
    // The numbers are the first field of the popup's "|code|" prefixes. Code -1 stands for the
    // values outside 0 to 8 and gets the same font as code 6.
    const std::vector<std::pair<int32_t, FontPtr>> codes{
        {0, BitmapFont::tahoma_7b_brown}, {1, BitmapFont::tahoma_7b_green}, {2, BitmapFont::tahoma_7b_blue},
        {3, BitmapFont::tahoma_7_red},    {4, BitmapFont::tahoma_7_green},  {5, BitmapFont::tahoma_7_blue},
        {6, BitmapFont::tahoma_7},        {7, BitmapFont::tahoma_7b_red},   {8, BitmapFont::tahoma_7b_yellow},
        {-1, BitmapFont::tahoma_7}};
    for (const auto& [code, font] : codes) EXPECT_EQ(TabPanel::fontForCode(code), font) << code;
    // The second argument of `fontForColor` picks the column: true gives the first font, false the
    // second. Colour 0 has the same white font in both.
    const std::vector<std::tuple<int32_t, FontPtr, FontPtr>> colours{
        {1, BitmapFont::tahoma_7b_green, BitmapFont::number_green},
        {3, BitmapFont::tahoma_7_yellow, BitmapFont::number_orange},
        {4, BitmapFont::tahoma_7b_blue, BitmapFont::tahoma_7_blue1},
        {5, BitmapFont::tahoma_7b_yellow, BitmapFont::number_yellow},
        {6, BitmapFont::tahoma_7b_red, BitmapFont::number_red},
        {7, BitmapFont::tahoma_7b_brown, BitmapFont::tahoma_7b_white},
        {0, BitmapFont::tahoma_7b_white, BitmapFont::tahoma_7b_white}};
    for (const auto& [colour, dark, light] : colours) {
        EXPECT_EQ(TabPanel::fontForColor(colour, true), dark) << colour;
        EXPECT_EQ(TabPanel::fontForColor(colour, false), light) << colour;
    }
    // The groups do not rise with the level: 9 gives 4, 10 gives 1, and 13 gives 2. Values up to 8
    // share group 0 and values from 14 share group 6, so both ends are open.
    const std::vector<std::pair<int32_t, int32_t>> groups{{-3, 0}, {8, 0}, {9, 4},  {10, 1},
                                                          {11, 5}, {12, 3}, {13, 2}, {14, 6}, {99, 6}};
    for (const auto& [value, group] : groups) EXPECT_EQ(TabPanel::levelGroup(value), group) << value;
    // A result of -1 means that the group has no colour, which is why a row at level 5 keeps its
    // normal box. Level 9 goes through group 4 to 0x135D9A, the box colour the row tests expect.
    const std::vector<std::pair<int32_t, int32_t>> boxes{{0, -1}, {1, 0x2A8600}, {2, 0x6C0099}, {3, 0xBF4E02},
                                                         {4, 0x135D9A}, {5, 0xCAA200}, {6, 0xB10000}, {7, -1}};
    for (const auto& [group, colour] : boxes) EXPECT_EQ(TabPanel::levelColour(group), colour) << group;
}

TEST_F(TabPanelItemsTest, ComparisonWithTheFirstWornItemOfTheType) {
    // Two different results mean that there is nothing to compare: -1 for a missing item or one
    // without options, and 0 for type 6 even though it has an option.
    EXPECT_EQ(panel->compareWithEquipped(nullptr), -1);
    EXPECT_EQ(panel->compareWithEquipped(*makeItem({.type = 6, .options = {{3, 5}}})), 0);
    EXPECT_EQ(panel->compareWithEquipped(*makeItem({.type = 0})), -1);
    // No worn item of the type: the option's value, and better.
    panel->isBetterThanEquipped = false;
    EXPECT_EQ(panel->compareWithEquipped(*makeItem({.type = 2, .options = {{3, 12}}})), 12);
    EXPECT_TRUE(panel->isBetterThanEquipped);

    // The four slots show which item is picked for type 0. Slot 1 has another type, slot 2 has the
    // type but no options, and slot 3 is the one used. Slot 4 is not reached: against its 5, a
    // value of 50 would give 45 instead of 30.
    me->bodyItems[1] = makeItem({.type = 1, .options = {{3, 1}}});
    me->bodyItems[2] = makeItem({.type = 0});
    me->bodyItems[3] = makeItem({.type = 0, .options = {{9, 20}}});
    me->bodyItems[4] = makeItem({.type = 0, .options = {{3, 5}}});
    struct Case {
        int32_t param, difference;
        bool better;
    };
    // Only the first option counts, so the 900 behind it has no effect. The worn value is 20
    // although it belongs to option 9, as the option ids are not matched. An equal value gives 0
    // and still counts as better.
    for (const Case& c : {Case{50, 30, true}, Case{20, 0, true}, Case{10, -10, false}}) {
        EXPECT_EQ(panel->compareWithEquipped(*makeItem({.type = 0, .options = {{3, c.param}, {3, 900}}})),
                  c.difference);
        EXPECT_EQ(panel->isBetterThanEquipped, c.better) << c.param;
    }
    // Options kept in thousands become templates 6 and 7 first.
    for (const auto& [id, target] : {std::pair{22, 6}, std::pair{23, 7}}) {
        const auto item = makeItem({.type = 0});
        item->options.push_back(option(id, 3));
        EXPECT_EQ(panel->compareWithEquipped(*item), 2980) << id;
        EXPECT_EQ(item->options[0]->template_, GameScreen::optionTemplates[static_cast<size_t>(target)]);
        EXPECT_EQ(item->options[0]->param, 3000);
    }
    // The item's own comparison stores the result.
    const auto item = makeItem({.type = 0, .options = {{3, 1}}});
    item->compareWithEquipped();
    EXPECT_EQ(item->compare, -19);
}

TEST_F(TabPanelItemsTest, ReceivedCountReplacesTheLastLineOnlyWhileAPopupHasLines) {
    // Three states in turn: with no popup the call must not create one, with an empty popup it
    // must not add a line, and with two lines it overwrites the last and leaves the first alone.
    panel->infoPopup.reset();
    panel->setReceivedCount(2, 5);
    EXPECT_FALSE(panel->infoPopup);
    panel->infoPopup = std::make_shared<NpcTextBubble>();
    panel->setReceivedCount(2, 5);
    EXPECT_TRUE(panel->infoPopup->lines.empty());
    panel->infoPopup->lines = {"a", "b"};
    panel->setReceivedCount(2, 5);
    EXPECT_EQ(panel->infoPopup->lines, (std::vector<std::string>{"a", TextTable::receivedDoneText + " 2/5"}));
}

namespace {

// Item rows painted straight onto the recording surface.
class ItemRowPaintTest : public TabPanelItemsTest {
  protected:
    // Clearing the surface first makes the counts in the tests refer to one painted row. The
    // height passed is the fixed `y` whatever `row` is, so the row number matters only for whether
    // the row is the selected one.
    void paintRow(const Item* item, int32_t row, const TabPanel::ItemRowStyle& style) {
        surface.clear();
        DrawContext g;
        panel->paintItemRow(g, item, row, y, style);
    }
    // Whether a text was drawn in that font's colour.
    bool inFont(const std::string& text, const FontPtr& font) const {
        const auto call = textCall(surface, text);
        return call && font && DrawContext::toRgb(call->color) == DrawContext::toRgb(font->color);
    }
    const int32_t y = 104;
    // The two colours are the row and box fills of an unselected row without a special state. The
    // chest style used further down has the opposite value in each of the four flags.
    const TabPanel::ItemRowStyle bag{0xEFECE7, 0xB49F84, false, false, false, true};
    testsupport::RecordingSurface surface;
};

}  // namespace

TEST_F(ItemRowPaintTest, BackgroundAndBoxColours) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> options;
        int32_t row;
        bool listed;
        int32_t rowColour, box;
    };
    // The box colours have an order of precedence. A level colour replaces the selected box
    // colour, as level 14 in row 0 shows, and being on the assistant's list replaces the level
    // colour, as level 9 on the list shows. The row fill depends on the selection alone.
    const std::vector<Case> cases{
        {"plain", {}, 1, false, 0xEFECE7, 0xB49F84},
        {"selected", {}, 0, false, 0xF9FF4A, 0x919600},
        {"level 5 keeps the box", {{72, 5}}, 1, false, 0xEFECE7, 0xB49F84},
        {"level 9", {{72, 9}}, 1, false, 0xEFECE7, 0x135D9A},
        {"level 14 selected", {{72, 14}}, 0, false, 0xF9FF4A, 0xB10000},
        {"assistant's list", {{72, 9}}, 1, true, 0xEFECE7, 0x890EB7},
        {"assistant's list selected", {}, 0, true, 0xF9FF4A, 0xFF1CFF},
    };
    for (const Case& c : cases) {
        // The list is static, so it is emptied for each case; otherwise a listed item would colour
        // the boxes of later cases.
        AutoAssistant::autoItemList.clear();
        if (c.listed) AutoAssistant::autoItemList.push_back({7, 1});
        const auto item = makeItem({.options = c.options});
        panel->selected = 0;
        paintRow(item.get(), c.row, bag);
        // The row begins at x 2 with a box 34 wide and a gap of 2, so the background starts at 2 +
        // 36 and is 36 narrower than the list.
        EXPECT_TRUE(hasFill(surface, c.rowColour, 2 + 36, y, panel->listW - 36, 23)) << c.name;
        EXPECT_TRUE(hasFill(surface, c.box, 2, y, 34, 23)) << c.name;
    }
    AutoAssistant::autoItemList.clear();
    // The combine kind marks the items placed for combining.
    const auto placed = makeItem({});
    placed->isSelected = true;
    MainCanvas::panel->kind = TabPanel::PANEL_COMBINE;
    paintRow(placed.get(), 1, bag);
    EXPECT_TRUE(hasFill(surface, 0x5C482D, 2, y, 34, 23));
    // Row 0 is still the selected one from the loop, so this paint checks the second colour of a
    // placed item.
    paintRow(placed.get(), 0, bag);
    EXPECT_TRUE(hasFill(surface, 0x6B6F0B, 2, y, 34, 23));
    // An empty slot: background and box, nothing more.
    paintRow(nullptr, 1, bag);
    EXPECT_EQ(surface.calls.size(), 2u);
}

TEST_F(ItemRowPaintTest, NameOptionAndCountLines) {
    // Quantity 3 is above 1 and therefore drawn. The option line stops after the two name colours,
    // so "o3 9" is missing from it.
    auto item = makeItem({.templateId = 12, .options = {{41, 2}, {41, 4}, {3, 9}}, .quantity = 3});
    paintRow(item.get(), 1, bag);
    EXPECT_TRUE(inFont("[12]Sword", BitmapFont::tahoma_7b_red)) << "the last name colour wins";
    EXPECT_TRUE(inFont("o41 2,o41 4", BitmapFont::tahoma_7_blue)) << "the bag shows options 0 and 1";
    const auto count = textCall(surface, "3");
    ASSERT_TRUE(count);
    EXPECT_TRUE(inFont("3", BitmapFont::tahoma_7_yellow));

    item = makeItem({.options = {{3, 9}}, .quantity = 1});
    // The result is set by hand, because painting uses the stored value and does not compare
    // again.
    item->compare = -1;
    paintRow(item.get(), 1, bag);
    EXPECT_TRUE(inFont("[1]Sword", BitmapFont::tahoma_7_green2));
    EXPECT_TRUE(inFont("o3 9", BitmapFont::tahoma_7_red)) << "worse than the worn item";
    // The match is on a whole text, since "[1]Sword" was drawn and contains a 1. A single item
    // gets no count.
    EXPECT_FALSE(textCall(surface, "1"));
    item->template_->type = 5;
    paintRow(item.get(), 1, bag);
    EXPECT_TRUE(inFont("o3 9", BitmapFont::tahoma_7_blue)) << "type 5 never turns red";

    // The chest shows every option but the stars, and the level as the option's text.
    const TabPanel::ItemRowStyle chest{0xE7DFD2, 0x987B55, true, true, true, false};
    item = makeItem({.options = {{102, 3}, {72, 2}, {107, 1}, {4, 6}}});
    paintRow(item.get(), 1, chest);
    EXPECT_TRUE(textCall(surface, "[1]Sword [+o72 2]"));
    // Option 107 is left out here while 102 stays. In the bag, option 102 becomes an empty text
    // but keeps its comma, which is why the last expected text starts with one.
    EXPECT_TRUE(textCall(surface, "o102 3,o72 2,o4 6"));
    paintRow(item.get(), 1, bag);
    EXPECT_TRUE(textCall(surface, "[1]Sword [+2]"));
    EXPECT_TRUE(textCall(surface, ",o72 2"));
}

TEST_F(ItemRowPaintTest, MarksDrawOverTheirBasePictureOnceLoaded) {
    const auto base = Picture::createImage(4, 4);
    // The images are static and shared by all rows. Setting them here makes option 35 count as
    // loaded, so its mark is drawn on the first paint.
    TabPanel::markBaseImage = base;
    TabPanel::markImage35 = Picture::createImage(5, 5);
    const auto item = makeItem({.options = {{35, 1}, {3, 1}}});
    paintRow(item.get(), 1, bag);
    EXPECT_EQ(paneltest::drawsOf(surface, base), 1u);
    EXPECT_EQ(paneltest::drawsOf(surface, TabPanel::markImage35), 1u);
    // A mark not loaded yet is loaded instead of drawn; the base still draws.
    TabPanel::markImage34.reset();
    paintRow(makeItem({.options = {{34, 1}}}).get(), 1, bag);
    EXPECT_EQ(paneltest::drawsOf(surface, base), 1u);
}

TEST_F(ItemRowPaintTest, StarGlowRunsAroundTheBox) {
    struct Case {
        int32_t value;
        size_t points;
        std::array<int32_t, 3> shades;
        int32_t trail;
    };
    // The number of points is the value minus 7: none for 7, one for 8 and seven for 14. The trail
    // length decides whether the third shade is drawn, so 8 with trail 3 fills it and 14 with
    // trail 2 does not.
    for (const Case& c : {Case{7, 0, {0xFFFFFF, 0xE4E4E5, 0xCDCECF}, 1},
                          Case{8, 1, {0xFFFFFF, 0xE4E4E5, 0xCDCECF}, 3},
                          Case{14, 7, {0xFF0000, 0xE50000, 0xCC0000}, 2}}) {
        // The trail is static and survives a paint. Starting from 1 shows that a value of 7 leaves
        // it untouched.
        TabPanel::glowTrail = 1;
        MainCanvas::gameTick = 20;
        paintRow(makeItem({.options = {{102, c.value}}}).get(), 1, bag);
        EXPECT_EQ(fillsOf(surface, c.shades[0]), c.points) << c.value;
        EXPECT_EQ(fillsOf(surface, c.shades[1]), c.points) << c.value;
        EXPECT_EQ(fillsOf(surface, c.shades[2]), c.trail == 3 ? c.points : 0) << c.value;
        EXPECT_EQ(TabPanel::glowTrail, c.trail) << c.value;
    }
    // The single point starts at the top edge, one pixel further per tick.
    MainCanvas::gameTick = 20;
    paintRow(makeItem({.options = {{102, 8}}}).get(), 1, bag);
    EXPECT_TRUE(hasFill(surface, 0xFFFFFF, 2 + 20, y, 2, 2));
    MainCanvas::gameTick = 21;
    paintRow(makeItem({.options = {{102, 8}}}).get(), 1, bag);
    EXPECT_TRUE(hasFill(surface, 0xFFFFFF, 2 + 21, y, 2, 2));
    // The walk: top, right, bottom and left edges of a 34 x 23 box.
    struct Walk {
        int32_t p, x, y;
    };
    // The perimeter is 2 * (34 + 23) = 114, so 114 + 5 lands where 5 does. The corners follow from
    // the point size of 2: position 34 is at x 34 - 2 = 32, and position 57 is at y 23 - 2 = 21.
    // Position -1 gives the same place as 91, the start of the left edge.
    for (const Walk& w : {Walk{0, 0, 0}, Walk{33, 33, 0}, Walk{34, 32, 0}, Walk{56, 32, 22}, Walk{57, 32, 21},
                          Walk{91, 0, 21}, Walk{-1, 0, 21}, Walk{114 + 5, 5, 0}}) {
        EXPECT_EQ(TabPanel::glowOffsetX(w.p, 0, 34, 23, 2), w.x) << w.p;
        EXPECT_EQ(TabPanel::glowOffsetY(w.p, 0, 34, 23, 2), w.y) << w.p;
    }
    // A server value far above the box's perimeter draws no more points than the perimeter has pixels.
    paintRow(makeItem({.options = {{102, 1000000}}}).get(), 1, bag);
    // Without this limit the loop would follow the value sent, here 1000000 - 7 points for one
    // row.
    EXPECT_EQ(fillsOf(surface, 0xFF0000), 114u);
    MainCanvas::gameTick = 0;
}
