/*
 * Shows the inventory and the chest as pages of rows under a row 0 that holds the page buttons.
 * pageRowCount turns an item count into the row count, the button width and a valid bagPage, and
 * each paint runs it again before drawing. Firing row 0 changes the page from the pointer
 * position. Firing another row looks its item up with the same row-to-item methods the painting
 * uses, then opens a menu of commands that carry an action number and the item.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "actors/Char.h"
#include "actors/Item.h"
#include "app/Command.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"

// The inventory (worn items, then the bag) and the chest, twenty items to a page.

namespace {
constexpr int32_t kPageButton = 0xEFECE7, kCurrentPage = 0xF9FF4A;

const TabPanel::ItemRowStyle kWornRows{0xE7DFD2, 0x987B55, false, false, false, true};
const TabPanel::ItemRowStyle kBagRows{0xEFECE7, 0xB49F84, false, false, false, true};
const TabPanel::ItemRowStyle kChestRows{0xE7DFD2, 0x987B55, true, true, true, false};

int32_t wornCount(const Char& me) { return static_cast<int32_t>(me.bodyItems.size()); }
// Worn and bag items are paged as one run: 8 worn and 30 in the bag count as 38, which makes two
// pages.
int32_t inventoryCount(const Char& me) { return static_cast<int32_t>(me.bodyItems.size() + me.bagItems.size()); }

// An index outside the list gives null instead of a bad read, and a slot may hold null itself, so
// callers test the result.
std::shared_ptr<Item> slotAt(const std::vector<std::shared_ptr<Item>>& items, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
}

// The comparison is strict: a canvas exactly two panels wide does not count as wide.
bool isWideScreen() { return TabPanel::panelWidth * 2 < MainCanvas::w; }

CommandPtr itemCommand(const std::string& caption, const std::shared_ptr<TabPanel>& panel, int32_t action,
                       const std::shared_ptr<Item>& item) {
    return std::make_shared<Command>(caption, panel, action, item);
}

// Stacks, types 29 and 33 and template 380 may join the assistant's item list.
bool isListable(const Item& item) {
    // The template is used without a test, so check item.template_ before calling, as fireBag
    // does.
    const auto& t = *item.template_;
    return t.type == 29 || t.type == 33 || t.templateID == 380 || item.quantity > 1;
}
}  // namespace

// Returns the rows of the current page with the button row included, and updates bagPageCount,
// bagPage and pageTabWidth on the way. With 45 items rest is 5 and last is 2, so page 2 has 6 rows
// and the pages before it have 21.
int32_t TabPanel::pageRowCount(int32_t itemCount) {
    const int32_t rest = itemCount % 20;
    // An exact multiple must not open an empty page: 40 items give last 1, 41 give 2. No items
    // give -1, hence a bagPageCount of 0.
    const int32_t last = rest == 0 ? itemCount / 20 - 1 : itemCount / 20;
    bagPageCount = last + 1;
    // std::clamp needs an upper bound not below the lower one, so the max covers the empty list. A
    // page that has vanished falls back to the last one left.
    bagPage = std::clamp(bagPage, 0, std::max(last, 0));
    const int32_t pages = (itemCount + 19) / 20;
    pageTabWidth = pages > 0 ? listW / pages : 0;
    return rest > 0 && bagPage == last ? rest + 1 : 21;
}

// Null stands for the button row, a missing character or a row past the items. The bag has its own
// index base because its items follow the worn ones.
std::shared_ptr<Item> TabPanel::inventoryItemAt(int32_t row) const {
    const auto me = Char::getOwnCharacter();
    if (!me || row < 1) return nullptr;
    const int32_t worn = wornCount(*me);
    if (isWornRow(row, bagPage, worn)) return slotAt(me->bodyItems, listIndexOf(row, bagPage));
    return slotAt(me->bagItems, bagIndexOf(row, bagPage, worn));
}

std::shared_ptr<Item> TabPanel::chestItemAt(int32_t row) const {
    const auto me = Char::getOwnCharacter();
    if (!me || row < 1) return nullptr;
    return slotAt(me->boxItems, listIndexOf(row, bagPage));
}

void TabPanel::showChest() {
    kind = PANEL_CHEST;
    const bool wide = isWideScreen();
    // The assignment starts the captions afresh at each opening, so the push_back below cannot
    // pile up inventory tabs. A wide screen shows the inventory beside the chest and needs no such
    // tab.
    kindTabNames[PANEL_CHEST] = {TextTable::chestCaption ? *TextTable::chestCaption : std::vector<std::string>{""}};
    if (!wide && TextTable::inventoryCaption) kindTabNames[PANEL_CHEST].push_back(*TextTable::inventoryCaption);
    setPosition(0);
    currentTab == 0 ? initChestList() : initBagList(true);
    if (wide) showInventoryRight();
}

void TabPanel::showEquipmentRight() {
    kind = PANEL_INVENTORY;
    setPosition(1);
    initBagList(true);
    currentTab = 0;
}

void TabPanel::showDiscipleWithBag() {
    WaitInfo::showWait();
    RequestSender::getInstance().requestPetInfo();
    if (isWideScreen()) showInventoryRight();
    const auto& main = MainCanvas::panel;
    if (!main) return;
    if (TextTable::discipleTabCaptions) main->kindTabNames[PANEL_DISCIPLE] = *TextTable::discipleTabCaptions;
    main->openDisciple();
    main->show();
    showGuard = 20;
}

void TabPanel::initChestList() {
    const auto me = Char::getOwnCharacter();
    rowCount = pageRowCount(me ? static_cast<int32_t>(me->boxItems.size()) : 0);
    rowHeight = 24;
    scrollMaxY = rowCount * 24 - listH;
    if (scrollMaxY < 0) scrollMaxY = 9;
    // A tab without a stored position starts at the top, and the clamp pulls in a position
    // remembered from a longer page.
    const int32_t remembered =
        currentTab >= 0 && currentTab < static_cast<int32_t>(tabScrollY.size()) ? tabScrollY[static_cast<size_t>(currentTab)] : 0;
    scrollY = scrollTargetY = std::clamp(remembered, 0, scrollMaxY);
    selected = MainCanvas::isTouch ? -1 : 0;
}

// The count must be that of the list on show, since it limits the page. With listW 170 and 3 pages
// a button is 56 wide, so a press 120 pixels in picks 120 / 56 = page 2.
void TabPanel::selectBagPage(int32_t itemCount, bool resetSelection) {
    const int32_t last = itemCount % 20 == 0 ? itemCount / 20 - 1 : itemCount / 20;
    const int32_t offset = MainCanvas::px - listX;
    // A width of 0 would divide by zero. The min catches pixels right of the last button: at
    // offset 169 the division gives 3, but last is 2.
    bagPage = pageTabWidth == 0 || offset < 0 ? 0 : std::min(last, offset / pageTabWidth);
    // last is -1 if the list is empty now while pageTabWidth still comes from a longer one.
    bagPage = std::max(bagPage, 0);
    if (kind == PANEL_CHEST && currentTab == 0) {
        initChestList();
    } else if (kind == PANEL_SHOP) {
        initShopList();
    } else {
        initBagList(resetSelection);
    }
}

void TabPanel::fireBag() {
    const auto me = Char::getOwnCharacter();
    if (!me) return;
    // Tested before the row, so state 14 blocks page changes as well as item commands.
    if (me->state == 14) {
        MainCanvas::startOKDialog(TextTable::cannotActWhenDyingText);
        return;
    }
    if (selected < 0) return;
    if (selected == 0) {
        selectBagPage(inventoryCount(*me), false);
        return;
    }
    // Cleared first so that a row without an item keeps nothing of the previous one; the menu call
    // at the end then gets an empty list.
    infoItem.reset();
    ObjectList<Command> commands;
    const auto self = shared_from_this();
    const auto& main = MainCanvas::panel;
    const bool besideCombine = main && main->kind == PANEL_COMBINE;
    const bool besideTrade = main && main->kind == PANEL_TRADE;
    const auto item = inventoryItemAt(selected);
    if (item && item->template_) {
        infoItem = item;
        if (!isWornRow(selected, bagPage, wornCount(*me))) {
            if (besideCombine) {
                commands.add(itemCommand(TextTable::useForCombineText, self, 6000, item));
            } else if (besideTrade) {
                commands.add(itemCommand(TextTable::useForTradeText, self, 7000, item));
            } else if (item->isEquipType()) {
                commands.add(itemCommand(TextTable::useCaption, self, 2000, item));
                if (me->hasDisciple) commands.add(itemCommand(TextTable::useForDiscipleText, self, 2005, item));
            } else {
                commands.add(itemCommand(TextTable::useCaption, self, 2001, item));
            }
        } else {
            commands.add(itemCommand(TextTable::getOutText, self, 2002, item));
        }
        // Beside a combine or trade panel a bag item offers just the command for that panel, and a
        // worn item just its removal.
        if (!besideCombine && !besideTrade) {
            if (side == 0) {
                commands.add(itemCommand(TextTable::moveOutText, self, 2003, item));
                if (isListable(*item)) commands.add(itemCommand("Thêm vào ListItem", self, 8009, item));
            } else if (side == 1) {
                commands.add(itemCommand(TextTable::saleText, self, 3002, item));
            }
        }
    }
    openItemMenu(commands);
}

void TabPanel::fireChest() {
    if (selected < 0) return;
    const auto me = Char::getOwnCharacter();
    if (!me) return;
    infoItem.reset();
    ObjectList<Command> commands;
    const auto self = shared_from_this();
    // panel2 lists the inventory even when its currentTab is 0, so the tab number alone does not
    // decide.
    const bool isChestTab = currentTab == 0 && MainCanvas::panel2.get() != this;
    if (selected == 0) {
        isChestTab ? selectBagPage(static_cast<int32_t>(me->boxItems.size()), false)
                   : selectBagPage(inventoryCount(*me), true);
        return;
    }
    const auto item = isChestTab ? chestItemAt(selected) : inventoryItemAt(selected);
    if (item && item->template_) {
        infoItem = item;
        if (isChestTab) {
            commands.add(itemCommand(TextTable::getOutText, self, 1000, item));
            if (isChestUsable) commands.add(itemCommand(TextTable::useCaption, self, 2010, item));
            // Its request names a chest slot, so inventory rows never offer it.
            if (isChestUsable) commands.add(itemCommand(TextTable::moveOutText, self, 2011, item));
        } else if (isWornRow(selected, bagPage, wornCount(*me))) {
            commands.add(itemCommand(TextTable::moveToChestSecondText, self, 1002, item));
        } else {
            commands.add(itemCommand(TextTable::moveToChestText, self, 1001, item));
            commands.add(itemCommand(TextTable::useCaption, self, item->isEquipType() ? 2000 : 2001, item));
        }
    }
    openItemMenu(commands);
}

// The clip is set before the translation, so it stays fixed while the rows move. Rows keep
// unscrolled y values.
void TabPanel::paintPagedRows(DrawContext& g, int32_t itemCount,
                              const std::function<void(int32_t row, int32_t y)>& paintRow) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    // Items may have come or gone since the last setup, so paging is worked out again before
    // bagPage and the button width are used.
    rowCount = pageRowCount(itemCount);
    try {
        for (int32_t i = 0; i < rowCount; ++i) {
            const int32_t y = listY + i * rowHeight;
            // With listY 80 and scrollY 48, row 1 lies at 104 and shows at 56, just on the upper
            // limit, so it is still painted.
            if (y - scrollY < listY - 24 || y - scrollY > listY + listH) continue;
            if (i == 0) {
                paintPageRow(g, itemCount);
            } else if (listIndexOf(i, bagPage) < itemCount) {
                paintRow(i, y);
            }
        }
    } catch (const std::exception&) {
        // A list changed under the paint: the next frame draws it again.
    }
    paintScrollArrows(g);
}

void TabPanel::paintBag(DrawContext& g) {
    const auto me = Char::getOwnCharacter();
    const int32_t worn = me ? wornCount(*me) : 0;
    paintPagedRows(g, me ? inventoryCount(*me) : 0, [&](int32_t row, int32_t y) {
        // The item pointer returned here lives until paintItemRow ends, so the raw pointer must
        // not be kept longer. The row style changes where the worn items stop, even in the middle
        // of a page.
        paintItemRow(g, inventoryItemAt(row).get(), row, y, isWornRow(row, bagPage, worn) ? kWornRows : kBagRows);
    });
}

void TabPanel::paintChest(DrawContext& g) {
    const auto me = Char::getOwnCharacter();
    paintPagedRows(g, me ? static_cast<int32_t>(me->boxItems.size()) : 0,
                   [&](int32_t row, int32_t y) { paintItemRow(g, chestItemAt(row).get(), row, y, kChestRows); });
}

void TabPanel::paintPageRow(DrawContext& g, int32_t itemCount) {
    const int32_t pages = (itemCount + 19) / 20;
    for (int32_t j = 0; j < pages; ++j) {
        const bool isCurrent = j == bagPage;
        // The selected current button sits one pixel higher for 7 of every 10 ticks, which makes
        // it bob.
        const int32_t raise = isCurrent && selected == 0 && MainCanvas::gameTick % 10 < 7 ? 1 : 0;
        const int32_t x = listX + j * pageTabWidth;
        g.setColor(isCurrent ? kCurrentPage : kPageButton);
        g.fillRect(x, listY - raise + 9, pageTabWidth - 1, 14);
        if (BitmapFont::tahoma_7_grey)
            BitmapFont::tahoma_7_grey->drawString(g, std::to_string(j), x + pageTabWidth / 2, listY - raise + 11,
                                                  BitmapFont::ALIGN_CENTER);
    }
}
