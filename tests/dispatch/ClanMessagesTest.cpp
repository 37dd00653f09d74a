/*
 * Feeds hand-built clan messages through delivery and checks what they leave behind: the own
 * character's clan, the panel's lists and row count, the chat messages and the emblem requests.
 * Commands -53, -52, -51, -50, -47 and -46 are covered. The fixture holds the builders and puts
 * the main panel on a chosen tab, while a recorder collects the panel calls that a message causes.
 * Character, message list and emblem requests are reached through shared objects, so a test seeds
 * the state it depends on before delivering. Recorded calls add up until cleared, hence the
 * clearing after setup.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "actors/ClanMember.h"
#include "app/WaitInfo.h"
#include "dispatch/PanelMessagesTest.h"
#include "foundation/TextTable.h"
#include "support/CapturingSession.h"

using testsupport::deliver;
using testsupport::MessageBuilder;
using dispatchtest::Names;

namespace {

// A member row in the short layout (four ints) or the long one (five).
void writeMember(MessageBuilder& m, int32_t id, int32_t role, bool isLong) {
    // Nothing in the row tells which layout it has, so isLong must fit the command being built:
    // the tests use the long row in -53 and the short one in -52 and -50. The 7 found only in the
    // long row is what ends up in personalCapsules; a short row leaves that field at 0.
    m.writeInt(id).writeShort(1).writeShort(-1).writeShort(2).writeShort(3).writeUTF("M" + std::to_string(id));
    m.writeByte(role).writeUTF("1k").writeInt(4).writeInt(5).writeInt(6);
    if (isLong) m.writeInt(7);
    m.writeInt(0);
}

class ClanMessagesTest : public dispatchtest::PanelMessagesTest {
  protected:
    CharPtr me = Char::getOwnCharacter();

    // Stops right after the member rows, so the caller still has to append the message count byte,
    // followed by the messages themselves if it is not 0. The byte after maxMembers is read back
    // as my role (1) and the last byte before the rows as the clan level (2). Member ids start at
    // 10, so myClan(2, 30) carries 10 and 11.
    static MessageBuilder myClan(int32_t memberCount, int32_t maxMembers) {
        MessageBuilder m(-53);
        m.writeInt(5).writeUTF("Clan").writeUTF("Motto").writeByte(3).writeUTF("1M").writeUTF("Boss");
        m.writeByte(memberCount).writeByte(maxMembers).writeByte(1).writeInt(900).writeByte(2);
        for (int32_t i = 0; i < memberCount; ++i) writeMember(m, 10 + i, 2, true);
        return m;
    }
    // The main panel on screen with its five tabs, on that tab (3 is the clan tab).
    void showMainTab(int32_t tab) {
        // The recorder is emptied as the last step, so that a test counts the calls made by its
        // messages and none from this setup.
        panel->kindTabNames[TabPanel::PANEL_MAIN] = *TextTable::mainClanTabCaptions;
        panel->kind = TabPanel::PANEL_MAIN;
        panel->setPosition(0);
        panel->currentTab = tab;
        panel->isShow = true;
        recorder.calls.clear();
    }
    // A clan chat line from member 8.
    static MessageBuilder clanChat(int32_t id) {
        // The first byte selects the kind of message, and the id follows it. Only the id varies,
        // so calls with different ids give separate messages from one sender.
        MessageBuilder m(-51);
        m.writeByte(0)
            .writeInt(id)
            .writeInt(8)
            .writeUTF("Sela")
            .writeByte(2)
            .writeInt(0)
            .writeUTF("hi")
            .writeByte(0);
        return m;
    }
    // The list pointer and its entries are followed unchecked, so the list must exist and hold no
    // null member. Ids come back in row order, which lets a comparison notice a moved row as well
    // as a lost one.
    std::vector<int32_t> memberIds() const {
        std::vector<int32_t> ids;
        for (const auto& member : *panel->clanMembers) ids.push_back(member->id);
        return ids;
    }
};

// A clan id of -1 means no clan and ends the reading: four bytes are consumed and the string
// behind them is left alone. Clan, member entry, chat message and wait sign are all set
// beforehand, because on an empty state the expectations would hold even if the message did
// nothing.
TEST_F(ClanMessagesTest, NoClanReadsNothingMoreAndEmptiesTheLists) {
    me->clan = std::make_shared<ClanInfo>();
    panel->clanMembers = std::make_shared<std::vector<ClanMemberPtr>>(1);
    PanelMessage::messages.add(std::make_shared<PanelMessage>());
    WaitInfo::showWait();
    auto m = MessageBuilder(-53).writeInt(-1).writeUTF("ignored");
    const auto message = m.build();
    deliver(message);
    EXPECT_EQ(testsupport::bytesRead(message, m.payload()), 4);
    EXPECT_FALSE(WaitInfo::isWaiting);
    EXPECT_FALSE(me->clan);
    EXPECT_TRUE(panel->clanMembers->empty());
    EXPECT_EQ(PanelMessage::messages.size(), 0);
}

// Comparing the bytes read with the payload size pins the whole layout: a field read too short or
// too long would shift everything after it. The clan is set to null before each pass, so the
// record has to be created by the message. The message count is 1 after both passes, so the second
// answer does not pile up on the first.
TEST_F(ClanMessagesTest, MyClanMakesTheRecordAndReadsMembersAndMessages) {
    for (const int32_t memberCount : {0, 2}) {
        SCOPED_TRACE(memberCount);
        me->clan = nullptr;
        auto m = myClan(memberCount, 30);
        m.writeByte(1).writeByte(0).writeInt(1).writeInt(8).writeUTF("S").writeByte(2).writeInt(0);
        m.writeUTF("hello").writeByte(0);
        const auto message = m.build();
        deliver(message);
        EXPECT_EQ(testsupport::bytesRead(message, m.payload()), static_cast<int32_t>(m.payload().size()));
        ASSERT_TRUE(me->clan);
        EXPECT_EQ(me->clan->clanId, 5);
        EXPECT_EQ(me->clan->maxMembers, 30);
        EXPECT_EQ(me->clan->level, 2);
        EXPECT_EQ(me->clanRole, 1);
        ASSERT_TRUE(panel->clanMembers);
        EXPECT_EQ(panel->clanMembers->size(), static_cast<size_t>(memberCount));
        EXPECT_EQ(PanelMessage::messages.size(), 1);
    }
    // Uses the members left by the last pass, the one with two rows. The 7 shows that the long row
    // layout was read.
    EXPECT_EQ(panel->clanMembers->at(1)->personalCapsules, 7);
    EXPECT_TRUE(recorder.calls.empty());
    // Up to here the clan tab was not on screen and no call was recorded. With the tab shown, the
    // same command lays it out anew through initClanTab.
    showMainTab(3);
    deliver(myClan(0, 30).writeByte(0).build());
    EXPECT_EQ(recorder.on(panel.get()), (Names{"initClanTab"}));
}

// Running out of bytes must not skip the step that updates the tab. Both messages break off in the
// middle of a record, the half-read record is not added to the list, and the panel calls still
// follow: initClanTab for -53 and refreshClanTab for -51.
TEST_F(ClanMessagesTest, ACutShortMessageRecordStillRefreshesTheClanTab) {
    showMainTab(3);
    panel->isClanMessageView = true;
    // The record ends inside its sender name.
    deliver(myClan(0, 30).writeByte(1).writeByte(0).writeInt(1).writeInt(8).build());
    // Ends right after the message id, before the sender's id.
    deliver(MessageBuilder(-51).writeByte(0).writeInt(2).build());
    EXPECT_EQ(recorder.on(panel.get()), (Names{"initClanTab", "refreshClanTab"}));
    EXPECT_EQ(PanelMessage::messages.size(), 0);
}

// initClanTab is what turns the message view on here, with a clan set and the clan tab current.
// Its effect is asserted first, since the row count below depends on that view: 2 header rows plus
// 2 messages make 4.
TEST_F(ClanMessagesTest, ANewClanMessageShowsInTheOpenMessageView) {
    me->clan = std::make_shared<ClanInfo>();
    showMainTab(3);
    panel->initClanTab();
    ASSERT_TRUE(panel->isClanMessageView);
    recorder.calls.clear();
    for (const int32_t id : {1, 2}) deliver(clanChat(id).build());
    EXPECT_EQ(PanelMessage::messages.size(), 2);
    EXPECT_EQ(recorder.on(panel.get()), (Names{"refreshClanTab", "refreshClanTab"}));
    EXPECT_EQ(panel->rowCount, 4) << "the two lines under the header rows";
}

// A bag list on screen, the clan tab seen before in its message view: the clan's answers keep their
// data and leave the list's rows alone; on the clan tab they re-lay it out.
TEST_F(ClanMessagesTest, ClanAnswersReLayOutOnlyTheShownClanTab) {
    // The message is held as a function because each case is delivered twice, and a fresh builder
    // is made for each delivery.
    struct Case {
        std::string name;
        std::function<MessageBuilder()> message;
        Names onClanTab;
    };
    // writeMember changes the builder it is given and returns nothing, so these two messages need
    // a named builder instead of one chained expression.
    const auto join = [] {
        MessageBuilder m(-52);
        m.writeByte(0);
        writeMember(m, 12, 2, false);
        return m;
    };
    const auto viewed = [] {
        MessageBuilder m(-50);
        m.writeByte(1);
        writeMember(m, 3, 0, false);
        return m;
    };
    const std::vector<Case> cases{
        {"member joins", join, {"refreshClanTab"}},
        {"member leaves", [] { return MessageBuilder(-52).writeByte(1).writeByte(0); }, {"refreshClanTab"}},
        {"another clan's members", viewed, {"refreshClanTab"}},
        {"search finds none", [] { return MessageBuilder(-47).writeByte(0); }, {"refreshClanTab"}},
        {"my clan's record", [] { return myClan(1, 30).writeByte(0); }, {"initClanTab"}},
        {"clan chat", [] { return clanChat(3); }, {"refreshClanTab"}},
        {"I leave my clan", [] { return MessageBuilder(-53).writeInt(-1); }, {"initClanTab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clan, list and view flags are set again for every case, because a case such as leaving
        // the clan or viewing another one changes them for the next. The single member gives the
        // leave message a row at index 0.
        me->clan = std::make_shared<ClanInfo>();
        panel->clanMembers = std::make_shared<std::vector<ClanMemberPtr>>();
        panel->clanMembers->push_back(std::make_shared<ClanMember>());
        showMainTab(1);
        panel->isClanListView = panel->isClanMemberView = false;
        panel->isClanMessageView = true;
        // Distinctive values for a foreign list: 40 rows of 24 make 960 pixels, scrolled to 600. A
        // clan layout would overwrite them with its own row count, so unchanged values prove that
        // the shown list was left alone.
        panel->rowCount = 40, panel->rowHeight = 24, panel->selected = 7;
        panel->scrollMaxY = 40 * 24 - panel->listH;
        panel->scrollY = panel->scrollTargetY = 600;
        deliver(c.message().build());
        EXPECT_EQ((std::array{panel->rowCount, panel->rowHeight, panel->selected, panel->scrollY}),
                  (std::array{40, 24, 7, 600}));
        // Looks at the whole recorder, not just at the panel's calls.
        EXPECT_TRUE(recorder.calls.empty());

        // Second half, now with the clan tab in front. The view flags are set back because the
        // first delivery may have switched the view even though the tab was hidden. The member
        // list is not refilled, so this delivery works on what the first one left.
        me->clan = std::make_shared<ClanInfo>();
        showMainTab(3);
        panel->isClanListView = panel->isClanMemberView = false;
        panel->isClanMessageView = true;
        deliver(c.message().build());
        EXPECT_EQ(recorder.on(panel.get()), c.onClanTab);
    }
}

// A join adds a row without looking for its id: the same message sent twice gives two members with
// id 10. The row count follows as 2 header rows plus the members, so 4 here and 3 after one has
// left.
TEST_F(ClanMessagesTest, MemberChangesKeepTheListAndTheRowCountInStep) {
    showMainTab(3);
    panel->isClanMemberView = true;
    MessageBuilder join(-52);
    join.writeByte(0);
    writeMember(join, 10, 2, false);
    deliver(join.build());
    deliver(join.build());
    EXPECT_EQ(panel->clanMembers->size(), 2u);
    EXPECT_EQ(panel->clanMembers->at(0)->personalCapsules, 0);
    EXPECT_EQ(recorder.on(panel.get()), (Names{"refreshClanTab", "refreshClanTab"}));
    EXPECT_EQ(panel->rowCount, 4);

    // The byte after the kind is a position in the list, not a member id. Positions 5 and -1 lie
    // outside a list of two and must remove nothing; position 1 is the last valid one.
    deliver(MessageBuilder(-52).writeByte(1).writeByte(5).build());
    deliver(MessageBuilder(-52).writeByte(1).writeByte(-1).build());
    EXPECT_EQ(panel->rowCount, 4);
    deliver(MessageBuilder(-52).writeByte(1).writeByte(1).build());
    EXPECT_EQ(panel->rowCount, 3);
    EXPECT_EQ(panel->clanMembers->size(), 1u);
}

// Kind 2 looks the member up by id. Id 99 matches no row, so it is neither added nor put in place
// of another. Id 10 matches row 0 and also my own id, so my clanRole goes from 2 to 1 together
// with the row.
TEST_F(ClanMessagesTest, ChangedMemberReplacesItsRowAndMyRole) {
    me->id = 10;
    me->clanRole = 2;
    panel->clanMembers = std::make_shared<std::vector<ClanMemberPtr>>();
    for (int32_t id : {10, 11}) {
        auto member = std::make_shared<ClanMember>();
        member->id = id;
        panel->clanMembers->push_back(member);
    }
    MessageBuilder unknown(-52);
    unknown.writeByte(2);
    writeMember(unknown, 99, 0, false);
    deliver(unknown.build());
    EXPECT_EQ(memberIds(), (std::vector<int32_t>{10, 11}));

    MessageBuilder mine(-52);
    mine.writeByte(2);
    writeMember(mine, 10, 1, false);
    deliver(mine.build());
    EXPECT_EQ(panel->clanMembers->at(0)->role, 1);
    EXPECT_EQ(me->clanRole, 1);
    EXPECT_TRUE(recorder.calls.empty());
}

// The first byte is the member count. Even an empty answer switches from the clan list to the
// members view and leaves the 2 header rows; one member makes it 3.
TEST_F(ClanMessagesTest, ViewedClanShowsTheMembersMode) {
    showMainTab(3);
    panel->isClanListView = true;
    deliver(MessageBuilder(-50).writeByte(0).build());
    EXPECT_TRUE(panel->otherClanMembers->empty());
    EXPECT_EQ(panel->rowCount, 2);
    EXPECT_TRUE(panel->isClanMemberView);
    EXPECT_FALSE(panel->isClanListView);
    EXPECT_EQ(recorder.on(panel.get()), (Names{"refreshClanTab"}));
    MessageBuilder m(-50);
    m.writeByte(1);
    writeMember(m, 3, 0, false);
    deliver(m.build());
    EXPECT_EQ(panel->rowCount, 3);
}

// A clan search record: id, name, slogan, emblem, power, leader, members, limit, founded.
void writeClanRecord(MessageBuilder& m, int32_t id) {
    m.writeInt(id).writeUTF("C").writeUTF("S").writeByte(200).writeUTF("1M").writeUTF("L");
    m.writeByte(3).writeByte(20).writeInt(1000);
}

TEST_F(ClanMessagesTest, SearchResultsFillTheListOrSayNoneFound) {
    showMainTab(3);
    MessageBuilder two(-47);
    two.writeByte(2);
    writeClanRecord(two, 1);
    writeClanRecord(two, 2);
    deliver(two.build());
    ASSERT_EQ(panel->clanSearchResults.size(), 2u);
    EXPECT_EQ(panel->clanSearchResults[1]->clanId, 2);
    // The byte 200 does not fit a signed byte, where it would be -56, so getting 200 back shows
    // that the emblem id is read as unsigned.
    EXPECT_EQ(panel->clanSearchResults[1]->imageId, 200);
    EXPECT_EQ(panel->clanSearchResults[1]->foundedAt, 1000);
    EXPECT_TRUE(panel->clanWaitText.empty());

    // Starts from the members view, so that the switch back to the list has something to change. A
    // count of 0 empties the earlier results and sets the text saying that none were found.
    panel->isClanMemberView = true;
    deliver(MessageBuilder(-47).writeByte(0).build());
    EXPECT_TRUE(panel->clanSearchResults.empty());
    EXPECT_EQ(panel->clanWaitText, TextTable::cannotFindClanText);
    EXPECT_TRUE(panel->isClanListView);
    EXPECT_FALSE(panel->isClanMemberView);
    EXPECT_EQ(recorder.on(panel.get()), (Names{"refreshClanTab", "refreshClanTab"}));

    // A negative count is not the same as none found: it must not open the list view.
    panel->isClanListView = false;
    deliver(MessageBuilder(-47).writeByte(-1).build());
    EXPECT_FALSE(panel->isClanListView);
}

// Both records carry id 4, so the second replaces the first: one set remains, with the name and
// prices sent last, and one -62 request goes out instead of two. The session has to exist before
// the delivery to capture that request.
TEST_F(ClanMessagesTest, EmblemSetsAreListedOncePerIdAndRequestedOnce) {
    testsupport::CapturingSession sent;
    me->clan = std::make_shared<ClanInfo>();
    MessageBuilder m(-46);
    m.writeByte(1).writeByte(2).writeByte(4).writeUTF("first").writeInt(1).writeInt(2);
    m.writeByte(4).writeUTF("second").writeInt(3).writeInt(4);
    deliver(m.build());
    ASSERT_EQ(ClanImage::requested.size(), 1u);
    const auto& set = *ClanImage::requested[0];
    EXPECT_EQ(set.name, "second");
    EXPECT_EQ((std::array{set.coinPrice, set.gemPrice}), (std::array{3, 4}));
    EXPECT_EQ(sent.withCommand(-62).size(), 1u);
    EXPECT_EQ(recorder.on(panel.get()), (Names{"showClanIconChooser"}));

    // Without a clan the chooser stays closed, but the sets are still taken in. The old set 4 is
    // gone and 9 stands alone, so a new answer replaces the listed sets.
    me->clan = nullptr;
    recorder.calls.clear();
    deliver(MessageBuilder(-46).writeByte(3).writeByte(1).writeByte(9).writeUTF("x").writeInt(0).writeInt(0).build());
    ASSERT_EQ(ClanImage::requested.size(), 1u);
    EXPECT_EQ(ClanImage::requested[0]->id, 9);
    EXPECT_TRUE(recorder.calls.empty());
}

// Kind 4 alters an existing clan record and does not create one. The first delivery must leave the
// clan null; the second sets emblem and slogan and keeps the name.
TEST_F(ClanMessagesTest, EmblemChangeNeedsMyClan) {
    deliver(MessageBuilder(-46).writeByte(4).writeByte(7).writeUTF("New").build());
    EXPECT_FALSE(me->clan);
    me->clan = std::make_shared<ClanInfo>();
    me->clan->name = "Kept";
    deliver(MessageBuilder(-46).writeByte(4).writeByte(7).writeUTF("New").build());
    EXPECT_EQ(me->clan->imageId, 7);
    EXPECT_EQ(me->clan->slogan, "New");
    EXPECT_EQ(me->clan->name, "Kept");
}

}  // namespace
