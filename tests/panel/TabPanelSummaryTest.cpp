#include <gtest/gtest.h>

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

using testsupport::RecordingSurface;
using paneltest::drawsOf;
using paneltest::hasText;

namespace {

using Kind = RecordingSurface::Kind;
constexpr int32_t kCentred = -1;

// A text's face (drawn after its shadow) where it lands on the screen: the surface gets it relative
// to the clip in force.
struct Placed {
    float x = 0, y = 0;
    int32_t rgb = 0;
};
std::optional<Placed> placedText(const RecordingSurface& surface, const std::string& text) {
    std::optional<Placed> found;
    float originX = 0, originY = 0;
    for (const auto& call : surface.calls) {
        if (call.kind == Kind::BeginClip) originX = call.rect.x, originY = call.rect.y;
        if (call.kind == Kind::EndClip) originX = originY = 0;
        if (call.kind == Kind::Text && call.text == text)
            found = Placed{call.rect.x + originX, call.rect.y + originY, DrawContext::toRgb(call.color)};
    }
    return found;
}

// The clip in force when the picture was drawn.
std::optional<platform::FRect> clipOfDraw(const RecordingSurface& surface, const PicturePtr& picture) {
    std::optional<platform::FRect> clip;
    for (const auto& call : surface.calls) {
        if (call.kind == Kind::BeginClip) clip = call.rect;
        if (call.kind == Kind::EndClip) clip.reset();
        if (picture && call.texture == picture->texture.get()) return clip;
    }
    return std::nullopt;
}

class TabPanelSummaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.warmUp();
        panel = MainCanvas::panel;
        me = Char::getOwnCharacter();
        pet = Char::getOwnDisciple();
        savedHeadIds = Char::headIconIds;
        savedHeadIcons = Char::headIconValues;
        Char::headIconIds = {30, 31, 32};
        Char::headIconValues = {700, 701, 702};
        me->name = "Tavi";
        me->head = 30;
        me->hp = 5, me->maxHp = 9;
        pet->head = 31;
        pet->power = 1234;
        pet->damage = 77;
        pet->hp = 30, pet->maxHp = 40, pet->mp = 10, pet->maxMp = 20;
        pet->critical = 5, pet->defense = 6;
        pet->discipleMode = 1;
        partner = std::make_shared<Char>();
        partner->name = "Rook";
        partner->head = 32;
        SmallImageStore::images.assign(1411, nullptr);
        for (const int32_t id : {700, 701, 702, 703, 526, 561, 1410}) {
            avatars[id] = Picture::createImage(4, 4);
            SmallImageStore::setImage(id, avatars[id]);
        }
        GameScreen::hpLostPicture = Picture::createImage(52, 6);
        GameScreen::hpBarPicture = Picture::createImage(50, 6);
    }
    void TearDown() override {
        MainCanvas::panel2.reset();
        GameScreen::hpLostPicture.reset();
        GameScreen::hpBarPicture.reset();
        Char::headIconIds = savedHeadIds;
        Char::headIconValues = savedHeadIcons;
        // The disciple lives for the whole run.
        pet->head = 0;
        pet->damage = pet->hp = pet->maxHp = pet->mp = pet->maxMp = pet->critical = pet->defense = 0;
        pet->stamina = 0;
        pet->maxStamina = 0;
    }
    std::shared_ptr<TabPanel> open(int32_t kind, int32_t tab, bool right) {
        if (right) MainCanvas::panel2 = std::make_shared<TabPanel>();
        const auto shown = right ? MainCanvas::panel2 : panel;
        shown->kind = kind;
        if (kind == TabPanel::PANEL_DISCIPLE) shown->openDisciple();
        shown->setPosition(right ? 1 : 0);
        shown->currentTab = tab;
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
    Placed expectedPlace(const TabPanel& shown, const FontPtr& font, const std::string& text, int32_t x, int32_t y,
                         int32_t align) {
        surface.clear();
        DrawContext g;
        g.translate(shown.panelX - shown.slideX, shown.panelY);
        font->drawString(g, text, x, y, align);
        return placedText(surface, text).value_or(Placed{});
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
        FontPtr font;
        int32_t avatar;  // small image id, -1 for none
        std::string absent;
    };
    const auto& white = BitmapFont::tahoma_7b_white;
    const auto& yellow = BitmapFont::tahoma_7_yellow;
    const std::string petPower = TextTable::powerText + ": " + TextFormat::formatNumber(1234);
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
        {10, 0, false, TextTable::powerText + ": " + TextFormat::formatNumber(5000), 60, 38, 0, yellow, 702, ""},
        {21, 0, false, petPower, 60, 4, 0, yellow, 701, TextTable::statusText + " :" + TextTable::protectText},
        {21, 0, false, TextTable::attackText + " :77", 60, 27, 0, yellow, 701, ""},
        {21, 1, false, "HP: 30/40", 60, 4, 0, white, 701, petPower},
        {21, 1, false, "MP: 10/20", 60, 16, 0, white, 701, ""},
        {21, 1, false, TextTable::criticalText + ": 5   " + TextTable::armorText + ": 6", 60, 27, 0, yellow, 701, ""},
        {21, 1, false, TextTable::statusText + " :" + TextTable::protectText, 60, 38, 0, yellow, 701, ""},
        {1, 0, false, TextTable::helloText, 60, 14, 0, BitmapFont::tahoma_7_white, 703, "Tavi"},
        {12, 0, false, "Put the stones in", kCentred, 5, 2, BitmapFont::tahoma_7_white, 1410, "Tavi"},
        {3, 0, false, TextTable::zoneText + " 0", 60, 4, 0, white, 561, "Tavi"},
    };
    me->npcFocus = std::make_shared<Npc>();
    me->npcFocus->avatar = 703;
    partner->power = 5000;
    for (const Case& c : cases) {
        const auto shown = open(c.kind, c.tab, c.right);
        if (c.kind == TabPanel::PANEL_SHOP) {
            shown->tabNames = {{"Hats", ""}, {"Shoes", ""}};
            shown->selected = -1;
        }
        shown->combineHintLines = {"Put the stones in"};
        paint(*shown);
        const std::string label = std::to_string(c.kind) + "/" + std::to_string(c.tab) + (c.right ? " right" : "");
        for (const auto& [id, picture] : avatars)
            EXPECT_EQ(drawsOf(surface, picture), id == c.avatar ? 1u : 0u) << label << " avatar " << id;
        if (!c.absent.empty()) {
            EXPECT_FALSE(hasText(surface, c.absent)) << label << ": " << c.absent;
        }
        const auto painted = placedText(surface, c.line);
        ASSERT_TRUE(painted) << label << ": " << c.line;
        const int32_t x = c.x == kCentred ? (shown->panelW - 50) / 2 + 45 : c.x;
        const auto expected = expectedPlace(*shown, c.font, c.line, shown->panelX + x, c.y, c.align);
        EXPECT_EQ(painted->x, expected.x) << label << ": " << c.line;
        EXPECT_EQ(painted->y, expected.y) << label << ": " << c.line;
        EXPECT_EQ(painted->rgb, expected.rgb) << label << ": " << c.line;
        MainCanvas::panel2.reset();
    }
}

TEST_F(TabPanelSummaryTest, ShopShowsMySummaryOnItsLastTabWithoutARightPanel) {
    me->npcFocus = std::make_shared<Npc>();
    me->npcFocus->avatar = 703;
    const auto shown = open(TabPanel::PANEL_SHOP, 1, false);
    shown->tabNames = {{"Hats", ""}, {"Sell", ""}};
    paint(*shown);
    EXPECT_TRUE(hasText(surface, "Tavi"));
    EXPECT_EQ(drawsOf(surface, avatars[700]), 1u);
    EXPECT_EQ(drawsOf(surface, avatars[703]), 0u);
    MainCanvas::panel2 = std::make_shared<TabPanel>();
    paint(*shown);
    EXPECT_FALSE(hasText(surface, "Tavi")) << "beside a right panel the shop keeps its own summary";
    EXPECT_EQ(drawsOf(surface, avatars[703]), 1u);
}

TEST_F(TabPanelSummaryTest, VitalityBarShowsTheShareOfTheFillPicture) {
    struct Case {
        int32_t kind, tab, stamina, maxStamina, width, x, y;
    };
    // The fill picture is 50 wide.
    for (const Case& c : {Case{0, 0, 4, 10, 20, 95, 19}, Case{0, 0, 10, 10, 50, 95, 19}, Case{0, 0, 0, 10, 0, 95, 19},
                          Case{0, 0, 15, 10, 50, 95, 19}, Case{21, 0, 2, 8, 12, 100, 41}}) {
        const auto& who = c.kind == TabPanel::PANEL_DISCIPLE ? pet : me;
        who->stamina = c.stamina;
        who->maxStamina = static_cast<int16_t>(c.maxStamina);
        const auto shown = open(c.kind, c.tab, false);
        paint(*shown);
        const std::string label = std::to_string(c.kind) + ": " + std::to_string(c.stamina) + "/" +
                                  std::to_string(c.maxStamina);
        EXPECT_EQ(drawsOf(surface, GameScreen::hpLostPicture), 1u) << label;
        EXPECT_EQ(drawsOf(surface, GameScreen::hpBarPicture), 1u) << label;
        EXPECT_TRUE(hasText(surface, TextTable::vitalityText)) << label;
        const auto clip = clipOfDraw(surface, GameScreen::hpBarPicture);
        ASSERT_TRUE(clip) << label;
        const auto zoom = static_cast<float>(DrawContext::zoomLevel);
        EXPECT_EQ(clip->w, static_cast<float>(c.width) * zoom) << label;
        EXPECT_EQ(clip->h, 20 * zoom) << label;
        EXPECT_EQ(clip->x, static_cast<float>(shown->panelX * 2 + c.x) * zoom) << label;
        EXPECT_EQ(clip->y, static_cast<float>(c.y) * zoom) << label;
        who->stamina = 0;
        who->maxStamina = 0;
    }
}

TEST_F(TabPanelSummaryTest, NoVitalityBarWithoutAMaximum) {
    for (const int32_t kind : {0, 21}) {
        const auto& who = kind == TabPanel::PANEL_DISCIPLE ? pet : me;
        who->stamina = 5;
        who->maxStamina = 0;
        paint(*open(kind, 0, false));
        EXPECT_EQ(drawsOf(surface, GameScreen::hpLostPicture), 0u) << kind;
        EXPECT_EQ(drawsOf(surface, GameScreen::hpBarPicture), 0u) << kind;
        EXPECT_FALSE(hasText(surface, TextTable::vitalityText)) << kind;
        who->stamina = 0;
    }
}
