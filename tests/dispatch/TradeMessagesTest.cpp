/*
 * Plays the server's part in a player trade, in the combining screen and in the achievement list,
 * using messages -86, -81 and -76. The first byte of a payload picks the action, and the fields
 * after it follow from that action. Effects are checked in three places: the fields of the panel,
 * the calls that the inherited recorder notes in order, and the requests a CapturingSession
 * catches. An empty recorder is itself a result, since it shows that a message changed data
 * without opening or closing the panel.
 */
#include <gtest/gtest.h>

#include "dispatch/PanelMessagesTest.h"
#include "actors/QuestEntry.h"
#include "app/WaitInfo.h"
#include "support/CapturingSession.h"

using actortest::registerTemplate;
using testsupport::deliver;
using testsupport::MessageBuilder;
using dispatchtest::Names;

namespace {

class TradeMessagesTest : public dispatchtest::PanelMessagesTest {
  protected:

    // Offers name items by template id, so template 5 has to be known before one is delivered. Id
    // 6 stays unregistered and serves as the unknown one.
    void SetUp() override { registerTemplate(5, 1); }

    // Sets nothing but the index, the value by which withdrawing and combining find an item.
    static ItemPtr bagItem(int32_t index) {
        auto item = std::make_shared<Item>();
        item->index = index;
        return item;
    }
    // Writes action 6, the money and an item count, then for each item its template, quantity 3
    // and one option (the count 1, a byte and a short). That is 6 bytes and 10 more per item, so
    // an offer of two items has 26.
    static MessageBuilder offer(int32_t money, std::vector<int16_t> templates) {
        MessageBuilder m(-86);
        m.writeByte(6).writeInt(money).writeByte(static_cast<int32_t>(templates.size()));
        for (int16_t t : templates) m.writeShort(t).writeInt(3).writeByte(1).writeByte(2).writeShort(40);
        return m;
    }
};

TEST_F(TradeMessagesTest, InvitationAsksAboutThatPlayer) {
    deliver(MessageBuilder(-86).writeByte(0).writeInt(42).build());
    EXPECT_EQ(GameScreen::tradeRequestCharId, 42);
}

TEST_F(TradeMessagesTest, OpeningWithThePartnerOnTheMapShowsTheTradeAndTargetsThePartner) {
    testsupport::CapturingSession sent;
    auto partner = std::make_shared<Char>();
    partner->id = 42;
    // The partner is looked up among the characters on the map: 42 is there, 43 is not, and the
    // second half of the test rests on that.
    GameScreen::chars.add(partner);
    deliver(MessageBuilder(-86).writeByte(1).writeInt(42).build());
    // The position has to be set before the panel is shown.
    EXPECT_EQ(recorder.on(panel.get()), (Names{"setPosition 0", "show"}));
    EXPECT_EQ(panel->kind, TabPanel::PANEL_TRADE);
    ASSERT_TRUE(panel->playerMenuTarget);
    EXPECT_EQ(panel->playerMenuTarget->id, 42);
    const auto targets = sent.withCommand(-79);
    ASSERT_EQ(targets.size(), 1u);
    // The partner's id as a four-byte int, high byte first.
    EXPECT_EQ(targets[0].payload, (std::vector<int8_t>{0, 0, 0, 42}));

    // Cleared so that the empty list below speaks for the unknown partner alone.
    recorder.calls.clear();
    deliver(MessageBuilder(-86).writeByte(1).writeInt(43).build());
    EXPECT_TRUE(recorder.calls.empty());
    // The session has been capturing since the start, so a request for 43 would make this 2.
    EXPECT_EQ(sent.withCommand(-79).size(), 1u);
}

TEST_F(TradeMessagesTest, WithdrawingRemovesOnlyAnOfferedItem) {
    panel->myTradeItems.add(bagItem(3));
    panel->myTradeItems.add(bagItem(4));
    // No offered item has index 9, so nothing may go.
    deliver(MessageBuilder(-86).writeByte(2).writeByte(9).build());
    EXPECT_EQ(panel->myTradeItems.size(), 2);
    // The byte is the item's own index, not its place in the list: 3 takes out the first entry and
    // leaves the item with index 4.
    deliver(MessageBuilder(-86).writeByte(2).writeByte(3).build());
    ASSERT_EQ(panel->myTradeItems.size(), 1);
    EXPECT_EQ(panel->myTradeItems.at(0)->index, 4);
}

// My offer's rows follow a withdrawn item where it is shown, so a tap on the painted "Done" row finds it.
TEST_F(TradeMessagesTest, WithdrawingReSizesMyOfferWhereItIsShown) {
    panel->kind = TabPanel::PANEL_TRADE;
    for (const int32_t index : {3, 4, 5}) panel->myTradeItems.add(bagItem(index));
    // Tab 0 shows the inventory. Its 33 rows must survive the withdrawal, although the offer
    // behind the other tab gets shorter.
    panel->currentTab = 0;
    panel->rowCount = 33;
    deliver(MessageBuilder(-86).writeByte(2).writeByte(5).build());
    EXPECT_EQ(panel->rowCount, 33) << "the inventory's rows on screen";

    panel->currentTab = 1;
    // Sizes the rows for the two items still offered; the list has three more rows than items.
    panel->initTradeItems(true);
    ASSERT_EQ(panel->rowCount, 2 + 3);
    deliver(MessageBuilder(-86).writeByte(2).writeByte(3).build());
    EXPECT_EQ(panel->rowCount, 1 + 3);
    testsupport::CapturingSession sent;
    // With one item left the rows run from 0 to 3, so 1 + 2 is the last one, "Done". Had the count
    // stayed at 5, this row would no longer be the last.
    panel->selected = 1 + 2;
    panel->fireTrade();
    EXPECT_FALSE(panel->isTradeLocked);
    EXPECT_TRUE(sent.all().empty()) << "the Done row of an unlocked offer does nothing";
}

TEST_F(TradeMessagesTest, PartnerOfferReplacesTheOldOneAndRecountsOnlyOnItsTab) {
    panel->partnerTradeItems.add(bagItem(1));
    // An offer without items is still an offer: it drops the old item, sets the money and locks
    // the partner's side. The recorder stays empty, so the panel is not opened again.
    deliver(offer(700, {}).build());
    EXPECT_TRUE(panel->isPartnerLocked);
    EXPECT_EQ(panel->partnerTradeItems.size(), 0);
    EXPECT_EQ(panel->partnerTradeMoney, 700);
    EXPECT_TRUE(recorder.calls.empty());

    // Tab 2 shows the partner's offer, so here the new list has to update the row count as well: 2
    // items and 3 more rows.
    panel->currentTab = 2;
    deliver(offer(5, {5, 5}).build());
    ASSERT_EQ(panel->partnerTradeItems.size(), 2);
    EXPECT_EQ(panel->partnerTradeItems.at(1)->quantity, 3);
    EXPECT_EQ(panel->partnerTradeItems.at(1)->options.size(), 1u);
    EXPECT_EQ(panel->rowCount, 2 + 3) << "the partner's list re-sized";
}

TEST_F(TradeMessagesTest, PartnerOfferGoesToTheSecondPanelWhenOneIsOpen) {
    // From here on the partner's side belongs to panel2; items, money, lock and row count all go
    // there, and the first panel keeps its empty list.
    MainCanvas::panel2 = std::make_shared<TabPanel>();
    deliver(offer(9, {5}).build());
    EXPECT_EQ(MainCanvas::panel2->partnerTradeItems.size(), 1);
    EXPECT_EQ(MainCanvas::panel2->partnerTradeMoney, 9);
    EXPECT_TRUE(MainCanvas::panel2->isPartnerLocked);
    EXPECT_EQ(panel->partnerTradeItems.size(), 0);
    EXPECT_EQ(MainCanvas::panel2->rowCount, 1 + 3) << "the partner's list re-sized";
}

TEST_F(TradeMessagesTest, UnregisteredTemplateInTheOfferLeavesNoItem) {
    deliver(offer(9, {5, 6, 5}).build());
    // One item, not two: the unregistered 6 also costs the offer one of its registered entries.
    // The item that remains has its template.
    ASSERT_EQ(panel->partnerTradeItems.size(), 1);
    EXPECT_TRUE(panel->partnerTradeItems.at(0)->template_);
}

TEST_F(TradeMessagesTest, EndHidesTheWaitAndClosesAnOpenPanel) {
    WaitInfo::showWait();
    // With the panel closed, action 7 has only the wait to end and must not call the panel.
    deliver(MessageBuilder(-86).writeByte(7).build());
    EXPECT_FALSE(WaitInfo::isWaiting);
    EXPECT_TRUE(recorder.calls.empty());
    // The same message again, now with a panel to close, which it does through closeOrBack.
    panel->isShow = true;
    deliver(MessageBuilder(-86).writeByte(7).build());
    EXPECT_EQ(recorder.on(panel.get()), (Names{"closeOrBack"}));
}

// One spin action: the shorts sent after the action byte, and what the panel's spin fields must
// hold once it has been handled.
struct SpinCase {
    int32_t action;
    std::vector<int16_t> values;
    int8_t spinState;
    int16_t iconA, resultIcon;
    int32_t mode;
};

TEST_F(TradeMessagesTest, SpinActionsSetTheirValuesAndStartTheirMode) {
    // Actions 4, 5 and 7 carry one short, which becomes the result icon. Action 6 carries two, the
    // first for spinIconA and the second for the result. Actions 2, 3 and 8 carry none, and 8 sets
    // the result to -1.
    const SpinCase cases[] = {
        {2, {}, 0, 0, 0, 0},      {3, {}, 1, 0, 0, 0},
        {4, {11}, 0, 0, 11, 1},   {5, {12}, 0, 0, 12, 2},
        {6, {7, 8}, 0, 7, 8, 3},  {7, {13}, 0, 0, 13, 4},
        {8, {}, 1, 0, -1, 4},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.action);
        // No case expects a spinState of -1, so a handler that left the field alone would be
        // noticed.
        panel->spinState = -1, panel->spinIconA = 0, panel->spinResultIcon = 0;
        recorder.calls.clear();
        MessageBuilder m(-81);
        m.writeByte(c.action);
        for (int16_t v : c.values) m.writeShort(v);
        const auto message = m.build();
        deliver(message);
        // Exactly the shorts of the action may be read: action 6 takes 1 + 2 * 2 = 5 bytes, action
        // 2 only its own byte.
        EXPECT_EQ(testsupport::bytesRead(message, m.payload()), static_cast<int32_t>(m.payload().size()));
        EXPECT_EQ(panel->spinState, c.spinState);
        EXPECT_EQ(panel->spinIconA, c.iconA);
        EXPECT_EQ(panel->spinResultIcon, c.resultIcon);
        EXPECT_EQ(panel->spinMode, c.mode);
        EXPECT_FALSE(panel->isInputEnabled) << "the draw runs";
    }
}

TEST_F(TradeMessagesTest, HighActionsPointAtTheCombiningNpc) {
    // The view's offset, which is taken off an NPC's map position: 300 - 10 = 290 and 400 - 20 =
    // 380.
    GameScreen::cmx = 10, GameScreen::cmy = 20;
    for (const int32_t id : {21, 33}) {
        auto t = std::make_shared<NpcTemplate>();
        t->npcTemplateId = id;
        Npc::templates[id] = t;
    }
    GameScreen::npcs.add(std::make_shared<Npc>(1, 0, 100, 200, 21, 0));
    GameScreen::npcs.add(std::make_shared<Npc>(2, 0, 300, 400, 33, 0));
    // As a signed byte 200 has the bits of -56, yet it must count as a high action. The short
    // after it names the NPC's template.
    deliver(MessageBuilder(-81).writeByte(200).writeShort(33).build());
    EXPECT_EQ((std::array{panel->spinNpcId, panel->spinCenterX, panel->spinCenterY}), (std::array{33, 290, 380}));
    // Without a short the NPC with template 21 is taken, at 100 - 10 and 200 - 20.
    deliver(MessageBuilder(-81).writeByte(9).build());
    EXPECT_EQ((std::array{panel->spinNpcId, panel->spinCenterX, panel->spinCenterY}), (std::array{21, 90, 180}));
    // No NPC on the map has template 77, so the panel is left with 21.
    deliver(MessageBuilder(-81).writeByte(9).writeShort(77).build());
    EXPECT_EQ(panel->spinNpcId, 21);
    // The view offset and the templates are static, so they are reset here.
    GameScreen::cmx = 0, GameScreen::cmy = 0;
    Npc::templates.clear();
}

TEST_F(TradeMessagesTest, PlacingCombineItemsTakesOnlyMatchingBagItems) {
    const auto me = Char::getOwnCharacter();
    // The empty slot has to be stepped over while the bag is searched.
    me->bagItems = {bagItem(0), nullptr, bagItem(2)};
    panel->combineItems.add(bagItem(9));
    // A count of 2, then the indexes 2 and 5. Nothing in the bag has index 5, so one item is
    // placed, and the item with index 9 from before is gone.
    deliver(MessageBuilder(-81).writeByte(1).writeByte(2).writeByte(2).writeByte(5).build());
    ASSERT_EQ(panel->combineItems.size(), 1);
    // Compares pointers: the panel holds the bag's own item and not a copy, so the mark checked
    // next is set on the item in the bag.
    EXPECT_EQ(panel->combineItems.at(0), me->bagItems[2]);
    EXPECT_TRUE(me->bagItems[2]->isSelected);
    EXPECT_FALSE(me->bagItems[0]->isSelected);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(TradeMessagesTest, CombineInfoOpensTheCombiningPanelWithWrappedLines) {
    // Each text is turned into a list of lines; these are short enough to stay on one.
    deliver(MessageBuilder(-81).writeByte(0).writeUTF("first").writeUTF("second").build());
    EXPECT_EQ(panel->combineInfoLines, (Names{"first"}));
    EXPECT_EQ(panel->combineHintLines, (Names{"second"}));
    EXPECT_EQ(panel->kind, TabPanel::PANEL_COMBINE);
    EXPECT_EQ(recorder.on(panel.get()), (Names{"showCombine", "setPosition 0", "show"}));
}

TEST_F(TradeMessagesTest, AchievementsAreNumberedAndRewardsMarked) {
    const auto me = Char::getOwnCharacter();
    MessageBuilder m(-76);
    m.writeByte(0).writeByte(2);
    // Title, description, reward, then the done and rewarded flags. The number in front of the
    // title is not sent: it comes from the place in the list, so the second entry reads "2. Run".
    m.writeUTF("Walk").writeUTF("d1").writeShort(5).writeBool(true).writeBool(false);
    m.writeUTF("Run").writeUTF("d2").writeShort(-1).writeBool(false).writeBool(false);
    deliver(m.build());
    ASSERT_EQ(me->achievements.size(), 2u);
    EXPECT_EQ(me->achievements[1]->title, "2. Run");
    EXPECT_EQ(me->achievements[1]->reward, -1);
    EXPECT_TRUE(me->achievements[0]->isDone);
    EXPECT_EQ(recorder.on(panel.get()), (Names{"showAchievements", "setPosition 0", "show"}));

    // Action 1 names an entry counted from 0, so 1 marks "Run", whose rewarded flag was sent as
    // false.
    deliver(MessageBuilder(-76).writeByte(1).writeByte(1).build());
    // Place 7 is beyond the two entries and must do no harm.
    deliver(MessageBuilder(-76).writeByte(1).writeByte(7).build());
    EXPECT_TRUE(me->achievements[1]->isRewarded);
    // A list with a count of 0 does not wipe the entries already held.
    deliver(MessageBuilder(-76).writeByte(0).writeByte(0).build());
    EXPECT_EQ(me->achievements.size(), 2u);
}

}  // namespace
