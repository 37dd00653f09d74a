/*
 * Drives the combine and trade lists of the panel through perform() and the fire methods, then
 * checks the rows, the dialog and the requests that went out. Actions 6000 and 7000 offer an item
 * to a list, and the length of that list decides which row is a button. The menu, the dialog and
 * the assistant's settings are static, so a test sets or clears what it depends on before it acts.
 * A capturing session has to exist before the action whose request it counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/TextField.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "foundation/TextTable.h"
#include "panel/PanelItems.h"
#include "panel/TabPanel.h"
#include "support/CapturingSession.h"

using paneltest::dialogText;
using paneltest::itemOf;
using paneltest::makeItem;

namespace {

using Bytes = std::vector<int8_t>;

class TabPanelCombineTest : public paneltest::ItemPanelTest {
  protected:
    // Reads the shared menu, so entries left by an earlier step are counted too unless the caller
    // clears them first.
    std::vector<int32_t> menuActions() const {
        std::vector<int32_t> actions;
        for (const auto& command : MainCanvas::menu->commands) actions.push_back(command->action);
        return actions;
    }
};

}  // namespace

TEST_F(TabPanelCombineTest, CombineListRefusesASecondOfATemplateAndFollowsTheAssistant) {
    AutoAssistant::isAutoUpgrade = true;
    panel->currentTab = 0;
    auto first = itemOf(1);
    auto again = itemOf(1);
    auto second = itemOf(2);
    panel->perform(6000, first);
    panel->perform(6000, second);
    EXPECT_EQ(AutoAssistant::upgradeItem, second);
    panel->perform(6000, again);
    EXPECT_EQ(dialogText(), TextTable::alreadyHaveItemText);
    EXPECT_FALSE(again->isSelected);
    EXPECT_EQ(panel->combineItems.size(), 2);
    EXPECT_EQ(panel->rowCount, 3) << "the last row is the Upgrade button";

    // Two items and the button made three rows, so taking one item out leaves two. The assistant's
    // item is cleared even though it was the other one, which stays in the list.
    panel->perform(6001, first);
    EXPECT_FALSE(first->isSelected);
    EXPECT_EQ(panel->rowCount, 2);
    EXPECT_FALSE(AutoAssistant::upgradeItem);
}

TEST_F(TabPanelCombineTest, TradeOfferRefusesWhileLockedAndTwiceTheSameIndex) {
    testsupport::CapturingSession sent;
    auto item = makeItem({});
    item->index = 5;
    panel->isTradeLocked = true;
    panel->perform(7000, item);
    EXPECT_EQ(dialogText(), TextTable::unlockBeforeTradeText);
    panel->isTradeLocked = false;
    // Both calls offer index 5. The first sends it and the second only raises the dialog, so one
    // request is found: 2, the index, then a four-byte quantity of 0.
    panel->perform(7000, item);
    panel->perform(7000, item);
    EXPECT_EQ(dialogText(), TextTable::alreadyHaveItemText);
    const auto trades = sent.withCommand(-86);
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].payload, (Bytes{2, 5, 0, 0, 0, 0}));

    // A stack of 3 opens the quantity box first, unlike the single item above, which was sent at
    // once.
    auto stack = itemOf(1, 3);
    panel->perform(7000, stack);
    ASSERT_TRUE(panel->inputBox && panel->inputBox->isShown);
    EXPECT_EQ(panel->inputBox->title, TextTable::enterTradeQuantityText);
    EXPECT_EQ(panel->inputBox->textField->maxLen, 500);

    sent.clear();
    panel->perform(7002, nullptr);
    EXPECT_TRUE(panel->isTradeEnded);
    const auto accepts = sent.withCommand(-86);
    ASSERT_EQ(accepts.size(), 1u);
    EXPECT_EQ(accepts[0].payload, (Bytes{7}));
}

TEST_F(TabPanelCombineTest, UpgradeButtonSendsThePlacedIndexesAndItemRowsOfferTheirMenu) {
    testsupport::CapturingSession sent;
    panel->currentTab = 0;
    panel->selected = 0;
    panel->fireUpgrade();
    EXPECT_TRUE(sent.all().empty()) << "nothing placed";

    auto a = itemOf(1);
    a->index = 4;
    auto b = itemOf(2);
    b->index = 17;
    panel->perform(6000, a);
    panel->perform(6000, b);
    for (const bool autoUpgrade : {false, true}) {
        AutoAssistant::isAutoUpgrade = autoUpgrade;
        // Without this the 6001 of the first pass could still be in the list that the second pass
        // compares.
        MainCanvas::menu->commands.clear();
        MainCanvas::menu->isShown = false;
        panel->selected = 1;
        panel->fireUpgrade();
        EXPECT_EQ(panel->infoItem, b);
        EXPECT_EQ(menuActions(), autoUpgrade ? (std::vector<int32_t>{6001, 8010}) : (std::vector<int32_t>{6001}));
    }
    // Rows 0 and 1 hold the items, so row 2 is the button. The payload is 1, the count 2, then
    // indexes 4 and 17 in the order they were placed.
    panel->selected = 2;
    panel->fireUpgrade();
    const auto combines = sent.withCommand(-81);
    ASSERT_EQ(combines.size(), 1u);
    EXPECT_EQ(combines[0].payload, (Bytes{1, 2, 4, 17}));
    EXPECT_TRUE(WaitInfo::isShown);
    EXPECT_EQ(panel->combineButtonState, -1);
}

TEST_F(TabPanelCombineTest, MyOfferRowsLockUnlockAndAsk) {
    testsupport::CapturingSession sent;
    panel->kind = TabPanel::PANEL_TRADE;
    panel->currentTab = 1;
    panel->isShow = true;
    panel->initTradeItems(true);
    // With no item offered, row 0 is the money, row 1 the lock and row 2 the accept row; the
    // selections below rely on that.
    ASSERT_EQ(panel->rowCount, 3);

    panel->selected = 2;  // the accept row asks only when both offers are locked
    panel->fireTrade();
    EXPECT_FALSE(MainCanvas::messageDialog->left);

    panel->selected = 1;
    panel->fireTrade();
    EXPECT_TRUE(panel->isTradeLocked);
    panel->isPartnerLocked = true;
    panel->selected = 2;
    panel->fireTrade();
    ASSERT_TRUE(MainCanvas::messageDialog->left);
    EXPECT_EQ(dialogText(), TextTable::confirmTradeText);
    EXPECT_EQ(MainCanvas::messageDialog->left->action, 7002);
    EXPECT_EQ(MainCanvas::messageDialog->right->action, 4005);

    panel->selected = 0;
    panel->fireTrade();
    EXPECT_FALSE(panel->inputBox) << "a locked offer takes no money";

    sent.clear();
    panel->showGuard = 0;
    panel->selected = 1;
    panel->fireTrade();
    EXPECT_FALSE(panel->isTradeLocked);
    auto trades = sent.withCommand(-86);
    ASSERT_EQ(trades.size(), 2u) << "the close and the unlock both cancel";
    EXPECT_EQ(trades[0].payload, Bytes{3});
    EXPECT_EQ(trades[1].payload, Bytes{3});

    sent.clear();
    // The same unlock with the guard at 20 sends one cancel, where the guard at 0 gave two.
    panel->isTradeLocked = true;
    panel->showGuard = 20;
    panel->selected = 1;
    ASSERT_EQ(panel->rowCount, 3);
    panel->fireTrade();
    EXPECT_EQ(sent.withCommand(-86).size(), 1u) << "a fresh panel refuses the close";
}
