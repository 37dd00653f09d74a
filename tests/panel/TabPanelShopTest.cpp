/*
 * Checks the shop and consignment lists of the side panel: which commands a row offers, what a row
 * paints, and how many rows a list has. Tests put items into the character's shop tabs, open the
 * list on the main or the right panel, and then fire a row, paint into a recording surface or
 * resize the list. The tabs, inventory, second panel and pictures are state shared by both panels,
 * so they must be set before a list is opened or resized. Whether a second panel exists matters
 * too: without one, an ordinary shop also sells from the inventory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Item.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/AutoStatScreen.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/Picture.h"
#include "foundation/TextTable.h"
#include "panel/PanelItems.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "world/NpcTextBubble.h"

using paneltest::drawsOf;
using paneltest::hasText;
using paneltest::makeItem;
using paneltest::textCall;

namespace {

using Entries = paneltest::MenuEntries;

// Adds shop helpers to the item panel fixture, which supplies the panel and the character. The
// sizes chosen for worn and bag items feed the row counts expected further down.
class TabPanelShopTest : public paneltest::ItemPanelTest {
  protected:
    // The base set-up comes first because the lines after it already use the character it
    // provides.
    void SetUp() override {
        ItemPanelTest::SetUp();
        me->bodyItems.assign(12, nullptr);
        me->bagItems.assign(20, nullptr);
        wasTouch = MainCanvas::isTouch;
        spinner = MainCanvas::spinnerImage;
    }
    // Pictures, touch mode and tick are static and would leak into later tests. The touch flag and
    // spinner go back to their saved values; the other pictures are dropped.
    void TearDown() override {
        ItemPanelTest::TearDown();
        MainCanvas::isTouch = wasTouch;
        TabPanel::goldImage.reset();
        TabPanel::gemImage.reset();
        TabPanel::lockedGemImage.reset();
        TabPanel::newMarkImage.reset();
        MainCanvas::spinnerImage = spinner;
        MainCanvas::gameTick = 0;
    }
    // A shop of that type with those tabs and that many tab titles.
    void openShop(const std::shared_ptr<TabPanel>& p, int32_t type, std::vector<std::vector<ItemPtr>> tabs,
                  int32_t titles) {
        // The tabs must be stored before showShop, which builds the list from them. The title
        // count is passed separately: one item tab with two titles leaves a last tab that is not
        // backed by shop items.
        me->shopTabs = std::move(tabs);
        p->kindTabNames[TabPanel::PANEL_SHOP] = TabPanel::TabCaptions(static_cast<size_t>(titles), {"t", ""});
        p->showShop(type);
    }
    Entries menuOf(const std::shared_ptr<TabPanel>& p, int32_t row) {
        return ItemPanelTest::menuOf(p, row, &TabPanel::fireShop);
    }
    // Builds the expected caption: the buy text, the shortened price and, if there is a unit, the
    // unit on a third line.
    static std::string buy(int64_t price, const std::string& unit) {
        return TextTable::buyWithText + "\n" + GameMath::formatNumberShort(price) + (unit.empty() ? "" : "\n" + unit);
    }
    // The matching caption for buying several. It ends in "/1", directly after the price when
    // there is no unit.
    static std::string many(int64_t price, const std::string& unit) {
        return "Mua Nhiều\n" + GameMath::formatNumberShort(price) + (unit.empty() ? "" : "\n" + unit) + "/1";
    }
    bool wasTouch = false;
    PicturePtr spinner;
};

}  // namespace

TEST_F(TabPanelShopTest, BuyCommandsFollowThePricesAndTheShopType) {
    using TT = TextTable;
    const std::string gold = TT::goldText, gem = TT::gemText;
    struct Case {
        const char* name;
        int32_t type, goldPrice, gemPrice;
        int64_t potential;
        bool special;
        int32_t specialPrice;
        Entries menu;
    };
    // In an ordinary shop (type 0) a price of 0 means the item is not sold for that currency,
    // while in the market (type 2) -1 means so and 0 is still offered. With both prices 0, a
    // potential price gives "learn", otherwise the item is free. Type 4 offers receiving and
    // clearing whatever the prices, unless the item is a special buy. Then the special price 9
    // replaces the gold price of 100, and a special price of 0 leaves the menu empty.
    const std::vector<Case> cases{
        {"both prices", 0, 100, 7, 0, false, 0,
         {{3000, buy(100, gold)}, {5, many(100, gold), true}, {3001, buy(7, gem)}, {5, many(7, gem), true}}},
        {"gold only", 0, 100, 0, 0, false, 0, {{3000, buy(100, gold)}, {5, many(100, gold), true}}},
        {"market gold 0", 2, 0, -1, 0, false, 0, {{10016, buy(0, gold)}, {5, many(0, gold), true}}},
        {"market gem", 2, -1, 3, 0, false, 0, {{10017, buy(3, gem)}, {5, many(3, gem), true}}},
        {"type 8", 8, 5, 6, 0, false, 0,
         {{30001, buy(5, gold)}, {5, many(5, gold), true}, {30002, buy(6, gem)}, {5, many(6, gem), true}}},
        {"free", 0, 0, 0, 0, false, 0, {{3000, TT::receiveText + "\n" + TT::freeText}}},
        {"learn", 0, 0, 0, 5000, false, 0,
         {{3004, TT::learnWithText + "\n" + GameMath::formatMoney(5000) + " \n" + TT::potentialText}}},
        {"received or cleared", 4, 100, 7, 0, false, 0,
         {{30001, TT::receiveText}, {30002, TT::clearCaption}, {30003, TT::receiveAllText}}},
        {"special price", 4, 100, 0, 0, true, 9, {{3005, buy(9, "")}, {5, many(9, ""), true}}},
        {"special without a price", 0, 100, 0, 0, true, 0, {}},
    };
    for (const Case& c : cases) {
        auto item = makeItem({});
        item->goldPrice = c.goldPrice, item->gemPrice = c.gemPrice, item->potentialPrice = c.potential;
        item->isSpecialBuy = c.special, item->specialPrice = c.specialPrice;
        // The first extra, 3, is expected as the character's head once the row is fired, so
        // choosing an item also shows it worn.
        item->setExtras(3, -1, -1, -1);
        // A second panel keeps this shop out of the narrow layout, where the last tab would sell
        // from the inventory.
        MainCanvas::panel2 = std::make_shared<TabPanel>();
        openShop(panel, c.type, {{item}, {}}, 2);
        EXPECT_EQ(panel->shopType, c.type) << c.name;
        EXPECT_EQ(menuOf(panel, 0), c.menu) << c.name;
        EXPECT_EQ(panel->infoItem, item) << c.name;
        EXPECT_EQ(me->head, 3) << c.name;
        ASSERT_TRUE(panel->infoPopup) << c.name;
    }
    // A row beyond the tab, or a tab the shop does not have, has no item.
    EXPECT_TRUE(menuOf(panel, 5).empty());
    // The last case left a popup open, so this proves that a row without an item closes it.
    EXPECT_FALSE(panel->infoPopup);
    // Tab 7 does not exist among the two tabs: the list must come out empty instead of reading
    // past the end.
    panel->currentTab = 7;
    panel->initShopList();
    EXPECT_EQ(panel->rowCount, 0);
    EXPECT_TRUE(menuOf(panel, 0).empty());
}

TEST_F(TabPanelShopTest, MyConsignedItemsAndTheSellingTab) {
    using TT = TextTable;
    struct Case {
        int8_t status;
        bool gemSale;
        Entries menu;
    };
    // The status picks the commands: 0 offers to consign, 1 to cancel or move to the top, 2 to
    // collect the money, and 3 nothing.
    for (const Case& c : {Case{0, false, {{10012, TT::consignByGoldTwoLineText}}},
                          Case{0, true, {{10013, TT::consignByGemTwoLineText}}},
                          Case{1, false, {{10014, TT::cancelConsignText}, {10018, TT::upTopText}}},
                          Case{2, false, {{10015, TT::getMoneyText}}}, Case{3, false, {}}}) {
        auto item = makeItem({});
        // Option 87 marks the item as sold for gems, which changes both the action (10013 instead
        // of 10012) and the caption.
        if (c.gemSale) item->options.push_back(paneltest::option(87, 1));
        item->consignStatus = c.status;
        // The fifth tab, index 4, holds my own consigned items. The null slot still counts as a
        // row, hence two rows below.
        me->shopTabs = {{}, {}, {}, {}, {item, nullptr}};
        auto right = std::make_shared<TabPanel>();
        MainCanvas::panel2 = right;
        right->showConsign();
        EXPECT_EQ(right->kind, TabPanel::PANEL_CONSIGN);
        EXPECT_EQ(right->shopType, 2);
        EXPECT_EQ(right->rowCount, 2);
        EXPECT_EQ(menuOf(right, 0), c.menu) << int(c.status);
        // An empty slot there does nothing at all.
        const auto popup = right->infoPopup;
        EXPECT_TRUE(menuOf(right, 1).empty());
        // The same popup object must remain, unlike in the ordinary shop, where a row without an
        // item closes it.
        EXPECT_EQ(right->infoPopup, popup);
    }
    // A narrow ordinary shop sells from its last tab: the inventory, paged.
    MainCanvas::panel2.reset();
    me->bagItems[0] = makeItem({});
    openShop(panel, 0, {{makeItem({})}}, 2);
    panel->currentTab = 1;
    panel->initShopList();
    // One header row plus a page of 20 of the 32 slots (12 worn, 20 in the bag) makes 21. Row 0 is
    // the header and rows 1 to 12 are the worn slots, so row 13 is bag slot 0, the item placed
    // above.
    EXPECT_EQ(panel->rowCount, 21);
    EXPECT_EQ(menuOf(panel, 13), (Entries{{3002, TT::saleText}}));
    // Placed by hand so that firing row 14, the empty bag slot 1, can be seen to close it.
    panel->infoPopup = std::make_shared<NpcTextBubble>();
    EXPECT_TRUE(menuOf(panel, 14).empty());
    EXPECT_FALSE(panel->infoPopup);
}

TEST_F(TabPanelShopTest, ShopRowsShowPricesMarksAndTheMarketsHints) {
    // The statics need real pictures, or the draw counts below would have nothing to count.
    TabPanel::goldImage = Picture::createImage(4, 4);
    TabPanel::gemImage = Picture::createImage(5, 5);
    TabPanel::lockedGemImage = Picture::createImage(6, 6);
    TabPanel::newMarkImage = Picture::createImage(7, 7);
    MainCanvas::spinnerImage = Picture::createImage(16, 64);
    testsupport::RecordingSurface surface;
    // Clears the surface before painting, so each check covers a single frame.
    const auto paint = [&](const std::shared_ptr<TabPanel>& p) {
        surface.clear();
        DrawContext g;
        p->paintShop(g);
    };
    // Dereferences the lookup unchecked: the text must already be known to be in the frame, which
    // the ASSERT_TRUE before its use ensures.
    const auto yOf = [&](const std::string& text) { return textCall(surface, text)->rect.y; };

    // Gold above gems, in their fonts; the new mark blinks.
    auto both = makeItem({});
    both->goldPrice = 1200, both->gemPrice = 30, both->isNewMark = true;
    auto gemOnly = makeItem({});
    gemOnly->gemPrice = 40;
    MainCanvas::panel2 = std::make_shared<TabPanel>();
    openShop(panel, 0, {{both, gemOnly}}, 1);
    MainCanvas::gameTick = 6;
    paint(panel);
    const std::string goldText = GameMath::formatMoney(1200), gemText = GameMath::formatMoney(30);
    ASSERT_TRUE(textCall(surface, goldText) && textCall(surface, gemText));
    // y grows downwards, so the smaller value is the upper line.
    EXPECT_LT(yOf(goldText), yOf(gemText));
    EXPECT_EQ(DrawContext::toRgb(textCall(surface, goldText)->color), DrawContext::toRgb(BitmapFont::tahoma_7b_yellow->color));
    EXPECT_EQ(DrawContext::toRgb(textCall(surface, gemText)->color), DrawContext::toRgb(BitmapFont::tahoma_7b_green->color));
    EXPECT_EQ(drawsOf(surface, TabPanel::goldImage), 1u);
    // Both rows have a gem price but just the first has a gold one, which gives two gem pictures
    // and one gold.
    EXPECT_EQ(drawsOf(surface, TabPanel::gemImage), 2u);
    EXPECT_EQ(drawsOf(surface, TabPanel::newMarkImage), 1u);
    MainCanvas::gameTick = 5;
    paint(panel);
    EXPECT_EQ(drawsOf(surface, TabPanel::newMarkImage), 0u);

    // The market on the main panel: the pull hints on touch screens and the empty tab's line.
    MainCanvas::panel2.reset();
    MainCanvas::isTouch = true;
    openShop(panel, 2, {{both}, {}, {}, {}, {}}, 5);
    struct Hint {
        int32_t scroll;
        std::string text;
        size_t spinners;
    };
    // Pulled 20 px past either end, the list shows the hint for that end; at 60 px a spinner takes
    // its place, and at rest neither appears. scrollMaxY is valid here because openShop has
    // already sized the list.
    for (const Hint& h : {Hint{-60, "", 1}, Hint{-20, TextTable::holdDownText, 0}, Hint{0, "", 0},
                          Hint{panel->scrollMaxY + 20, TextTable::holdUpText, 0}, Hint{panel->scrollMaxY + 60, "", 1}}) {
        panel->scrollY = h.scroll;
        paint(panel);
        EXPECT_EQ(drawsOf(surface, MainCanvas::spinnerImage), h.spinners) << h.scroll;
        // Comparing two booleans checks both ways: the hint must be there when expected and absent
        // otherwise.
        EXPECT_EQ(hasText(surface, TextTable::holdDownText), h.text == TextTable::holdDownText) << h.scroll;
        EXPECT_EQ(hasText(surface, TextTable::holdUpText), h.text == TextTable::holdUpText) << h.scroll;
    }
    panel->scrollY = 0;
    paint(panel);
    // The market writes prices in the short format, whereas the ordinary shop above used the full
    // money format.
    EXPECT_TRUE(hasText(surface, GameMath::formatNumberShort(1200)));
    panel->currentTab = 1;
    paint(panel);
    EXPECT_TRUE(hasText(surface, TextTable::noItemsToBuyText));

    // My items sold for gems: red, with the locked-gem picture.
    auto sold = makeItem({});
    // A price of -1 marks the currency that does not apply, so this item counts as a gem sale and
    // the next one as a gold sale.
    sold->consignStatus = 2, sold->goldPrice = -1, sold->gemPrice = 50;
    auto selling = makeItem({});
    selling->consignStatus = 1, selling->goldPrice = 70, selling->gemPrice = -1;
    me->shopTabs[4] = {sold, selling};
    panel->currentTab = 4;
    paint(panel);
    EXPECT_TRUE(hasText(surface, TextTable::soldText));
    EXPECT_TRUE(hasText(surface, TextTable::sellingText));
    const auto gems = textCall(surface, GameMath::formatNumberShort(50));
    ASSERT_TRUE(gems);
    EXPECT_EQ(DrawContext::toRgb(gems->color), DrawContext::toRgb(BitmapFont::tahoma_7b_red->color));
    EXPECT_EQ(drawsOf(surface, TabPanel::lockedGemImage), 1u);
    EXPECT_EQ(drawsOf(surface, TabPanel::goldImage), 1u);
    me->shopTabs[4].clear();
    paint(panel);
    EXPECT_TRUE(hasText(surface, TextTable::noItemsToBuyText));
}

TEST_F(TabPanelShopTest, ListSizingFollowsTheShownKindOnBothPanels) {
    auto right = std::make_shared<TabPanel>();
    MainCanvas::panel2 = right;
    openShop(panel, 2, {{makeItem({})}, {}, {}, {}, {}}, 4);
    right->showConsign();
    // The main panel counts tab 0 and the consignment panel tab 4, although both read the same
    // shop tabs.
    EXPECT_EQ(panel->rowCount, 1);
    EXPECT_EQ(right->rowCount, 0);
    // A new page of the market refills both lists.
    me->shopTabs[0] = {makeItem({}), makeItem({})};
    me->shopTabs[4] = {makeItem({}), makeItem({}), makeItem({})};
    panel->setListSize();
    right->setListSize();
    EXPECT_EQ(panel->rowCount, 2);
    EXPECT_EQ(right->rowCount, 3);
    right->showEquipmentRight();
    me->bagItems.assign(3, nullptr);
    right->setListSize();
    // The same call now sizes the equipment list: one header, 12 worn slots and 3 bag slots make
    // 16.
    EXPECT_EQ(right->rowCount, 16);
}

// A long item name is cut before the price on its line.
TEST_F(TabPanelShopTest, LongNamesEndBeforeThePriceOnTheirLine) {
    using paneltest::placedText;
    TabPanel::goldImage = Picture::createImage(8, 8);
    auto item = makeItem({});
    item->template_->name = "Sword of the seven ancient kings of the eastern sea";
    item->goldPrice = 125000;
    MainCanvas::panel2 = std::make_shared<TabPanel>();
    openShop(panel, 0, {{item}}, 1);
    panel->currentTab = 0;
    paneltest::RecordingSurface surface;
    DrawContext g;
    panel->paintShop(g);
    // The name is looked up in full, with its "[1]" prefix: the text itself is not shortened, just
    // the clip it is drawn in.
    const auto name = placedText(surface, "[1]" + item->template_->name);
    const auto price = placedText(surface, GameMath::formatMoney(125000));
    ASSERT_TRUE(name && price);
    // The price is right-aligned: its box ends where the text ends.
    const auto zoom = static_cast<float>(DrawContext::zoomLevel);
    // The font measures in canvas pixels and the rectangles are in surface pixels, so the width is
    // multiplied by the zoom before it is subtracted.
    const float priceLeft =
        price->rect.x + price->rect.w -
        static_cast<float>(BitmapFont::tahoma_7b_yellow->getWidth(GameMath::formatMoney(125000))) * zoom;
    EXPECT_LE(name->clip.x + name->clip.w, priceLeft) << "the name's clip ends before the price";
    // Guards against passing by clipping the name away completely.
    EXPECT_GT(name->clip.w, 0.f);
    EXPECT_GE(name->clip.y, static_cast<float>(panel->listY) * zoom) << "and stays inside the list";
}
