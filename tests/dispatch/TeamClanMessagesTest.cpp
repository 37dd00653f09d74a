/*
 * Builds server messages byte by byte, passes them through the dispatcher and checks what they
 * leave behind: the player's hat and worn item, the running battle and the list of clan messages.
 * The two static builders write the head that a group of messages shares, and a test appends the
 * fields of one action or type, so the order of the write calls is the order in which the handler
 * has to read. Results are mostly read back from static state such as GameScreen::battle and
 * PanelMessage::messages, which is why tests clear or preset it before a delivery.
 */
#include <gtest/gtest.h>

#include "world/EffectList.h"
#include "world/PictureEffect.h"

#include "actors/ActorState.h"
#include "dispatch/PanelMessagesState.h"
#include "foundation/BitmapFont.h"
#include "foundation/SoundEffects.h"
#include "foundation/TextTable.h"
#include "play/BattlefieldInfo.h"
#include "support/CapturingSession.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"

using actortest::ActorState;
using testsupport::deliver;
using testsupport::MessageBuilder;
using Names = std::vector<std::string>;

namespace {

class TeamClanMessagesTest : public ::testing::Test {
  protected:
    testsupport::DispatchClient client;
    ActorState state;
    dispatchtest::PanelMessagesState panelState;
    // Fetched last: members are initialised in declaration order, so the client and both state
    // objects exist before the character is asked for.
    CharPtr me = Char::getOwnCharacter();

    // Writes the zero first byte and the action; the caller appends that action's own fields. The
    // std::move lets the result be moved out of the temporary builder, which dies at the end of
    // the return statement.
    static MessageBuilder battleMessage(int32_t action) {
        return std::move(MessageBuilder(20).writeByte(0).writeByte(action));
    }
    // A clan message record: type, id, sender id, sender name, role, time.
    static MessageBuilder clanMessage(int32_t type, int32_t senderId, int32_t time = 0) {
        // Time is the last field all types share, so what a test appends after it belongs to its
        // type, such as the text and red flag of type 0. The message id is 1 in every record.
        return std::move(MessageBuilder(-51).writeByte(type).writeInt(1).writeInt(senderId).writeUTF("S")
                             .writeByte(2).writeInt(time));
    }
    // Index 0 has to hold the message just delivered, also when a test files several in a row.
    static const PanelMessage& filed() { return *PanelMessage::messages.at(0); }
};

TEST_F(TeamClanMessagesTest, OtherFirstBytesChangeNothing) {
    me->hatId = 4;
    // Apart from its first byte this is a complete hat change, so a handler that ignored that byte
    // would turn 4 into -1.
    deliver(MessageBuilder(24).writeByte(1).writeShort(-1).build());
    // Likewise a complete action 0, with map, names, points, time and mode, which would make a
    // battle if the first byte were 0.
    deliver(MessageBuilder(20).writeByte(1).writeByte(0).writeShort(1).writeUTF("a").writeUTF("b").writeInt(9)
                .writeShort(9).writeByte(1).build());
    EXPECT_EQ(me->hatId, 4);
    EXPECT_FALSE(GameScreen::battle);
}

TEST_F(TeamClanMessagesTest, AccessoriesAnswerStoresTheHatAndRebuildsTheSettingRows) {
    testsupport::CapturingSession sent;
    // Toggling asks the server: one message 24 goes out whose payload is the single byte 0.
    SoundEffects::toggleAccessories();
    const auto requests = sent.withCommand(24);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].payload, (std::vector<int8_t>{0}));

    me->hatId = 4;
    // Emptied first, so that rows found afterwards can only come from the answer.
    TabPanel::optionTexts.clear();
    deliver(MessageBuilder(24).writeByte(0).writeShort(-1).build());
    EXPECT_EQ(me->hatId, -1);
    ASSERT_FALSE(TabPanel::optionTexts.empty());
    EXPECT_EQ(TabPanel::optionTexts[0], TextTable::showAccessoriesText);
}

TEST_F(TeamClanMessagesTest, UpdatesWithoutABattleReadTheirFieldsOnly) {
    for (auto m : {battleMessage(1).writeInt(3).writeInt(4), battleMessage(4).writeByte(1).writeByte(2),
                   battleMessage(5).writeShort(30)}) {
        const auto message = m.build();
        deliver(message);
        // The fields must be consumed even though there is no battle to store them in: action 1 is
        // 2 head bytes and two ints, 10 in all, while actions 4 and 5 are 4 bytes each.
        EXPECT_EQ(testsupport::bytesRead(message, m.payload()), static_cast<int32_t>(m.payload().size()));
        EXPECT_FALSE(GameScreen::battle);
    }
}

TEST_F(TeamClanMessagesTest, BattleIsMadeUpdatedAndEndedWithItsPicture) {
    deliver(battleMessage(0).writeShort(12).writeUTF("Red").writeUTF("Blue").writeInt(1).writeShort(60)
                .writeByte(3).build());
    ASSERT_TRUE(GameScreen::battle);
    // A reference into the battle just made. The three updates below have to change that object in
    // place, and b must not be used once the loop further down replaces the battle.
    const BattlefieldInfo& b = *GameScreen::battle;
    EXPECT_EQ(b.idmapPaint, 12);
    EXPECT_EQ(b.nameTeam2, "Blue");
    EXPECT_EQ(b.maxPoint, 1);
    EXPECT_EQ(b.mode, 3);
    // Action 1 sets the scores, 4 the two values and 5 the time. None may disturb the others, so
    // one comparison after all three is enough.
    deliver(battleMessage(1).writeInt(3).writeInt(4).build());
    deliver(battleMessage(4).writeByte(5).writeByte(6).build());
    deliver(battleMessage(5).writeShort(30).build());
    EXPECT_EQ((std::array{b.score1, b.score2, b.value1, b.value2, int32_t{b.timeSecond}}),
              (std::array{3, 4, 5, 6, 30}));

    // Results 1 and 2 give a picture of the same type, while another result, here 7, gives type 0.
    // Each round needs a new battle because action 2 ends it, and a cleared list so that the one
    // picture found is its own.
    for (const auto& [result, kind] : {std::pair{1, 1}, {2, 2}, {7, 0}}) {
        GameScreen::battle = std::make_shared<BattlefieldInfo>(0, 1, "", "", 5, 5);
        EffectList::levelZero.clear();
        deliver(battleMessage(2).writeByte(result).build());
        EXPECT_FALSE(GameScreen::battle);
        ASSERT_EQ(EffectList::levelZero.size(), 1);
        EXPECT_EQ(EffectList::levelZero.at(0)->type, kind);
    }
}

TEST_F(TeamClanMessagesTest, WornItemDetailsReadOptionsToTheEnd) {
    auto item = std::make_shared<Item>();
    // An old option, there to show that the list is emptied even when the message brings no
    // options.
    item->options2.push_back(std::make_shared<ItemOption>(1, 1));
    // The item lies in slot 1 behind an empty slot 0; the first byte of message 90 is this slot
    // index.
    me->bodyItems = {nullptr, item};
    GameScreen::myCharRef = me;
    deliver(MessageBuilder(90).writeByte(1).writeInt(77).writeByte(-2).build());
    EXPECT_EQ(item->detailValue, 77);
    EXPECT_EQ(item->detailByte, -2);
    EXPECT_TRUE(item->options2.empty());
    // One option follows the detail byte: a byte, the short that becomes param, and a byte. No
    // count is sent, so the end of the payload is what ends the list.
    deliver(MessageBuilder(90).writeByte(1).writeInt(0).writeByte(0).writeByte(3).writeShort(9).writeByte(4).build());
    ASSERT_EQ(item->options2.size(), 1u);
    EXPECT_EQ(item->options2[0]->param, 9);
}

TEST_F(TeamClanMessagesTest, ChatTextWrapsOnlyWhenWiderThanItsRoom) {
    const auto& font = BitmapFont::tahoma_7;
    ASSERT_TRUE(font);
    const int32_t room = TabPanel::panelWidth - 60;
    std::string exact;
    // Searches for a text exactly as wide as the room: n letters fill most of it and up to 19 dots
    // make up the rest. Both loops stop at the first match, so exact keeps it.
    for (int32_t n = 1; n < 60 && font->getWidth(exact) != room; ++n)
        for (int32_t m = 0; m < 20 && font->getWidth(exact) != room; ++m)
            exact = std::string(static_cast<size_t>(n), 'a') + std::string(static_cast<size_t>(m), '.');
    ASSERT_EQ(font->getWidth(exact), room);
    // A width equal to the room still fits, so the text stays on one line.
    deliver(clanMessage(0, 8).writeUTF(exact).writeByte(1).build());
    EXPECT_EQ(filed().lines, (Names{exact}));
    EXPECT_EQ(filed().isRed, 1);

    deliver(clanMessage(0, 8).writeUTF(exact + " more words here").writeByte(0).build());
    EXPECT_GT(filed().lines.size(), 1u);
}

TEST_F(TeamClanMessagesTest, DonationOptionsFollowTheCountsAndTheSender) {
    me->id = 8;
    struct Case {
        int32_t sender, received, needed;
        Names options;
    };
    // Someone else's request at 1 of 3 can be donated to, a full one at 3 of 3 cannot, and neither
    // can the player's own (sender 8) at 1 of 3.
    const Case cases[] = {{9, 1, 3, {TextTable::donateText}}, {9, 3, 3, {}}, {8, 1, 3, {}}};
    for (const Case& c : cases) {
        deliver(clanMessage(1, c.sender).writeByte(c.received).writeByte(c.needed).writeByte(0).build());
        EXPECT_EQ(filed().actions, c.options);
        EXPECT_EQ((std::array{filed().count, filed().maxCount}), (std::array{c.received, c.needed}));
    }
}

TEST_F(TeamClanMessagesTest, NoticeFlagStaysClearWhileTheClanTabIsInView) {
    MainCanvas::currentScreen = GameScreen::getInstance();
    me->clanRole = 0;
    deliver(clanMessage(2, 9).build());
    EXPECT_TRUE(GameScreen::clanNews);
    EXPECT_EQ(filed().actions, (Names{TextTable::cancelCaption, TextTable::receiveDonationText}));

    const auto& panel = MainCanvas::panel;
    // Tab 3 is the clan's only among five tabs; of four it is the functions tab.
    panel->isShow = true, panel->kind = 0, panel->currentTab = 3;
    panel->tabNames = TabPanel::TabCaptions(4);
    // With four tabs, tab 3 does not count as the clan's, so the flag stays raised.
    deliver(clanMessage(0, 9).writeUTF("hi").writeByte(0).build());
    EXPECT_TRUE(GameScreen::clanNews);
    panel->tabNames = TabPanel::TabCaptions(5);
    // The same message with five tabs finds the clan tab in view and clears the flag that was
    // still set.
    deliver(clanMessage(0, 9).writeUTF("hi").writeByte(0).build());
    EXPECT_FALSE(GameScreen::clanNews);
    // Panel and screen are reached through statics, so they are put back by hand. The checks above
    // are all EXPECTs, so these lines run even after one fails.
    panel->isShow = false, panel->currentTab = 0;
    MainCanvas::currentScreen = nullptr;
}

TEST_F(TeamClanMessagesTest, MessageTimeWrapsInThirtyTwoBits) {
    deliver(clanMessage(5, 9, 2000000000).build());
    // This is what 2000000000 + 1000000000 gives in 32 bits: 3000000000 is above 2147483647 and
    // wraps to 3000000000 - 4294967296.
    EXPECT_EQ(filed().receivedTime, -1294967296);
    EXPECT_TRUE(filed().lines.empty());
}

}  // namespace
