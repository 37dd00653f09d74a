/*
 * Paints the combine and trade panels onto a recording surface and checks the texts, coloured
 * fills and picture draws of single frames. The tests set the panel's fields directly, build the
 * rows with its init methods where needed, and then pass a paint call to the fixture's helper.
 * Pictures, panel width and game tick are static, so the fixture puts in its own pictures and
 * restores or resets them all afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/MapItem.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "panel/PanelItems.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

using paneltest::drawsOf;
using paneltest::fillsOf;
using paneltest::hasFill;
using paneltest::hasText;
using paneltest::itemOf;

namespace {

// The first colour fills the rows of a locked trade offer. The second belongs to the panel's
// normal box, so its absence shows that the regular panel wasn't painted.
constexpr int32_t kLocked = 0xD1C9BB, kPanelBox = 0x664400;

class TabPanelCombinePaintTest : public paneltest::ItemPanelTest {
  protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        // TearDown restores these by index, so the order here and there must stay the same.
        saved = {GameScreen::softKeyPicture, GameScreen::softKeyFocusPicture, MapItem::flarePicture};
        GameScreen::softKeyPicture = Picture::createImage(40, 20);
        GameScreen::softKeyFocusPicture = Picture::createImage(41, 20);
        MapItem::flarePicture = Picture::createImage(6, 6);
        // Saved because the wide and narrow test overwrites the static width.
        savedWidth = TabPanel::panelWidth;
    }
    void TearDown() override {
        GameScreen::softKeyPicture = saved[0];
        GameScreen::softKeyFocusPicture = saved[1];
        MapItem::flarePicture = saved[2];
        TabPanel::panelWidth = savedWidth;
        // The draw test moves the tick on, and the flare depends on it, so it goes back to 0 for
        // whatever runs next.
        MainCanvas::gameTick = 0;
        ItemPanelTest::TearDown();
    }
    template <typename Paint>
    void paint(Paint paintWith) {
        // Clearing first makes the fill and draw counts those of one frame; without it they would
        // add up over the cases of a loop.
        surface.clear();
        DrawContext g;
        paintWith(g);
    }
    paneltest::RecordingSurface surface;
    std::vector<PicturePtr> saved;
    int32_t savedWidth = 0;
};

}  // namespace

TEST_F(TabPanelCombinePaintTest, CombineKindOpensWithTheInventoryBesideItOnAWideScreen) {
    for (const bool wide : {true, false}) {
        MainCanvas::panel2.reset();
        // A panel as wide as the screen leaves no room for a second one beside it. It then has two
        // tabs itself, where the wide layout has one tab and a separate inventory panel.
        TabPanel::panelWidth = wide ? savedWidth : MainCanvas::w;
        // Looks like a draw still in progress with input blocked. Opening the combine list must
        // end that state, or the panel would stay locked.
        panel->spinState = 1;
        panel->isInputEnabled = false;
        panel->showCombine();
        EXPECT_EQ(panel->kind, TabPanel::PANEL_COMBINE);
        EXPECT_EQ(panel->tabCount(), wide ? 1 : 2) << wide;
        ASSERT_EQ(MainCanvas::panel2 != nullptr, wide);
        if (wide) {
            EXPECT_EQ(MainCanvas::panel2->kind, TabPanel::PANEL_INVENTORY);
        }
        EXPECT_EQ(panel->spinState, -1);
        EXPECT_TRUE(panel->isInputEnabled);
        EXPECT_EQ(panel->rowCount, 1) << "only the Upgrade row";
    }
}

TEST_F(TabPanelCombinePaintTest, CombineListShowsItsInfoUntilItemsArePlacedThenTheirRowsAndTheButton) {
    panel->showCombine();
    panel->combineInfoLines = {"Place the pieces", "then press"};
    const auto paintUpgrade = [&](DrawContext& g) { panel->paintUpgrade(g); };
    paint(paintUpgrade);
    EXPECT_TRUE(hasText(surface, "Place the pieces") && hasText(surface, "then press"));
    EXPECT_FALSE(hasText(surface, TextTable::upgradeText));

    // Action 6000 places an item. The two items take rows 0 and 1, which moves the button to row
    // 2.
    panel->perform(6000, itemOf(1));
    panel->perform(6000, itemOf(2));
    // The button is pressed while chosen by keys, or on touch screens while it is held.
    const bool wasTouch = MainCanvas::isTouch;
    struct Case {
        bool touch;
        int32_t selected, buttonState;
        bool highlighted, pressed;
    };
    // With keys, selecting row 2 both highlights and presses the button. On a touch screen the
    // selection alone does neither; a button state of 1 presses it, still without the highlight.
    for (const Case& c : {Case{false, 2, -1, true, true}, Case{false, 0, -1, false, false},
                          Case{true, 2, -1, false, false}, Case{true, 2, 1, false, true}}) {
        MainCanvas::isTouch = c.touch;
        panel->selected = c.selected;
        panel->combineButtonState = c.buttonState;
        paint(paintUpgrade);
        EXPECT_FALSE(hasText(surface, "Place the pieces"));
        EXPECT_TRUE(hasText(surface, "[1]Sword") && hasText(surface, "[2]Sword"));
        EXPECT_TRUE(hasText(surface, TextTable::upgradeText));
        // Two item rows of 24 put the button 48 pixels below the top of the list.
        const float buttonY = static_cast<float>(panel->listY + 2 * 24);
        EXPECT_EQ(hasFill(surface, 0xF9FF4A, panel->listX, buttonY, panel->listW, 25), c.highlighted)
            << c.touch << c.selected;
        // One of the two pictures is drawn and never both: the focus picture when pressed, the
        // plain one otherwise.
        EXPECT_EQ(drawsOf(surface, GameScreen::softKeyFocusPicture), c.pressed ? 1u : 0u) << c.touch << c.selected;
        EXPECT_EQ(drawsOf(surface, GameScreen::softKeyPicture), c.pressed ? 0u : 1u) << c.touch << c.selected;
    }
    MainCanvas::isTouch = wasTouch;
}

TEST_F(TabPanelCombinePaintTest, TradeRowsShowTheMoneyAndBothLocks) {
    const auto you = [](const std::string& state) { return TextTable::youText + state; };
    const auto opponent = [](const std::string& state) { return TextTable::opponentText + state; };
    const std::string& locked = TextTable::lockedTransactionText;
    const std::string& notLocked = TextTable::didNotLockText;
    struct Case {
        bool mineLocked, partnerLocked;
        std::vector<std::string> texts;
        size_t lockedFills;
    };
    // The locked fills and the cancel caption follow my lock alone; the partner's lock changes
    // only the partner's line. The done text needs both. The four fills cover two rows, one item
    // and the money.
    const std::vector<Case> cases{
        {false, false, {you(notLocked), TextTable::lockText, opponent(notLocked)}, 0},
        {false, true, {you(notLocked), TextTable::lockText, opponent(locked)}, 0},
        {true, false, {you(locked), TextTable::cancelCaption, opponent(notLocked)}, 4},
        {true, true, {you(locked), TextTable::cancelCaption, TextTable::doneText, opponent(locked)}, 4},
    };
    panel->kind = TabPanel::PANEL_TRADE;
    panel->setPosition(0);
    panel->myTradeItems.clear();
    panel->myTradeItems.add(itemOf(1));
    panel->tradeMoney = 1500;
    panel->initTradeItems(true);
    panel->selected = -1;
    for (const Case& c : cases) {
        panel->isTradeLocked = c.mineLocked;
        panel->isPartnerLocked = c.partnerLocked;
        paint([&](DrawContext& g) { panel->paintTrade(g, true); });
        for (const auto& text : c.texts) EXPECT_TRUE(hasText(surface, text)) << text;
        EXPECT_EQ(hasText(surface, TextTable::doneText), c.mineLocked && c.partnerLocked);
        EXPECT_TRUE(hasText(surface, TextTable::transactionAmountText));
        EXPECT_TRUE(hasText(surface, TextFormat::formatNumber(1500) + " " + TextTable::goldText));
        EXPECT_EQ(fillsOf(surface, kLocked), c.lockedFills) << "the item and money rows of a locked offer";
    }
    // Both locks are still set from the last case, which would otherwise show the cancel caption.
    panel->isTradeEnded = true;
    paint([&](DrawContext& g) { panel->paintTrade(g, true); });
    EXPECT_FALSE(hasText(surface, TextTable::cancelCaption)) << "a finished trade has no lock button";

    // The partner's view shows only the state of the partner's lock.
    for (const bool partnerLocked : {false, true}) {
        panel->isPartnerLocked = partnerLocked;
        // My lock is still on here, so in the second pass both sides are locked, yet neither the
        // done text nor my own state may appear in the partner's view.
        paint([&](DrawContext& g) { panel->paintTrade(g, false); });
        EXPECT_TRUE(hasText(surface, partnerLocked ? TextTable::transactionLockedText
                                                   : TextTable::transactionNotLockedText));
        EXPECT_FALSE(hasText(surface, TextTable::doneText));
        EXPECT_FALSE(hasText(surface, you(locked)));
    }
}

TEST_F(TabPanelCombinePaintTest, WhileADrawRunsOnlyTheMainPanelPaintsAndItPaintsTheDraw) {
    panel->showCombine();
    ASSERT_TRUE(MainCanvas::panel2);
    // Held in its own pointer so that both panels can be painted in the same state of the draw.
    const auto right = MainCanvas::panel2;
    panel->perform(6000, itemOf(1));
    panel->spinCenterX = 120, panel->spinCenterY = 140;
    panel->spinState = 0;
    panel->startSpin(0);
    // Tick 8 is a multiple of four and shows the flare; tick 9 below isn't.
    MainCanvas::gameTick = 8;
    const auto paintPanel = [&](const std::shared_ptr<TabPanel>& p) {
        paint([&](DrawContext& g) { p->paint(g); });
    };
    // The right panel must leave out its box and the flare as well, or it would cover or double
    // the draw that the main panel paints.
    paintPanel(right);
    EXPECT_EQ(fillsOf(surface, kPanelBox), 0u);
    EXPECT_EQ(drawsOf(surface, MapItem::flarePicture), 0u);
    paintPanel(panel);
    EXPECT_EQ(fillsOf(surface, kPanelBox), 0u);
    EXPECT_TRUE(hasFill(surface, 0x000000, 0, 0, MainCanvas::w, MainCanvas::h)) << "the dark overlay";
    EXPECT_EQ(drawsOf(surface, MapItem::flarePicture), 3u);
    MainCanvas::gameTick = 9;
    paintPanel(panel);
    EXPECT_EQ(drawsOf(surface, MapItem::flarePicture), 0u) << "the flare shows on every fourth frame";

    // The value -1 means that no draw is running, so the normal box returns on the next paint.
    panel->spinState = -1;
    paintPanel(panel);
    EXPECT_GT(fillsOf(surface, kPanelBox), 0u);
}

// The combine rows list every further option; the trade rows also show a first star option.
TEST_F(TabPanelCombinePaintTest, CombineAndTradeRowsDrawTheirOwnOptionLines) {
    struct Case {
        int32_t kind;
        std::vector<std::pair<int32_t, int32_t>> options;
        std::string line;
    };
    // In the combine rows a leading option 102 leaves its place empty, so the line starts with a
    // comma, while 107 further on vanishes without a trace: 102, 30, 107, 31 gives ",o30 1,o31 2".
    // The trade row writes the leading 102 out.
    for (const Case& c :
         {Case{TabPanel::PANEL_COMBINE, {{30, 1}, {31, 2}, {32, 3}, {33, 4}}, "o30 1,o31 2,o32 3,o33 4"},
          Case{TabPanel::PANEL_COMBINE, {{102, 5}, {30, 1}, {107, 2}, {31, 2}}, ",o30 1,o31 2"},
          Case{TabPanel::PANEL_TRADE, {{102, 5}, {30, 1}, {31, 2}}, "o102 5,o30 1,o31 2"}}) {
        paneltest::ItemSpec spec;
        spec.options = c.options;
        const auto item = paneltest::makeItem(spec);
        panel->kind = c.kind;
        panel->setPosition(0);
        panel->selected = -1;
        // Each kind has its own item list, init call and painter. The list is emptied first so
        // that the line found belongs to this case's item.
        if (c.kind == TabPanel::PANEL_COMBINE) {
            panel->combineItems.clear();
            panel->combineItems.add(item);
            panel->initCombineItems();
            paint([&](DrawContext& g) { panel->paintUpgrade(g); });
        } else {
            panel->myTradeItems.clear();
            panel->myTradeItems.add(item);
            panel->initTradeItems(true);
            paint([&](DrawContext& g) { panel->paintTrade(g, true); });
        }
        EXPECT_TRUE(hasText(surface, c.line)) << c.kind << " " << c.line;
    }
    panel->combineItems.clear();
    panel->myTradeItems.clear();
}
