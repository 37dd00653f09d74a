#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "actors/ClanMember.h"
#include "app/MessageDialog.h"
#include "app/TextField.h"
#include "app/TextPopup.h"
#include "dispatch/ServerTalkRoad.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "platform/Thread.h"
#include "support/MapRoad.h"

using namespace testsupport;

namespace {

// My character stands on the road's map; the server's menus and dialogs arrive over the loopback server.
class ServerTalkLoopbackTest : public dispatchtest::ServerTalkRoad {
  protected:

    // Sends the message and runs the client until ready holds; whether it did within thirty seconds.
    bool deliver(const MessageBuilder& message, const std::function<bool()>& ready) {
        client.send(message);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!ready() && std::chrono::steady_clock::now() < deadline) {
            client.host().tick();
            client.host().repaint();
            platform::Thread::sleepMillis(1);
        }
        return ready();
    }

    // Chooses the row of the open command menu and returns what the client sends for it.
    std::vector<uint8_t> choose(int32_t row, int8_t answer) {
        MainCanvas::menu->selected = row;
        MainCanvas::menu->commands.at(row)->perform();
        const auto frame = client.awaitFrame(answer);
        return frame ? frame->payload : std::vector<uint8_t>{};
    }

    size_t menuRows() const { return static_cast<size_t>(MainCanvas::menu->commands.size()); }
};

}  // namespace

TEST_F(ServerTalkLoopbackTest, MenusAndTheInputDialogAnswerTheServer) {
    MessageBuilder tree(-34);
    tree.writeByte(1).writeUTF("Harvest").writeUTF("Upgrade").writeUTF("Close");
    ASSERT_TRUE(deliver(tree, [&] { return menuRows() == 3; }));
    EXPECT_EQ(choose(1, 22), (std::vector<uint8_t>{4, 1, 0}));

    // The focused npc's menu: the server's entries, then its template's two rows.
    ASSERT_EQ(GameScreen::npcs.size(), 1);
    const auto npc = GameScreen::npcs.at(0);
    npc->npcTemplate->menu = {{"Shop"}, {"Quest", "Yes", "No"}};
    // Beside my character, so the automatic targeting keeps it in focus.
    const auto me = Char::getOwnCharacter();
    npc->cx = me->cx + 20, npc->cy = me->cy;
    me->npcFocus = npc;
    *MainCanvas::menu = CommandMenu();
    MessageBuilder npcMenu(33);
    npcMenu.writeUTF("Talk").writeUTF("Trade");
    ASSERT_TRUE(deliver(npcMenu, [&] { return menuRows() == 4; }));
    EXPECT_EQ(MainCanvas::menu->commands.at(3)->caption, "Quest");
    const auto templateId = static_cast<uint8_t>(npc->npcTemplate->npcTemplateId);
    EXPECT_EQ(choose(1, 22), (std::vector<uint8_t>{templateId, 1, 0}));

    *MainCanvas::menu = CommandMenu();
    MessageBuilder serverMenu(27);
    serverMenu.writeUTF("title").writeByte(2).writeUTF("One").writeShort(300).writeUTF("Two").writeShort(-2);
    ASSERT_TRUE(deliver(serverMenu, [&] { return menuRows() == 2; }));
    EXPECT_EQ(choose(0, 27), (std::vector<uint8_t>{1, 44}));

    MessageBuilder input(88);
    input.writeUTF("Your name?").writeShort(6);
    const auto& popup = MainCanvas::inputPopup;
    ASSERT_TRUE(deliver(input, [&] { return popup && MainCanvas::currentDialog == popup; }));
    popup->textField->setText("Ann");
    ASSERT_TRUE(popup->center);
    popup->center->perform();
    const auto typed = client.awaitFrame(88);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->payload, (std::vector<uint8_t>{0, 6, 0, 3, 'A', 'n', 'n'}));
}

TEST_F(ServerTalkLoopbackTest, TheSaleQuestionAndTheDeleteAccountRowAnswerTheServer) {
    const auto& dialog = MainCanvas::messageDialog;
    const auto askSale = [&] {
        MainCanvas::endDialog();
        MessageBuilder sale(7);
        sale.writeByte(3).writeShort(513).writeUTF("Sell it?");
        return deliver(sale, [&] { return MainCanvas::currentDialog == dialog && dialog->left; });
    };
    // No only closes the dialog (a frame 7 from it would come first below); yes confirms with the kind and
    // id.
    ASSERT_TRUE(askSale());
    dialog->right->perform();
    EXPECT_FALSE(MainCanvas::currentDialog);
    ASSERT_TRUE(askSale());
    dialog->left->perform();
    const auto sold = client.awaitFrame(7);
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->payload, (std::vector<uint8_t>{1, 3, 2, 1}));
    EXPECT_FALSE(MainCanvas::currentDialog);

    MessageBuilder deleteRow(69);
    deleteRow.writeByte(1);
    ASSERT_TRUE(deliver(deleteRow, [] { return SoundEffects::isDeleteAccountShown; }));
    SoundEffects::buildMenuOptionTexts();
    ASSERT_EQ(TabPanel::functionTexts.back(), TextTable::deleteAccountText);
    MainCanvas::panel->selected = static_cast<int32_t>(TabPanel::functionTexts.size()) - 1;
    MainCanvas::panel->fireFunctions();
    const auto request = client.awaitFrame(69);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->payload.empty());
}

namespace {

// A found clan: id, name, slogan, image, power, leader, members, limit, founded.
void writeFoundClan(MessageBuilder& m, int32_t id, const std::string& name) {
    m.writeInt(id).writeUTF(name).writeUTF("Hold the pass").writeByte(4).writeUTF("2M").writeUTF("Vell");
    m.writeByte(5).writeByte(20).writeInt(1000);
}

}  // namespace

TEST_F(ServerTalkLoopbackTest, TheClanSearchFillsTheListAndARowShowsThatClansMembers) {
    const auto& panel = MainCanvas::panel;
    Char::getOwnCharacter()->clan.reset();
    // The main panel open on its clan tab, which lists clans to a player without one.
    panel->kindTabNames[TabPanel::PANEL_MAIN] = *TextTable::mainClanTabCaptions;
    panel->rememberedTab[TabPanel::PANEL_MAIN] = 3;
    panel->showMain();
    panel->show();
    ASSERT_TRUE(panel->isClanTabShown());
    ASSERT_TRUE(panel->isClanListView);
    MessageBuilder found(-47);
    found.writeByte(2);
    writeFoundClan(found, 31, "Thornkeep");
    writeFoundClan(found, 32, "Ashwick");
    ASSERT_TRUE(deliver(found, [&] { return panel->clanSearchResults.size() == 2; }));
    EXPECT_TRUE(panel->isClanListView);
    EXPECT_EQ(panel->rowCount, 4);
    EXPECT_EQ(panel->clanTitle, "Clan list");

    panel->selected = 3;
    panel->fireClan();
    ASSERT_EQ(menuRows(), 2u);
    ASSERT_EQ(MainCanvas::menu->commands.at(1)->action, 4001);
    EXPECT_EQ(choose(1, -50), (std::vector<uint8_t>{0, 0, 0, 32}));

    MessageBuilder members(-50);
    members.writeByte(1).writeInt(40).writeShort(1).writeShort(-1).writeShort(2).writeShort(3).writeUTF("Orrin");
    members.writeByte(2).writeUTF("1k").writeInt(4).writeInt(5).writeInt(6).writeInt(0);
    ASSERT_TRUE(deliver(members, [&] { return panel->isClanMemberView; }));
    EXPECT_EQ(panel->rowCount, 3);
    EXPECT_EQ(panel->clanTitle, "Member Ashwick");
    panel->selected = 2;
    ASSERT_TRUE(panel->getSelectedClanMember());
    EXPECT_EQ(panel->getSelectedClanMember()->id, 40);
    panel->hide();
}
