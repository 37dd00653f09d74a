/*
 * Paints a panel for many combinations of kind, tab and side, and checks the summary at its top:
 * the text lines, the avatar and the vitality bar. The fixture gives three characters different
 * heads and gives each avatar its own picture, so a draw can be traced to its owner. A test opens
 * a panel, paints it into a recording, and compares places and colours with those the font itself
 * produces. My character, the disciple and the picture stores are shared, so the teardown puts
 * back what later tests would notice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"

using paneltest::drawsOf;
using paneltest::hasText;
using testsupport::RecordingSurface;

namespace {

using Kind = RecordingSurface::Kind;
// Marks a row whose x is worked out from the panel's width; the real offsets in the table are
// positive.
constexpr int32_t kCentred = -1;

// Where a text call lands on the screen: the surface gets it relative to the clip in force.
struct Placed {
    float x = 0, y = 0;
    int32_t rgb = 0;
    // Floats are compared exactly. That works because the expected place comes from the same font
    // drawing code as the painted one.
    bool operator==(const Placed&) const = default;
};
// Replays the calls in order and keeps the origin of the current clip. A text recorded at x 5
// inside a clip that starts at x 60 is reported at 65.
std::vector<Placed> placesOf(const RecordingSurface& surface, const std::string& text) {
    std::vector<Placed> found;
    float originX = 0, originY = 0;
    for (const auto& call : surface.calls) {
        if (call.kind == Kind::BeginClip) originX = call.rect.x, originY = call.rect.y;
        // Ending a clip goes back to the screen's origin, so this treats clips as following one
        // another, not as nested.
        if (call.kind == Kind::EndClip) originX = originY = 0;
        if (call.kind == Kind::Text && call.text == text)
            found.push_back(
                Placed{call.rect.x + originX, call.rect.y + originY, DrawContext::toRgb(call.color)});
    }
    return found;
}

// The destination of the picture's draw, clipped.
std::optional<platform::FRect> drawnRect(const RecordingSurface& surface, const PicturePtr& picture) {
    // Gives the first draw only, matched by texture. The result is empty when the picture is null
    // or was never drawn, which is how a test sees that a bar has no fill.
    for (const auto& call : surface.calls)
        if (picture && call.texture == picture->texture.get()) return call.rect;
    return std::nullopt;
}

class TabPanelSummaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come first: the panel and the characters are fetched from the program's shared
        // state right after it.
        host.warmUp();
        panel = MainCanvas::panel;
        me = Char::getOwnCharacter();
        pet = Char::getOwnDisciple();
        savedHeadIds = Char::headIconIds;
        savedHeadIcons = Char::headIconValues;
        // The two lists pair up by position: head 30 uses small image 700, 31 uses 701 and 32 uses
        // 702. These are me, the disciple and the partner.
        Char::headIconIds = {30, 31, 32};
        Char::headIconValues = {700, 701, 702};
        me->name = "Tavi";
        me->head = 30;
        me->hp = 5, me->maxHp = 9;
        pet->head = 31;
        // The disciple's numbers reappear in the expected lines, such as "HP: 30/40", so a change
        // here needs one there too.
        pet->power = 1234;
        pet->damage = 77;
        pet->hp = 30, pet->maxHp = 40, pet->mp = 10, pet->maxMp = 20;
        pet->critical = 5, pet->defense = 6;
        pet->discipleMode = 1;
        partner = std::make_shared<Char>();
        partner->name = "Rook";
        partner->head = 32;
        // Ids are used as indexes, so 1411 slots are needed for the highest one, 1410. Starting
        // from null also drops images left by other tests.
        SmallImageStore::images.assign(1411, nullptr);
        for (const int32_t id : {700, 701, 702, 703, 526, 561, 1410}) {
            avatars[id] = Picture::createImage(4, 4);
            SmallImageStore::setImage(id, avatars[id]);
        }
        // Pictures take device pixels: the fill is 50 wide on the screen at every zoom.
        const int32_t zoom = DrawContext::zoomLevel;
        GameScreen::hpLostPicture = Picture::createImage(52 * zoom, 6 * zoom);
        GameScreen::hpBarPicture = Picture::createImage(50 * zoom, 6 * zoom);
    }
    void TearDown() override {
        MainCanvas::panel2.reset();
        GameScreen::hpLostPicture.reset();
        GameScreen::hpBarPicture.reset();
        // The head lists are static; without this, later tests would look up avatars in the three
        // made-up entries.
        Char::headIconIds = savedHeadIds;
        Char::headIconValues = savedHeadIcons;
        // The disciple lives for the whole run.
        pet->head = 0;
        pet->damage = pet->hp = pet->maxHp = pet->mp = pet->maxMp = pet->critical = pet->defense = 0;
        pet->stamina = 0;
        pet->maxStamina = 0;
    }
    std::shared_ptr<TabPanel> open(int32_t kind, int32_t tab, bool right) {
        // A right panel is a second one held by the canvas. Whether it exists also changes what
        // the left shop panel paints, so callers reset it when done.
        if (right) MainCanvas::panel2 = std::make_shared<TabPanel>();
        const auto shown = right ? MainCanvas::panel2 : panel;
        shown->kind = kind;
        if (kind == TabPanel::PANEL_DISCIPLE) shown->openDisciple();
        shown->setPosition(right ? 1 : 0);
        // Set after openDisciple and setPosition, so the tab asked for holds whatever those calls
        // do to it.
        shown->currentTab = tab;
        // Ends the opening slide at once. Text is drawn at an offset that includes slideX, so a
        // panel still sliding would paint elsewhere.
        shown->slideX = shown->slideTargetX;
        shown->playerMenuTarget = partner;
        return shown;
    }
    void paint(TabPanel& shown) {
        surface.clear();
        DrawContext g;
        shown.paint(g);
    }
    // Where the font puts the text at that panel place; clears the surface.
    Placed expectedPlace(const TabPanel& shown, const FontPtr& font, const std::string& text, int32_t x,
                         int32_t y, int32_t align) {
        // This throws away the recording of the painted panel, so whatever a test wants from that
        // has to be read before calling here.
        surface.clear();
        DrawContext g;
        // The same shift the panel applies to its own drawing, so that x and y can be given in
        // panel terms.
        g.translate(shown.panelX - shown.slideX, shown.panelY);
        font->drawString(g, text, x, y, align);
        const auto places = placesOf(surface, text);
        return places.empty() ? Placed{} : places.back();
    }

    testsupport::HeadlessHost host;
    std::shared_ptr<TabPanel> panel;
    CharPtr me, pet, partner;
    std::map<int32_t, PicturePtr> avatars;
    std::vector<int16_t> savedHeadIds, savedHeadIcons;
    RecordingSurface surface;
};

}  // namespace

TEST_F(TabPanelSummaryTest, EachKindTabAndSidePaintsItsSummaryAndAvatar) {
    struct Case {
        int32_t kind, tab;
        bool right;
        std::string line;
        int32_t x, y, align;  // x from the panel's left edge; kCentred for the centre of the lines
        // The font decides the colour as well as the place, and both are compared.
        FontPtr font;
        int32_t avatar;  // small image id, -1 for none
        std::string absent;
    };
    const auto& white = BitmapFont::tahoma_7b_white;
    const auto& yellow = BitmapFont::tahoma_7_yellow;
    const std::string petPower = TextTable::powerText + ": " + TextFormat::formatNumber(1234);
    // One row per line of text, so a summary with several lines takes several rows. Kind 13 shows
    // how tab and side matter together: on the left, tab 0 asks me to choose an item, while tab 0
    // on the right and tab 2 on the left both show the partner.
    const std::vector<Case> cases{
        {0, 0, false, "Tavi", 60, 4, 0, white, 700, ""},
        {0, 1, false, "HP: 5 / 9", 60, 2, 0, yellow, 700, "Tavi"},
        {2, 1, false, "HP: 5 / 9", 60, 2, 0, yellow, 700, "Tavi"},
        {21, 2, false, "HP: 5 / 9", 60, 2, 0, yellow, 700, "Tavi"},
        {9, 0, false, "Tavi", 60, 4, 0, white, 700, ""},
        {20, 0, false, TextTable::characterText + ": Tavi", 60, 16, 0, yellow, 700, ""},
        {2, 0, false, TextTable::chestText, 60, 4, 0, BitmapFont::tahoma_7_white, 526, "Tavi"},
        {4, 0, false, TextTable::questPlaceText + ": ", 60, 27, 0, BitmapFont::tahoma_7_white, 700, ""},
        {13, 0, false, TextTable::selectItemText, 60, 4, 0, yellow, 700, "Rook"},
        {13, 0, true, "Rook", 60, 4, 0, white, 702, TextTable::selectItemText},
        {13, 2, false, "Rook", 60, 4, 0, white, 702, TextTable::selectItemText},
        {10, 0, false, "Rook", 60, 4, 0, white, 702, "Tavi"},
        // Without level names the partner has no level line, and the rest still paints.
        {10, 0, false, TextTable::powerText + ": " + TextFormat::formatNumber(5000), 60, 38, 0, yellow, 702,
         ""},
        {21, 0, false, petPower, 60, 4, 0, yellow, 701,
         TextTable::statusText + " :" + TextTable::protectText},
        {21, 0, false, TextTable::attackText + " :77", 60, 27, 0, yellow, 701, ""},
        {21, 1, false, "HP: 30/40", 60, 4, 0, white, 701, petPower},
        {21, 1, false, "MP: 10/20", 60, 16, 0, white, 701, ""},
        {21, 1, false, TextTable::criticalText + ": 5   " + TextTable::armorText + ": 6", 60, 27, 0, yellow,
         701, ""},
        {21, 1, false, TextTable::statusText + " :" + TextTable::protectText, 60, 38, 0, yellow, 701, ""},
        {1, 0, false, TextTable::helloText, 60, 14, 0, BitmapFont::tahoma_7_white, 703, "Tavi"},
        {12, 0, false, "Put the stones in", kCentred, 5, 2, BitmapFont::tahoma_7_white, 1410, "Tavi"},
        {3, 0, false, TextTable::zoneText + " 0", 60, 4, 0, white, 561, "Tavi"},
    };
    // Supplies the avatar for the row that expects image 703. The other rows have the same NPC in
    // focus and must not draw it.
    me->npcFocus = std::make_shared<Npc>();
    me->npcFocus->avatar = 703;
    partner->power = 5000;
    for (const Case& c : cases) {
        const auto shown = open(c.kind, c.tab, c.right);
        if (c.kind == TabPanel::PANEL_SHOP) {
            // Two tabs keep tab 0 from being the last one, which would show my own summary instead
            // of the shop's.
            shown->tabNames = {{"Hats", ""}, {"Shoes", ""}};
            shown->selected = -1;
        }
        // Given to every panel, though only the row with the centred text expects to find it.
        shown->combineHintLines = {"Put the stones in"};
        paint(*shown);
        const std::string label =
            std::to_string(c.kind) + "/" + std::to_string(c.tab) + (c.right ? " right" : "");
        // Checks all the avatars, not just the expected one: it must be drawn exactly once and the
        // others not at all.
        for (const auto& [id, picture] : avatars)
            EXPECT_EQ(drawsOf(surface, picture), id == c.avatar ? 1u : 0u) << label << " avatar " << id;
        if (!c.absent.empty()) {
            EXPECT_FALSE(hasText(surface, c.absent)) << label << ": " << c.absent;
        }
        // A tab label or title may show the same text elsewhere.
        const auto painted = placesOf(surface, c.line);
        // For a panel 176 wide this gives (176 - 50) / 2 + 45 = 108, the middle of the space
        // beside the avatar.
        const int32_t x = c.x == kCentred ? (shown->panelW - 50) / 2 + 45 : c.x;
        // The panel's x counts twice, once in the shift made by expectedPlace and once here,
        // because the summary adds it to its own coordinates. This call also clears the surface,
        // so it comes after the other checks.
        const auto expected = expectedPlace(*shown, c.font, c.line, shown->panelX + x, c.y, c.align);
        EXPECT_NE(std::find(painted.begin(), painted.end(), expected), painted.end())
            << label << ": " << c.line << " at " << expected.x << ", " << expected.y;
        // Otherwise the next left panel would be painted as if it had a partner on the right.
        MainCanvas::panel2.reset();
    }
}

TEST_F(TabPanelSummaryTest, ShopShowsMySummaryOnItsLastTabWithoutARightPanel) {
    me->npcFocus = std::make_shared<Npc>();
    me->npcFocus->avatar = 703;
    // Tab 1 of two is the last tab, and no right panel exists yet. Both are needed for my summary
    // to replace the shop's.
    const auto shown = open(TabPanel::PANEL_SHOP, 1, false);
    shown->tabNames = {{"Hats", ""}, {"Sell", ""}};
    paint(*shown);
    EXPECT_TRUE(hasText(surface, "Tavi"));
    EXPECT_EQ(drawsOf(surface, avatars[700]), 1u);
    EXPECT_EQ(drawsOf(surface, avatars[703]), 0u);
    // Only the presence of a second panel changes between the two paints; the shop panel keeps its
    // kind and tab.
    MainCanvas::panel2 = std::make_shared<TabPanel>();
    paint(*shown);
    EXPECT_FALSE(hasText(surface, "Tavi")) << "beside a right panel the shop keeps its own summary";
    EXPECT_EQ(drawsOf(surface, avatars[703]), 1u);
}

TEST_F(TabPanelSummaryTest, VitalityBarShowsTheShareOfTheFillPicture) {
    struct Case {
        // The width is the fill's share of 50, rounded down: 4 of 10 gives 20, and 2 of 8 gives 12
        // from 12.5. Stamina above the maximum, 15 of 10, stays at the full 50.
        int32_t kind, tab, stamina, maxStamina, width, x, y;
    };
    // The fill picture is 50 wide.
    for (const Case& c :
         {Case{0, 0, 4, 10, 20, 95, 19}, Case{0, 0, 10, 10, 50, 95, 19}, Case{0, 0, 0, 10, 0, 95, 19},
          Case{0, 0, 15, 10, 50, 95, 19}, Case{21, 0, 2, 8, 12, 100, 41}}) {
        // The disciple's panel shows the disciple's stamina and the other shows mine, so the
        // values go to the character that will be painted.
        const auto& who = c.kind == TabPanel::PANEL_DISCIPLE ? pet : me;
        who->stamina = c.stamina;
        who->maxStamina = static_cast<int16_t>(c.maxStamina);
        const auto shown = open(c.kind, c.tab, false);
        paint(*shown);
        const std::string label =
            std::to_string(c.kind) + ": " + std::to_string(c.stamina) + "/" + std::to_string(c.maxStamina);
        EXPECT_EQ(drawsOf(surface, GameScreen::hpLostPicture), 1u) << label;
        EXPECT_TRUE(hasText(surface, TextTable::vitalityText)) << label;
        // The clip cuts the fill's draw; an empty share draws nothing of it.
        const auto frame = drawnRect(surface, GameScreen::hpLostPicture);
        const auto fill = drawnRect(surface, GameScreen::hpBarPicture);
        ASSERT_TRUE(frame) << label;
        // Zero stamina still draws the frame and the label, but must not draw the fill.
        ASSERT_EQ(fill.has_value(), c.width > 0) << label;
        const auto zoom = static_cast<float>(DrawContext::zoomLevel);
        // The panel's x is added twice here too, and the result is scaled to device pixels. The y
        // has no panel offset, so the panel is expected to start at the top of the screen.
        EXPECT_EQ(frame->x, static_cast<float>(shown->panelX * 2 + c.x) * zoom) << label;
        EXPECT_EQ(frame->y, static_cast<float>(c.y) * zoom) << label;
        if (!fill) continue;
        EXPECT_EQ(fill->w, static_cast<float>(c.width) * zoom) << label;
        // The fill starts at the frame's own corner and shrinks from the right, so only its width
        // tells the share.
        EXPECT_EQ(fill->x, frame->x) << label;
        EXPECT_EQ(fill->y, frame->y) << label;
    }
}

TEST_F(TabPanelSummaryTest, NoVitalityBarWithoutAMaximum) {
    for (const int32_t kind : {0, 21}) {
        const auto& who = kind == TabPanel::PANEL_DISCIPLE ? pet : me;
        who->stamina = 5;
        // With a maximum of zero there is no share to work out. The frame, fill and label must all
        // be left out, even though stamina is 5.
        who->maxStamina = 0;
        paint(*open(kind, 0, false));
        EXPECT_EQ(drawsOf(surface, GameScreen::hpLostPicture), 0u) << kind;
        EXPECT_EQ(drawsOf(surface, GameScreen::hpBarPicture), 0u) << kind;
        EXPECT_FALSE(hasText(surface, TextTable::vitalityText)) << kind;
        // Both characters outlive the test, so the value is taken back here.
        who->stamina = 0;
    }
}
