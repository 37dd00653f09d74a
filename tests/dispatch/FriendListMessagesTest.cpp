/*
 * Delivers hand-built messages of commands -80, -99 and -96 and checks what they leave in the
 * panel's lists, title and kind. In -80 the first byte picks the action: 0 brings a whole list, 2
 * removes a friend and 3 sets an online state. The recorder from the base fixture logs the panel's
 * calls, so the expected names also fix their order. The log grows across deliveries, so a test
 * clears it before the step it wants to see alone.
 */
#include <gtest/gtest.h>

#include "actors/CharacterNote.h"
#include "actors/InfoEntry.h"
#include "app/WaitInfo.h"
#include "dispatch/PanelMessagesTest.h"
#include "foundation/TextTable.h"

using testsupport::deliver;
using testsupport::MessageBuilder;
using dispatchtest::Names;

namespace {

class FriendListMessagesTest : public dispatchtest::PanelMessagesTest {
  protected:

    // The row carries no length of its own, so the order and widths here must match what the
    // handler reads. The bag goes out as one byte, where the enemy row uses a short.
    static void writeFriend(MessageBuilder& m, int32_t id, bool online) {
        m.writeInt(id).writeShort(1).writeShort(-1).writeShort(2).writeShort(3).writeByte(200);
        m.writeUTF("F" + std::to_string(id)).writeBool(online).writeUTF("9k");
    }
    static MessageBuilder friends(std::vector<int32_t> ids) {
        MessageBuilder m(-80);
        m.writeByte(0).writeByte(static_cast<int32_t>(ids.size()));
        for (int32_t id : ids) writeFriend(m, id, false);
        return m;
    }
    std::vector<int32_t> friendIds() const {
        std::vector<int32_t> ids;
        for (const auto& row : panel->friends) ids.push_back(row->character->id);
        return ids;
    }
};

TEST_F(FriendListMessagesTest, WholeFriendListOpensTheListKind) {
    // An empty list must end the wait and open the panel just as a filled one does; the second
    // pass sends ids 7 and 8.
    for (const size_t count : {size_t{0}, size_t{2}}) {
        SCOPED_TRACE(count);
        recorder.calls.clear();
        WaitInfo::showWait();
        std::vector<int32_t> ids(count);
        for (size_t i = 0; i < count; ++i) ids[i] = static_cast<int32_t>(i) + 7;
        deliver(friends(ids).build());
        EXPECT_FALSE(WaitInfo::isWaiting);
        EXPECT_EQ(friendIds(), ids);
        EXPECT_EQ(panel->kind, 11);
        EXPECT_EQ(panel->rowHeight, 24);
        EXPECT_EQ(panel->selected, MainCanvas::isTouch ? -1 : 0);
        EXPECT_EQ(recorder.on(panel.get()),
                  (Names{"showFriends", "setPosition 0", "initFriendList", "show"}));
    }
    const auto& row = *panel->friends.at(1);
    EXPECT_EQ(row.text, TextTable::powerText + ": 9k");
    // As a signed byte 200 would come back as -56, so this holds only if the byte is read as
    // unsigned.
    EXPECT_EQ(row.character->bag, 200);
    EXPECT_EQ(row.character->headIcon, -1);
}

TEST_F(FriendListMessagesTest, OnlineStateOfAnUnknownIdReadsOnlyTheId) {
    deliver(friends({7}).build());
    auto unknown = MessageBuilder(-80).writeByte(3).writeInt(99).writeBool(true);
    const auto message = unknown.build();
    deliver(message);
    // One action byte and four id bytes make 5; the online flag behind them stays unread, since no
    // row has id 99.
    EXPECT_EQ(testsupport::bytesRead(message, unknown.payload()), 5);
    EXPECT_FALSE(panel->friends.at(0)->isOnline);
    deliver(MessageBuilder(-80).writeByte(3).writeInt(7).writeBool(true).build());
    EXPECT_TRUE(panel->friends.at(0)->isOnline);
}

TEST_F(FriendListMessagesTest, RemovalRecountsOnlyAShownPanel) {
    deliver(friends({7, 8, 9}).build());
    // While hidden, the panel still loses the row but gets no initFriendList call.
    panel->isShow = false;
    recorder.calls.clear();
    deliver(MessageBuilder(-80).writeByte(2).writeInt(8).build());
    EXPECT_EQ(friendIds(), (std::vector<int32_t>{7, 9}));
    EXPECT_TRUE(recorder.calls.empty());
    panel->isShow = true;
    deliver(MessageBuilder(-80).writeByte(2).writeInt(7).build());
    EXPECT_EQ(friendIds(), (std::vector<int32_t>{9}));
    EXPECT_EQ(recorder.on(panel.get()), (Names{"initFriendList"}));
}

TEST_F(FriendListMessagesTest, EnemyListReadsItsOwnLayout) {
    WaitInfo::showWait();
    deliver(MessageBuilder(-99).writeByte(1).writeByte(1).build());
    EXPECT_FALSE(WaitInfo::isWaiting);
    EXPECT_TRUE(recorder.calls.empty());

    MessageBuilder m(-99);
    // Five shorts follow the id, the last being the bag, whose 300 would not fit in one byte.
    m.writeByte(0).writeByte(1).writeInt(5).writeShort(1).writeShort(2).writeShort(3).writeShort(4).writeShort(300);
    m.writeUTF("E").writeUTF("killed me").writeBool(true);
    const auto message = m.build();
    deliver(message);
    EXPECT_EQ(testsupport::bytesRead(message, m.payload()), static_cast<int32_t>(m.payload().size()));
    ASSERT_EQ(panel->enemies.size(), 1u);
    const auto& row = *panel->enemies[0];
    EXPECT_EQ(row.text, "killed me");
    EXPECT_TRUE(row.isOnline);
    EXPECT_EQ(row.character->bag, 300);
    EXPECT_EQ(panel->kind, 16);
    EXPECT_EQ(recorder.on(panel.get()), (Names{"showEnemies", "setPosition 0", "initEnemyList", "show"}));
}

TEST_F(FriendListMessagesTest, TopListReplacesItsRowsAndTitle) {
    // A row left from before shows that a list without entries still clears the old ones.
    panel->topEntries.push_back(std::make_shared<InfoEntry>());
    deliver(MessageBuilder(-96).writeByte(3).writeUTF("Top power").writeByte(0).build());
    EXPECT_TRUE(panel->topEntries.empty());
    EXPECT_EQ(panel->title, "Top power");
    EXPECT_EQ(recorder.on(panel.get()), (Names{"showTopList 3", "setPosition 0", "show"}));

    MessageBuilder m(-96);
    // The shorts count from 1 to 4, so a swapped field shows: avatar must come from the second and
    // legId from the fourth.
    m.writeByte(1).writeUTF("T").writeByte(1).writeInt(4).writeInt(77).writeShort(1).writeShort(2);
    m.writeShort(3).writeShort(4).writeUTF("N").writeUTF("i").writeUTF("d");
    deliver(m.build());
    ASSERT_EQ(panel->topEntries.size(), 1u);
    const auto& e = *panel->topEntries[0];
    EXPECT_EQ((std::array{e.rank, e.playerId, int32_t{e.avatar}, int32_t{e.legId}}), (std::array{4, 77, 2, 4}));
    EXPECT_EQ(e.info2, "d");
}

}  // namespace
