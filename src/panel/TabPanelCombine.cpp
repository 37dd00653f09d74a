/*
 * Runs the combine and trade tabs: it builds their rows, reacts to a fired row and moves items in
 * and out of the offers. A fired item row opens a menu whose command carries an id and the item,
 * and perform() turns that id into a call such as takeOutOfCombine. Items are added to and removed
 * from the lists of MainCanvas::panel, which need not be the panel the method runs on, while the
 * trade flags are read from the called panel. The button rows are found by counting from the list
 * size or rowCount, so a list change on the visible tab must be followed by a rebuild of its rows.
 */
#include <algorithm>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"

namespace {

// The remembered scroll of the current tab, within 0..max.
int32_t rememberedScroll(const TabPanel& t) {
    // currentTab may have no stored entry yet, so the index is checked on both sides and a missing
    // one counts as scroll 0.
    const int32_t tab = t.currentTab;
    const int32_t remembered =
        tab >= 0 && tab < static_cast<int32_t>(t.tabScrollY.size()) ? t.tabScrollY[static_cast<size_t>(tab)] : 0;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. With scrollMaxY 44 a remembered 60 becomes 44.
    return std::clamp(remembered, 0, std::max(0, t.scrollMaxY));
}

// An item without a template yields -1, so two such items compare as equal in placeForCombine.
int16_t templateIdOf(const Item& item) { return item.template_ ? item.template_->templateID : int16_t{-1}; }

// After the combine list changed: the list is re-sized on its tab, and the assistant follows the item.
void refreshCombine(const std::shared_ptr<Item>& item) {
    const auto& main = MainCanvas::panel;
    // Rows are rebuilt only while tab 0 is current, because initCombineItems would otherwise
    // overwrite the row count, scroll and selection of the other tab.
    if (main && main->currentTab == 0) main->initCombineItems();
    if (AutoAssistant::isAutoUpgrade) AutoAssistant::upgradeItem = item;
}

// The offered copy of a bag item: its template, options and bag index.
std::shared_ptr<Item> offerOf(const Item& item, int32_t quantity) {
    // A separate object is built so that the offered quantity can differ from the bag item's own.
    // The kept index ties the copy to its bag slot and is what offerForTrade compares.
    auto offered = std::make_shared<Item>();
    offered->template_ = item.template_;
    offered->options = item.options;
    offered->index = item.index;
    offered->quantity = quantity;
    return offered;
}

// A tab caption; an unset entry gives an empty one.
std::vector<std::string> captionOf(const TextList& texts) { return texts ? *texts : std::vector<std::string>{""}; }

}  // namespace

// Opens the item's menu under its row with the item's information.
void TabPanel::openRowMenu(const ObjectList<Command>& commands) {
    // The menu opens at the lower edge of the chosen row, which is why selected must still hold
    // that row. With listY 80, rowHeight 24, selected 2 and scrollY 10 it opens at 80 + 72 - 10 =
    // 142.
    if (MainCanvas::menu) MainCanvas::menu->openAt(commands, panelX, listY + rowHeight * (selected + 1) - scrollY);
    buildItemInfo(infoItem);
}

// Rows 0 to size - 1 are items and the row after them is the combine button, so with three items
// row 3 is the button. An empty list or a selection of -1 does nothing.
void TabPanel::fireUpgrade() {
    if (currentTab == 1) {
        fireBag();
        return;
    }
    if (selected == -1 || combineItems.size() == 0) return;
    if (selected == combineItems.size()) {
        // The button state and selection are reset before the request goes out; the request is
        // built from the list alone and does not depend on them.
        combineButtonState = -1;
        selected = MainCanvas::isTouch ? -1 : 0;
        WaitInfo::showWait();
        RequestSender::OptionalIds indexes;
        // Only the low byte of the bag index is sent, so -1 would go out as 255. A null entry
        // still takes a place in the list, as 0.
        for (const auto& item : combineItems) indexes.emplace_back(item ? item->index & 0xFF : 0);
        RequestSender::getInstance().sendCombine(1, indexes);
        return;
    }
    const auto& main = MainCanvas::panel;
    infoItem = main ? main->combineItems.at(selected) : nullptr;
    if (!infoItem) return;
    const auto self = shared_from_this();
    ObjectList<Command> commands;
    commands.add(std::make_shared<Command>(TextTable::getOutText, self, 6001, infoItem));
    if (AutoAssistant::isAutoUpgrade)
        commands.add(std::make_shared<Command>("Chọn Số Sao Cần Đập", self, 8010, infoItem));
    openRowMenu(commands);
}

// infoItem is set even when the item is null, which drops the earlier one; the menu is then
// skipped.
void TabPanel::showTradeItemMenu(const std::shared_ptr<Item>& item) {
    infoItem = item;
    if (!infoItem) return;
    ObjectList<Command> commands;
    commands.add(std::make_shared<Command>(TextTable::closeCaption, shared_from_this(), 8000, infoItem));
    openRowMenu(commands);
}

void TabPanel::fireTrade() {
    const bool isMain = isMainPanel();
    if (isMain && currentTab == 0) {
        fireBag();
        return;
    }
    // A panel that is not the main one shows just the partner's offer, so its tab number is not
    // consulted.
    if (!isMain || currentTab == 2) {
        showTradeItemMenu(partnerTradeItems.at(selected));
    } else {
        fireMyOffer();
    }
    // Cleared last, because the row choice and the menu position above both read selected.
    if (MainCanvas::isTouch) selected = -1;
}

// The last three rows are fixed: money, lock and accept. With two offered items rowCount is 5, so
// rows 0 and 1 are items, 2 is money, 3 is lock and 4 is accept. This must match the order drawn
// by paintTrade.
void TabPanel::fireMyOffer() {
    const int32_t rows = rowCount;
    if (selected == rows - 3) {
        if (!isTradeLocked) openTradeMoneyInput();
    } else if (selected == rows - 2) {
        // Once the trade has been accepted, a press on this row just clears that flag and sends
        // nothing.
        if (isTradeEnded) {
            isTradeEnded = false;
            return;
        }
        isTradeLocked = !isTradeLocked;
        if (isTradeLocked) {
            RequestSender::getInstance().sendTrade(5, -1, -1, -1);
            return;
        }
        // Unlocking cancels the trade.
        closeOrBack();
        WaitInfo::showWait();
        RequestSender::getInstance().sendTrade(3, -1, -1, -1);
    } else if (selected == rows - 1) {
        // Acceptance needs both sides locked and no earlier acceptance. The dialog's yes command,
        // 7002, leads to acceptTrade.
        if (!isTradeLocked || isTradeEnded || !isPartnerLocked) return;
        const auto self = shared_from_this();
        MainCanvas::startYesNoDialog(TextTable::confirmTradeText,
                                     std::make_shared<Command>(TextTable::yesCaption, self, 7002, nullptr),
                                     std::make_shared<Command>(TextTable::noCaption, self, 4005, nullptr));
    } else if (!isTradeLocked && selected >= 0) {
        const auto& main = MainCanvas::panel;
        showTradeItemMenu(main ? main->myTradeItems.at(selected) : nullptr);
    }
}

// The extra row is the combine button. scrollMaxY has to be set before rememberedScroll, which
// clamps against it: five items in a list 100 high give 6 * 24 - 100 = 44.
void TabPanel::initCombineItems() {
    rowCount = combineItems.size() + 1;
    rowHeight = 24;
    scrollMaxY = rowCount * 24 - listH;
    if (scrollMaxY < 0) scrollMaxY = 9;
    scrollY = scrollTargetY = rememberedScroll(*this);
    selected = MainCanvas::isTouch ? -1 : 0;
}

void TabPanel::initTradeItems(bool mine) {
    const auto count = (mine ? myTradeItems : partnerTradeItems).size();
    rowCount = count + 3;
    rowHeight = 24;
    selected = MainCanvas::isTouch ? -1 : 0;
    // The 72 is the height of the three fixed rows. Five items in a list 150 high give 120 - 150 +
    // 72 = 42, while two items give -30 and so 0.
    scrollMaxY = std::max(0, count * 24 - listH + 72);
    scrollY = scrollTargetY = rememberedScroll(*this);
}

// Rebuilds nothing unless the own offer is the tab on view, as another tab's rows would be
// replaced by the offer's.
void TabPanel::onMyOfferChanged() {
    if (kind == PANEL_TRADE && currentTab == 1) initTradeItems(true);
}

void TabPanel::showInventoryRight() {
    auto right = std::make_shared<TabPanel>();
    MainCanvas::panel2 = right;
    right->kindTabNames[PANEL_INVENTORY] = {{""}};
    right->showEquipmentRight();
    right->show();
}

void TabPanel::showCombine() {
    noteCall("showCombine");
    kind = PANEL_COMBINE;
    // Two panels fit side by side only if twice the panel width is below the canvas width: 176
    // fits a canvas of 400 but not one of 320. Without room the inventory becomes a second tab
    // here.
    const bool wide = panelWidth * 2 < MainCanvas::w;
    kindTabNames[PANEL_COMBINE] = {captionOf(TextTable::combineCaption)};
    if (!wide) kindTabNames[PANEL_COMBINE].push_back(captionOf(TextTable::inventoryCaption));
    setPosition(0);
    if (currentTab == 0) {
        initCombineItems();
    } else {
        initBagList(true);
    }
    if (wide) showInventoryRight();
    spinState = -1;
    isInputEnabled = true;
}

void TabPanel::showTrade(const std::shared_ptr<Char>& partner) {
    kind = PANEL_TRADE;
    const auto inventory = captionOf(TextTable::inventoryCaption);
    const auto give = captionOf(TextTable::giveItemCaption);
    const auto receive = captionOf(TextTable::receiveItemCaption);
    kindTabNames[PANEL_TRADE] = {inventory, give, receive};
    // Both offers, the locks and the money are cleared first, so nothing from an earlier trade
    // carries over.
    myTradeItems.clear();
    partnerTradeItems.clear();
    isTradeEnded = isTradeLocked = isPartnerLocked = false;
    tradeMoney = partnerTradeMoney = 0;
    if (panelWidth * 2 < MainCanvas::w) {
        // With room for two panels, the partner's offer moves to panel2 and the left panel's third
        // tab is dropped. The new panel has item lists of its own, separate from this panel's.
        auto right = std::make_shared<TabPanel>();
        MainCanvas::panel2 = right;
        right->kind = PANEL_TRADE;
        right->kindTabNames[PANEL_TRADE] = {receive};
        right->setPosition(1);
        right->initTradeItems(false);
        kindTabNames[PANEL_TRADE] = {inventory, give};
        right->show();
        right->playerMenuTarget = partner;
    }
    setPosition(0);
    if (currentTab == 0) {
        initBagList(true);
    } else {
        initTradeItems(currentTab == 1);
    }
    playerMenuTarget = partner;
}

void TabPanel::placeForCombine(const std::shared_ptr<Item>& item) {
    const auto& main = MainCanvas::panel;
    if (!item || !main) return;
    // One item per template is allowed, so a second item of the same template is refused even from
    // another bag slot.
    for (const auto& placed : main->combineItems) {
        if (placed && templateIdOf(*placed) == templateIdOf(*item)) {
            MainCanvas::startOKDialog(TextTable::alreadyHaveItemText);
            return;
        }
    }
    // The list holds the passed object itself, not a copy, so takeOutOfCombine can clear this mark
    // on the same item.
    item->isSelected = true;
    main->combineItems.add(item);
    refreshCombine(item);
}

void TabPanel::takeOutOfCombine(const std::shared_ptr<Item>& item) {
    const auto& main = MainCanvas::panel;
    if (!item || !main) return;
    item->isSelected = false;
    main->combineItems.remove(item);
    // Passing null makes the assistant drop its upgrade item while auto upgrade is on.
    refreshCombine(nullptr);
}

void TabPanel::offerForTrade(const std::shared_ptr<Item>& item) {
    const auto& main = MainCanvas::panel;
    if (!item || !main) return;
    if (isTradeLocked) {
        MainCanvas::startOKDialog(TextTable::unlockBeforeTradeText);
        return;
    }
    // Duplicates are judged by bag index, so two items of one template in different slots can both
    // be offered.
    for (const auto& offered : main->myTradeItems) {
        if (offered && offered->index == item->index) {
            MainCanvas::startOKDialog(TextTable::alreadyHaveItemText);
            return;
        }
    }
    // A stack is not added yet: addTradeQuantity finishes the offer from infoItem once a number is
    // entered.
    if (item->quantity > 1) {
        openTradeQuantityInput();
        return;
    }
    item->isSelected = true;
    const auto offered = offerOf(*item, 0);
    main->myTradeItems.add(offered);
    main->onMyOfferChanged();
    RequestSender::getInstance().sendTrade(2, -1, offered->index, 0);
}

void TabPanel::addTradeQuantity(const std::optional<int32_t>& number) {
    // The number must lie within 1 and the stack's size: for a stack of 20, no number, 0 and 21
    // are all refused.
    if (!number || *number <= 0 || !infoItem || *number > infoItem->quantity) {
        MainCanvas::startOKDialog(TextTable::wrongQuantityText);
        return;
    }
    infoItem->isSelected = true;
    const auto offered = offerOf(*infoItem, *number);
    if (const auto& main = MainCanvas::panel) {
        main->myTradeItems.add(offered);
        main->onMyOfferChanged();
    }
    RequestSender::getInstance().sendTrade(2, -1, offered->index, *number);
}

// Called from the yes command of the dialog that fireMyOffer opens, after both locks were checked
// there.
void TabPanel::acceptTrade() {
    isTradeEnded = true;
    MainCanvas::endDialog();
    RequestSender::getInstance().sendTrade(7, -1, 255, -1);
    closeOrBack();
}
