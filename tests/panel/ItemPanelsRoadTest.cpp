#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorState.h"
#include "actors/Char.h"
#include "actors/Item.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "dispatch/ServerTalkRoad.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "support/CharMessages.h"
#include "support/MessageBuilder.h"
#include "world/NpcTextBubble.h"

using testsupport::ItemRecord;
using testsupport::MessageBuilder;

namespace {

// The item kinds as the loopback server's messages open and fill them.
class ItemPanelsRoadTest : public dispatchtest::ServerTalkRoad {
  protected:
    void SetUp() override {
        ServerTalkRoad::SetUp();
        actortest::registerTemplate(1, 0);
        actortest::registerTemplate(2, 6);
        panel = MainCanvas::panel;
        ASSERT_TRUE(panel);
    }
    void TearDown() override { MainCanvas::panel2.reset(); }
    std::shared_ptr<TabPanel> panel;
};

}  // namespace

TEST_F(ItemPanelsRoadTest, ServerMessagesFillAndOpenTheItemKinds) {
    // My character's data: 12 worn slots and 9 bag slots make two pages, the second of two rows.
    testsupport::MyCharacter state;
    state.body.assign(12, ItemRecord{});
    state.body[0] = ItemRecord{1, 1};
    state.bag.assign(9, ItemRecord{});
    state.bag[0] = ItemRecord{2, 4};
    state.box = {ItemRecord{2, 2}};
    over(testsupport::myCharacterMessage(state));
    const auto me = Char::getOwnCharacter();
    ASSERT_EQ(me->bodyItems.size() + me->bagItems.size(), 21u);
    panel->showMain();
    panel->currentTab = 1;
    panel->initBagList(true);
    EXPECT_EQ(panel->bagPageCount, 2);
    EXPECT_EQ(panel->rowCount, 21);
    EXPECT_EQ(panel->inventoryItemAt(13), me->bagItems[0]);
    panel->bagPage = 1;
    panel->initBagList(false);
    EXPECT_EQ(panel->rowCount, 2);

    // The chest message opens the chest kind with its use flag and the inventory on a right panel.
    MessageBuilder chest(-35);
    chest.writeByte(0).writeByte(2);
    testsupport::writeItemRecord(chest, ItemRecord{2, 3});
    testsupport::writeItemRecord(chest, ItemRecord{});
    over(chest);
    over(MessageBuilder(-35).writeByte(1).writeByte(1));
    EXPECT_EQ(panel->kind, TabPanel::PANEL_CHEST);
    EXPECT_TRUE(panel->isChestUsable);
    ASSERT_TRUE(MainCanvas::w > 2 * TabPanel::panelWidth);
    ASSERT_TRUE(MainCanvas::panel2);
    EXPECT_EQ(MainCanvas::panel2->kind, TabPanel::PANEL_INVENTORY);
    EXPECT_EQ(panel->rowCount, 3);

    // The shop message opens the shop with the server's tabs and prices.
    MessageBuilder shop(-44);
    shop.writeByte(0).writeByte(1).writeUTF("Tools").writeByte(1).writeShort(1).writeInt(100).writeInt(7);
    shop.writeByte(0).writeByte(0).writeByte(0);
    over(shop);
    EXPECT_EQ(panel->kind, TabPanel::PANEL_SHOP);
    EXPECT_EQ(panel->shopType, 0);
    ASSERT_EQ(panel->tabCount(), 1);
    EXPECT_EQ(panel->tabNames[0][0], "Tools");
    EXPECT_EQ(panel->rowCount, 1);
    MainCanvas::menu->commands.clear();
    MainCanvas::menu->isShown = false;
    panel->selected = 0;
    panel->fireShop();
    std::vector<int32_t> actions;
    for (const auto& command : MainCanvas::menu->commands) actions.push_back(command->action);
    EXPECT_EQ(actions, (std::vector<int32_t>{3000, 5, 3001, 5}));
    ASSERT_TRUE(panel->infoPopup);

    // A clan donation line puts its counts on the popup's last line, and does nothing without a popup.
    const auto donation = [&] {
        return std::move(MessageBuilder(-51).writeByte(1).writeInt(1).writeInt(9).writeUTF("S").writeByte(2)
                             .writeInt(0).writeByte(2).writeByte(5).writeByte(0));
    };
    over(donation());
    EXPECT_EQ(panel->infoPopup->lines.back(), TextTable::receivedDoneText + " 2/5");
    panel->infoPopup.reset();
    over(donation());
    EXPECT_FALSE(panel->infoPopup);
}
