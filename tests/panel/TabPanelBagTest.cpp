/*
 * Checks the bag and chest lists of the panel: how slots spread over pages and rows, which menu a
 * tap opens in a given context, how rows are coloured, and what confirmations send. The tests fill
 * my character's slot vectors, call the panel's methods directly, and read its fields, the shared
 * menu and dialog, or a recording surface or session. Worn slots come before bag slots in one
 * list, and row 0 holds the page buttons, which fixes the row numbers used in the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Item.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "panel/PanelConfirmArgs.h"
#include "panel/PanelItems.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "support/CapturingSession.h"
#include "support/HeadlessHost.h"
#include "support/PanelRecorder.h"
#include "support/RecordingSurface.h"
#include "world/NpcTextBubble.h"

using paneltest::hasFill;
using paneltest::hasText;
using paneltest::ItemSpec;
using paneltest::makeItem;

namespace {

using Entries = paneltest::MenuEntries;

// Starts with empty slots and no disciple, so that a test places just the items its rows need.
class TabPanelBagTest : public paneltest::ItemPanelTest {
  protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        me->hasDisciple = false;
        // Twelve worn slots put bag slot 0 at list index 12, which is row 13 of page 0. The tests
        // below that tap row 13 rely on this count.
        me->bodyItems.assign(12, nullptr);
        me->bagItems.assign(30, nullptr);
        me->boxItems.assign(30, nullptr);
    }
    // Sets the kind and side without showing the panel, so no slide or guard is involved. The page
    // goes back to 0 because one panel may be reopened many times within a test.
    void open(const std::shared_ptr<TabPanel>& p, int32_t kind, int32_t side = 0) {
        p->kind = kind;
        p->setPosition(side);
        p->bagPage = 0;
    }
    // Hides the base method of the same name and picks the tap handler: the chest's handler also
    // serves the worn and bag rows shown beside or behind the chest.
    Entries menuOf(const std::shared_ptr<TabPanel>& p, int32_t row, bool chest = false) {
        return ItemPanelTest::menuOf(p, row, chest ? &TabPanel::fireChest : &TabPanel::fireBag);
    }
};

}  // namespace

TEST_F(TabPanelBagTest, PagesOfTwentyAndTheirRows) {
    open(panel, TabPanel::PANEL_CHEST);
    struct Case {
        int32_t items, page, pages, rows;
    };
    // A page has the button row plus up to 20 slots: 21 items leave one slot for page 1, hence 1 +
    // 1 = 2 rows, while 40 items fill it to 21. An empty chest has 0 pages yet keeps 21 rows, and
    // its button width must come out as 0 without a division by the page count.
    for (const Case& c : {Case{20, 0, 1, 21}, Case{21, 0, 2, 21}, Case{21, 1, 2, 2}, Case{40, 1, 2, 21},
                          Case{0, 0, 0, 21}}) {
        me->boxItems.assign(static_cast<size_t>(c.items), nullptr);
        panel->bagPage = c.page;
        panel->initChestList();
        EXPECT_EQ(panel->bagPageCount, c.pages) << c.items;
        EXPECT_EQ(panel->bagPage, c.page) << c.items;
        EXPECT_EQ(panel->rowCount, c.rows) << c.items << "/" << c.page;
        EXPECT_EQ(panel->pageTabWidth, c.pages > 0 ? panel->listW / c.pages : 0) << c.items;
    }
    // A page beyond the list falls back to the last one; a short page leaves the scroll limit at 9.
    me->boxItems.assign(21, nullptr);
    panel->bagPage = 5;
    panel->initChestList();
    EXPECT_EQ(panel->bagPage, 1);
    EXPECT_EQ(panel->scrollMaxY, 9);
    // An empty chest offers nothing on its rows.
    me->boxItems.clear();
    panel->initChestList();
    EXPECT_TRUE(menuOf(panel, 3, true).empty());
    EXPECT_FALSE(panel->infoPopup);
}

TEST_F(TabPanelBagTest, RowsMapToWornAndBagSlots) {
    struct Case {
        int32_t row, page, list;
        bool worn;
        int32_t bag;
    };
    // The list index is page * 20 + row - 1, and the bag index is that less the 12 worn slots. Row
    // 1 of page 1 gives 20 and 20 - 12 = 8; row 1 of page 0 gives 0 and -12, where a negative
    // result means a worn slot.
    for (const Case& c : {Case{1, 0, 0, true, -12}, Case{12, 0, 11, true, -1}, Case{13, 0, 12, false, 0},
                          Case{1, 1, 20, false, 8}, Case{20, 1, 39, false, 27}}) {
        EXPECT_EQ(TabPanel::listIndexOf(c.row, c.page), c.list) << c.row << "/" << c.page;
        EXPECT_EQ(TabPanel::isWornRow(c.row, c.page, 12), c.worn) << c.row << "/" << c.page;
        EXPECT_EQ(TabPanel::bagIndexOf(c.row, c.page, 12), c.bag) << c.row << "/" << c.page;
    }
    me->bodyItems[11] = makeItem({.templateId = 11});
    me->bagItems[0] = makeItem({.templateId = 20});
    me->bagItems[8] = makeItem({.templateId = 28});
    open(panel, TabPanel::PANEL_MAIN);
    EXPECT_EQ(panel->inventoryItemAt(12), me->bodyItems[11]);
    EXPECT_EQ(panel->inventoryItemAt(13), me->bagItems[0]);
    panel->bagPage = 1;
    EXPECT_EQ(panel->inventoryItemAt(1), me->bagItems[8]);
    // Row 0 is the button row and has no item, even on a page that holds some.
    EXPECT_EQ(panel->inventoryItemAt(0), nullptr);
}

TEST_F(TabPanelBagTest, PageRowTapPicksThePageUnderThePointer) {
    open(panel, TabPanel::PANEL_MAIN);
    panel->currentTab = 1;
    panel->initBagList(true);
    // 42 slots make three pages of 20, 20 and 2. The call also sets pageTabWidth, which the
    // pointer positions below are built from.
    panel->pageRowCount(42);
    const int32_t width = panel->pageTabWidth;
    ASSERT_GT(width, 0);
    struct Case {
        int32_t px, page;
    };
    // The third point lies exactly on the left edge of the last button and already counts as page
    // 2. The fourth is far to the right of the buttons and is held to the last page.
    for (const Case& c : {Case{0, 0}, Case{panel->listX + width + 1, 1}, Case{panel->listX + 2 * width, 2},
                          Case{panel->listX + 10 * width, 2}}) {
        MainCanvas::px = c.px;
        // Starting from page 1, the results 0 and 2 can come only from the tap.
        panel->bagPage = 1;
        panel->selected = 0;
        panel->fireBag();
        EXPECT_EQ(panel->bagPage, c.page) << c.px;
        // Page 2 has the button row and the 2 slots left over from 42.
        EXPECT_EQ(panel->rowCount, c.page == 2 ? 3 : 21) << c.px;
    }
    MainCanvas::px = 0;
}

TEST_F(TabPanelBagTest, InventoryMenusFollowTheContext) {
    const std::string list = "Thêm vào ListItem";
    using TT = TextTable;
    // A mainKind of -1 taps the main panel itself. Another value gives the main panel that kind
    // and taps an inventory panel placed beside it.
    struct Case {
        const char* name;
        ItemSpec spec;
        bool worn, disciple;
        int32_t side, mainKind;
        Entries menu;
    };
    // The use caption goes with action 2000 for type 0 and with 2001 for the other types here.
    // Entry 8009 comes with a quantity of 2, types 29 and 33 and template 380, but the same stack
    // on the right panel gets the sale entry instead. Beside combine or trade, a bag item has one
    // entry for that purpose, even when a disciple is present.
    const std::vector<Case> cases{
        {"wearable", {.type = 0}, false, false, 0, -1, {{2000, TT::useCaption}, {2003, TT::moveOutText}}},
        {"wearable with a disciple", {.type = 0}, false, true, 0, -1,
         {{2000, TT::useCaption}, {2005, TT::useForDiscipleText}, {2003, TT::moveOutText}}},
        {"stack", {.type = 6, .quantity = 2}, false, false, 0, -1,
         {{2001, TT::useCaption}, {2003, TT::moveOutText}, {8009, list}}},
        {"type 29", {.type = 29}, false, false, 0, -1, {{2001, TT::useCaption}, {2003, TT::moveOutText}, {8009, list}}},
        {"type 33", {.type = 33}, false, false, 0, -1, {{2001, TT::useCaption}, {2003, TT::moveOutText}, {8009, list}}},
        {"template 380", {.templateId = 380, .type = 7}, false, false, 0, -1,
         {{2001, TT::useCaption}, {2003, TT::moveOutText}, {8009, list}}},
        {"right panel", {.type = 6, .quantity = 2}, false, false, 1, -1, {{2001, TT::useCaption}, {3002, TT::saleText}}},
        {"disciple's side", {.type = 0}, false, false, 2, -1, {{2000, TT::useCaption}}},
        {"worn", {.type = 0}, true, false, 0, -1, {{2002, TT::getOutText}, {2003, TT::moveOutText}}},
        {"beside combine", {.type = 0}, false, true, 1, TabPanel::PANEL_COMBINE, {{6000, TT::useForCombineText}}},
        {"worn beside combine", {.type = 0}, true, false, 1, TabPanel::PANEL_COMBINE, {{2002, TT::getOutText}}},
        {"beside trade", {.type = 6, .quantity = 3}, false, false, 1, TabPanel::PANEL_TRADE, {{7000, TT::useForTradeText}}},
    };
    for (const Case& c : cases) {
        me->hasDisciple = c.disciple;
        // One of the two slots is filled and the other emptied, so nothing from the case before
        // remains in them.
        me->bodyItems[0] = c.worn ? makeItem(c.spec) : nullptr;
        me->bagItems[0] = c.worn ? nullptr : makeItem(c.spec);
        std::shared_ptr<TabPanel> p = panel;
        if (c.mainKind != -1) {
            open(panel, c.mainKind);
            // The new panel becomes both the second panel and the one tapped, so menuOf expects
            // it, not the main panel, as the commands' listener.
            MainCanvas::panel2 = p = std::make_shared<TabPanel>();
        }
        open(p, c.mainKind != -1 ? TabPanel::PANEL_INVENTORY : TabPanel::PANEL_MAIN, c.side);
        // Row 1 is worn slot 0 and row 13 is bag slot 0.
        EXPECT_EQ(menuOf(p, c.worn ? 1 : 13), c.menu) << c.name;
        EXPECT_TRUE(MainCanvas::menu->isShown) << c.name;
        EXPECT_EQ(p->infoItem, c.worn ? me->bodyItems[0] : me->bagItems[0]) << c.name;
        ASSERT_TRUE(p->infoPopup) << c.name;
        EXPECT_FALSE(p->infoPopup->lines.empty()) << c.name;
        // The next case may tap the main panel alone, so the second panel must not outlast this
        // one.
        MainCanvas::panel2.reset();
    }
}

TEST_F(TabPanelBagTest, TapOnAnEmptySlotOrWhileDyingOpensNoMenu) {
    open(panel, TabPanel::PANEL_MAIN);
    // A popup left from an earlier tap must go when an empty slot is tapped.
    panel->infoPopup = std::make_shared<NpcTextBubble>();
    EXPECT_TRUE(menuOf(panel, 13).empty());
    EXPECT_FALSE(panel->infoPopup);
    EXPECT_FALSE(MainCanvas::menu->isShown);

    me->bagItems[0] = makeItem({});
    me->state = 14;
    // Cleared first, so that finding the message dialog afterwards shows that this tap opened it.
    MainCanvas::currentDialog.reset();
    EXPECT_TRUE(menuOf(panel, 13).empty());
    EXPECT_EQ(MainCanvas::currentDialog, MainCanvas::messageDialog);
    // The slot does hold an item, yet the refused tap leaves none selected on the panel.
    EXPECT_FALSE(panel->infoItem);
}

TEST_F(TabPanelBagTest, TappedItemIsPreviewedOnMyCharacter) {
    const auto item = makeItem({});
    // The values 5 and 7 replace the head and leg, while -1 in the body's place leaves the
    // character's own 2.
    item->setExtras(5, -1, 7, -1);
    me->bagItems[0] = item;
    me->head = 1, me->body = 2, me->leg = 3;
    open(panel, TabPanel::PANEL_MAIN);
    menuOf(panel, 13);
    EXPECT_EQ(me->head, 5);
    EXPECT_EQ(me->body, 2);
    EXPECT_EQ(me->leg, 7);
}

TEST_F(TabPanelBagTest, ChestMenusFollowTheTabAndTheChestsUse) {
    using TT = TextTable;
    me->boxItems[0] = makeItem({.type = 0});
    me->bodyItems[0] = makeItem({.type = 0});
    me->bagItems[0] = makeItem({.type = 0});
    me->bagItems[1] = makeItem({.type = 6});
    struct Case {
        const char* name;
        int32_t tab, row;
        bool usable;
        Entries menu;
    };
    // Tab 0 lists the chest, so row 1 is chest slot 0. Tab 1 lists worn and bag slots: row 1 is
    // worn slot 0, row 13 is bag slot 0, and row 14 is bag slot 1, whose type 6 brings action 2001
    // instead of 2000.
    const std::vector<Case> cases{
        {"chest row", 0, 1, false, {{1000, TT::getOutText}}},
        {"usable chest row", 0, 1, true, {{1000, TT::getOutText}, {2010, TT::useCaption}, {2011, TT::moveOutText}}},
        {"worn row", 1, 1, false, {{1002, TT::moveToChestSecondText}}},
        {"wearable bag row", 1, 13, false, {{1001, TT::moveToChestText}, {2000, TT::useCaption}}},
        // Move out names a chest slot: a usable chest offers it on its own rows only.
        {"bag row", 1, 14, true, {{1001, TT::moveToChestText}, {2001, TT::useCaption}}},
        {"usable chest's worn row", 1, 1, true, {{1002, TT::moveToChestSecondText}}},
    };
    for (const Case& c : cases) {
        open(panel, TabPanel::PANEL_CHEST);
        panel->currentTab = c.tab;
        panel->isChestUsable = c.usable;
        EXPECT_EQ(menuOf(panel, c.row, true), c.menu) << c.name;
    }
    // The inventory on the right panel beside the chest: the bag's moves, and no take-out of its own.
    open(panel, TabPanel::PANEL_CHEST);
    // Set on the main panel to show that a usable chest adds nothing to the menu of a bag row on
    // the right.
    panel->isChestUsable = true;
    auto right = std::make_shared<TabPanel>();
    MainCanvas::panel2 = right;
    open(right, TabPanel::PANEL_INVENTORY, 1);
    EXPECT_EQ(menuOf(right, 13, true), (Entries{{1001, TT::moveToChestText}, {2000, TT::useCaption}}));
}

TEST_F(TabPanelBagTest, ChestOpensWithTheInventoryBesideItOrAsATab) {
    panel->showChest();
    ASSERT_TRUE(MainCanvas::panel2);
    EXPECT_EQ(panel->kind, TabPanel::PANEL_CHEST);
    EXPECT_EQ(panel->tabCount(), 1);
    // This refers to the static pointer itself, so it is empty once panel2 is reset below and must
    // not be used after that.
    const auto& right = MainCanvas::panel2;
    EXPECT_EQ(right->kind, TabPanel::PANEL_INVENTORY);
    EXPECT_EQ(right->side, 1);
    EXPECT_EQ(right->currentTab, 0);
    EXPECT_TRUE(right->isShow);
    EXPECT_TRUE(right->hasTitle());

    MainCanvas::panel2.reset();
    const int32_t width = MainCanvas::w;
    // At a width of 320 no second panel opens, and the inventory becomes the chest's second tab.
    MainCanvas::w = 320;
    panel->showChest();
    EXPECT_FALSE(MainCanvas::panel2);
    EXPECT_EQ(panel->tabCount(), 2);
    // The 30 chest slots fill the first page: 20 rows and the button row.
    EXPECT_EQ(panel->rowCount, 21);
    MainCanvas::w = width;
}

TEST_F(TabPanelBagTest, BagRowsPaintWornAndBagColoursUnderThePageButtons) {
    // One worn and 45 bag slots make 46, which is three pages; the button width of listW / 3
    // follows from that.
    me->bodyItems.assign(1, makeItem({}));
    me->bagItems.assign(45, nullptr);
    open(panel, TabPanel::PANEL_MAIN);
    panel->currentTab = 1;
    panel->initBagList(true);
    panel->selected = 3;
    panel->bagPage = 1;
    testsupport::RecordingSurface surface;
    DrawContext g;
    panel->paintBag(g);
    const int32_t width = panel->listW / 3;
    EXPECT_EQ(panel->pageTabWidth, width);
    const int32_t x = panel->listX, y = panel->listY;
    // Fills are one pixel narrower than the button, which leaves a gap between neighbours. The
    // button of the current page, the second here, has its own colour.
    EXPECT_TRUE(hasFill(surface, 0xEFECE7, x, y + 9, width - 1, 14));
    EXPECT_TRUE(hasFill(surface, 0xF9FF4A, x + width, y + 9, width - 1, 14));
    EXPECT_TRUE(hasText(surface, "2"));
    // Page 1 holds bag slots only.
    EXPECT_TRUE(hasFill(surface, 0xB49F84, x, y + 24, 34, 23));
    // Rows are 24 high, so the selected row 3 starts at 3 * 24 = 72 and has a different colour
    // from row 1 at 24.
    EXPECT_TRUE(hasFill(surface, 0x919600, x, y + 72, 34, 23));

    // hasFill searches the calls recorded so far, so fills of page 1 would otherwise satisfy the
    // checks for page 0.
    surface.clear();
    panel->bagPage = 0;
    DrawContext again;
    panel->paintBag(again);
    // With a single worn slot, row 1 at 24 is worn and row 2 at 48 is already bag slot 0.
    EXPECT_TRUE(hasFill(surface, 0x987B55, x, y + 24, 34, 23)) << "the worn row";
    EXPECT_TRUE(hasFill(surface, 0xB49F84, x, y + 48, 34, 23)) << "the first bag row";
}

TEST_F(TabPanelBagTest, ConfirmationsCarryTheirValuesOnYesAndCloseOnNo) {
    testsupport::CapturingSession sent;
    struct Case {
        bool sale;
        int32_t action;
        PanelConfirmArgs args;
    };
    // A sale puts its 300 in second and leaves third at 0. The item action fills both, with 1 and
    // 9.
    for (const Case& c : {Case{true, 3003, {5, 300, 0}}, Case{false, 2004, {4, 1, 9}}}) {
        // The dialog is shared between the cases, so the old Yes command is dropped before the
        // next one is checked.
        MainCanvas::messageDialog->left.reset();
        if (c.sale) {
            panel->confirmSale(5, "Sell?", 300);
        } else {
            panel->confirmItemAction(4, "Use?", 1, 9);
        }
        const auto& dialog = *MainCanvas::messageDialog;
        ASSERT_TRUE(dialog.left && dialog.right);
        EXPECT_EQ(dialog.left->action, c.action);
        EXPECT_EQ(dialog.left->actionListener, panel);
        const auto args = std::static_pointer_cast<PanelConfirmArgs>(dialog.left->p);
        ASSERT_TRUE(args);
        EXPECT_EQ(args->kind, c.args.kind);
        EXPECT_EQ(args->second, c.args.second);
        EXPECT_EQ(args->third, c.args.third);
        EXPECT_EQ(dialog.right->action, 4005);
        EXPECT_FALSE(dialog.right->p);
    }
    // Yes of the use sends the use request: type 2 for a non-zero kind, then where and index.
    MainCanvas::messageDialog->left->perform();
    // The use case ran last, so its command is the one that was just performed.
    const auto uses = sent.withCommand(-43);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].payload, (std::vector<int8_t>{2, 1, 9}));
}

TEST_F(TabPanelBagTest, DiscipleWithBagAsksForTheDiscipleAndOpensItsKindBesideTheInventory) {
    testsupport::CapturingSession sent;
    // Has to exist before the panel opens, since it must note the calls made on the way.
    testsupport::PanelRecorder recorder;
    panel->showDiscipleWithBag();
    const auto asked = sent.withCommand(-107);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].payload.empty());
    ASSERT_TRUE(MainCanvas::panel2);
    EXPECT_EQ(MainCanvas::panel2->kind, TabPanel::PANEL_INVENTORY);
    EXPECT_EQ(panel->kind, TabPanel::PANEL_DISCIPLE);
    EXPECT_TRUE(panel->isShow);
    EXPECT_EQ(panel->showGuard, 20);
    const auto calls = recorder.on(panel.get());
    // The panel may make other calls too; this one has to be among them, in whatever position.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "openDisciple"), calls.end());
}
