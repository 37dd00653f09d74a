#include <algorithm>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"

namespace {

// The remembered scroll of the current tab, within 0..max.
int32_t rememberedScroll(const TabPanel& t) {
    const int32_t tab = t.currentTab;
    const int32_t remembered =
        tab >= 0 && tab < static_cast<int32_t>(t.tabScrollY.size()) ? t.tabScrollY[static_cast<size_t>(tab)] : 0;
    return std::clamp(remembered, 0, std::max(0, t.scrollMaxY));
}

int16_t templateIdOf(const Item& item) { return item.template_ ? item.template_->templateID : int16_t{-1}; }

// After the combine list changed: the list is re-sized on its tab, and the assistant follows the item.
void refreshCombine(const std::shared_ptr<Item>& item) {
    const auto& main = MainCanvas::panel;
    if (main && main->currentTab == 0) main->initCombineItems();
    if (AutoAssistant::isAutoUpgrade) AutoAssistant::upgradeItem = item;
}

}  // namespace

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
    scrollMaxY = std::max(0, count * 24 - listH + 72);
    scrollY = scrollTargetY = rememberedScroll(*this);
}

void TabPanel::placeForCombine(const std::shared_ptr<Item>& item) {
    const auto& main = MainCanvas::panel;
    if (!item || !main) return;
    for (const auto& placed : main->combineItems) {
        if (placed && templateIdOf(*placed) == templateIdOf(*item)) {
            MainCanvas::startOKDialog(TextTable::alreadyHaveItemText);
            return;
        }
    }
    item->isSelected = true;
    main->combineItems.add(item);
    refreshCombine(item);
}

void TabPanel::takeOutOfCombine(const std::shared_ptr<Item>& item) {
    const auto& main = MainCanvas::panel;
    if (!item || !main) return;
    item->isSelected = false;
    main->combineItems.remove(item);
    refreshCombine(nullptr);
}

void TabPanel::offerForTrade(const std::shared_ptr<Item>& item) {
    const auto& main = MainCanvas::panel;
    if (!item || !main) return;
    if (isTradeLocked) {
        MainCanvas::startOKDialog(TextTable::unlockBeforeTradeText);
        return;
    }
    for (const auto& offered : main->myTradeItems) {
        if (offered && offered->index == item->index) {
            MainCanvas::startOKDialog(TextTable::alreadyHaveItemText);
            return;
        }
    }
    if (item->quantity > 1) {
        openTradeQuantityInput();
        return;
    }
    item->isSelected = true;
    auto offered = std::make_shared<Item>();
    offered->template_ = item->template_;
    offered->options = item->options;
    offered->index = item->index;
    main->myTradeItems.add(offered);
    RequestSender::getInstance().sendTrade(2, -1, offered->index, 0);
}

void TabPanel::acceptTrade() {
    isTradeEnded = true;
    MainCanvas::endDialog();
    RequestSender::getInstance().sendTrade(7, -1, 255, -1);
    closeOrBack();
}
