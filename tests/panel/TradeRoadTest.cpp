/*
 * Drives the trade panel and the inventory tab against a loopback server and compares the exact
 * bytes the client sends. SetUp delivers a character with three bag items and puts a partner on
 * the map; over() then plays server messages into the client, helpers tap panel rows, and
 * received() hands back what was sent under one command number. The panel is the shared
 * MainCanvas::panel, so each step depends on the tab, row and guard left by the one before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorState.h"
#include "actors/Char.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/TextField.h"
#include "dispatch/ServerTalkRoad.h"
#include "foundation/RecordStore.h"
#include "login/LoginScreen.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/CharMessages.h"
#include "support/MessageBuilder.h"

using testsupport::ItemRecord;
using testsupport::MessageBuilder;

namespace {

using Bytes = std::vector<uint8_t>;

// The id is used twice and must match: SetUp adds a Char with it to GameScreen::chars, and
// openTrade names it as the other trader.
constexpr int32_t kPartnerId = 77;

// A trade and the inventory's item commands, with the loopback server's trade and bag messages.
class TradeRoadTest : public dispatchtest::ServerTalkRoad {
  protected:
    void SetUp() override {
        ServerTalkRoad::SetUp();
        actortest::registerTemplate(1, 0);
        actortest::registerTemplate(2, 6);
        testsupport::MyCharacter state;
        state.body.assign(10, ItemRecord{});
        // Row 11 is tapped by the tests below, and the bytes they expect carry bag index 0, the
        // first of these three items.
        state.bag = {ItemRecord{1, 1}, ItemRecord{2, 1}, ItemRecord{2, 5}};
        over(testsupport::myCharacterMessage(state));
        auto partner = std::make_shared<Char>();
        partner->id = kPartnerId;
        GameScreen::chars.add(partner);
        panel = MainCanvas::panel;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use panel
        // without checking it.
        ASSERT_TRUE(panel);
    }
    // MainCanvas::panel2 is static and would otherwise still hold this test's partner panel when
    // the next test starts.
    void TearDown() override { MainCanvas::panel2.reset(); }

    void openTrade() { over(MessageBuilder(-86).writeByte(1).writeInt(kPartnerId)); }
    // As after the guard frames of a freshly shown panel (a notice on screen would hold the panel's frames).
    void passShowGuard() { panel->showGuard = 0; }
    // Chooses the row and runs the command of that action from the menu its tap opens.
    void choose(int32_t row, int32_t action) {
        auto& menu = *MainCanvas::menu;
        // Commands left from an earlier tap are dropped first; otherwise the search below could
        // run one that this row does not offer.
        menu.commands.clear();
        menu.isShown = false;
        panel->selected = row;
        panel->fireKind();
        // The menu closes on any choice.
        menu.isShown = false;
        // Returns straight after the first match, so the loop does not go on over a list that the
        // command may have changed. Without a match the test fails but carries on.
        for (const auto& command : menu.commands)
            if (command->action == action) return command->perform();
        ADD_FAILURE() << "no command " << action << " on row " << row;
    }
    // Rows are counted from the end because the offer's own rows sit there: 1 is accept, 2 is
    // lock, or unlock once locked, and 3 is the gold row. With a rowCount of 5, passing 3 selects
    // row 2.
    void onMyOffer(int32_t rowFromEnd) {
        panel->currentTab = 1;
        panel->initTradeItems(true);
        panel->selected = panel->rowCount - rowFromEnd;
        panel->fireTrade();
    }
    std::shared_ptr<TabPanel> panel;
};

}  // namespace

TEST_F(TradeRoadTest, OfferLockAndAcceptAfterThePartnersLock) {
    openTrade();
    ASSERT_EQ(panel->kind, TabPanel::PANEL_TRADE);
    ASSERT_TRUE(MainCanvas::panel2) << "the partner's offer on the right of a wide screen";
    Char::getOwnCharacter()->gold = 100;
    choose(11, 7000);
    onMyOffer(3);
    ASSERT_TRUE(panel->inputBox && panel->inputBox->isShown);
    panel->inputBox->textField->setText("50");
    panel->onChatText("50", "");
    onMyOffer(2);
    // Offers share subcommand 2: bag index 0 with amount 0 for the item, then 255, which is -1 as
    // a byte, with 50 for the gold. The lone 5 is the lock.
    EXPECT_EQ(received(-86), (std::vector<Bytes>{{2, 0, 0, 0, 0, 0}, {2, 255, 0, 0, 0, 50}, {5}}));

    // The partner locks with one item and 30 gold.
    MessageBuilder offer(-86);
    offer.writeByte(6).writeInt(30).writeByte(1).writeShort(2).writeInt(1).writeByte(0);
    over(offer);
    const auto& right = *MainCanvas::panel2;
    EXPECT_TRUE(right.isPartnerLocked);
    EXPECT_EQ(right.partnerTradeItems.size(), 1);
    EXPECT_EQ(right.partnerTradeMoney, 30);

    passShowGuard();
    onMyOffer(1);
    ASSERT_TRUE(MainCanvas::messageDialog->left);
    MainCanvas::messageDialog->left->perform();
    // The earlier messages are not listed again because received() takes what it returns; only the
    // 7 sent since then remains.
    EXPECT_EQ(received(-86), (std::vector<Bytes>{{7}})) << "accepting closes without a cancel";
    EXPECT_TRUE(client.host().tickUntil([&] { return !panel->isShow; }, 2000)) << "the panel slides out";
}

TEST_F(TradeRoadTest, LeavingAnUnfinishedTradeCancelsIt) {
    // The same unlock tap sends two cancels once the show guard has run out, but one while the
    // panel is fresh.
    struct Case {
        const char* name;
        bool locked, guardPassed;
        size_t cancels;
    };
    for (const Case& c : {Case{"close", false, true, 1}, Case{"unlock", true, true, 2},
                          Case{"unlock while fresh", true, false, 1}}) {
        openTrade();
        if (c.locked) onMyOffer(2);
        if (c.guardPassed) passShowGuard();
        if (c.locked) {
            onMyOffer(2);
        } else {
            panel->closeOrBack();
        }
        // Starts as one {3} per expected cancel; the lock's {5} goes in front because it was sent
        // first. "unlock" thus becomes {5}, {3}, {3}.
        std::vector<Bytes> expected(c.cancels, Bytes{3});
        if (c.locked) expected.insert(expected.begin(), Bytes{5});
        EXPECT_EQ(received(-86), expected) << c.name;
        panel->showGuard = 0;
        panel->hide();
        // Drains whatever hiding the panel sent, so that the next case starts with nothing
        // pending.
        static_cast<void>(received(-86));
    }
}

TEST_F(TradeRoadTest, InventoryUseAndMoveOutOfABagItem) {
    panel->showMain();
    panel->currentTab = 1;
    panel->initBagList(true);
    choose(11, 2000);
    EXPECT_EQ(received(-40), (std::vector<Bytes>{{4, 0}}));
    choose(11, 2003);
    EXPECT_EQ(received(-43), (std::vector<Bytes>{{1, 1, 0}}));
}

TEST_F(TradeRoadTest, ChangingAccountClosesTheSessionAndForgetsTheLogin) {
    RecordStore::saveString("acc", "someone");
    RecordStore::saveString("pass", "secret");
    panel->perform(10019, nullptr);
    EXPECT_TRUE(client.server().waitForClientClose(5000));
    // A missing record would read as "x" and fail, so the records must still be there with their
    // text emptied.
    EXPECT_EQ(RecordStore::loadString("acc").value_or("x"), "");
    EXPECT_EQ(RecordStore::loadString("pass").value_or("x"), "");
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->accountField->getText(), "");
    EXPECT_EQ(login->passwordField->getText(), "");
    EXPECT_FALSE(login->guestLogin);
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::loginScreen);
}
