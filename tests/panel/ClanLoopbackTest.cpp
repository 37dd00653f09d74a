/*
 * Plays a clan search and a member request through the client, with the loopback server at the
 * other end. Server messages go in through deliver(), which runs the client until the panel shows
 * their effect; the panel's own menu command must then send the right request back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "actors/ClanInfo.h"
#include "actors/ClanMember.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "dispatch/ServerTalkRoad.h"
#include "panel/TabPanel.h"
#include "platform/Thread.h"

using namespace testsupport;

namespace {

// My character, without a clan, on the road's map; the clan answers come over the loopback server.
class ClanLoopbackTest : public dispatchtest::ServerTalkRoad {
  protected:
    // Sends the message and runs the client until ready holds; whether it did within thirty seconds.
    bool deliver(const MessageBuilder& message, const std::function<bool()>& ready) {
        client.send(message);
        // The condition is tested before the first tick and once more after the loop, so one met
        // during the last pass still counts.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!ready() && std::chrono::steady_clock::now() < deadline) {
            client.host().tick();
            client.host().repaint();
            platform::Thread::sleepMillis(1);
        }
        return ready();
    }
    // A found clan: id, name, slogan, image, power, leader, members, limit, founded.
    static void writeClan(MessageBuilder& m, int32_t id, const std::string& name) {
        // The client reads the fields in this order. Just id and name vary, so the test tells
        // clans apart by them.
        m.writeInt(id).writeUTF(name).writeUTF("Hold the pass").writeByte(4).writeUTF("2M").writeUTF("Vell");
        m.writeByte(5).writeByte(20).writeInt(1000);
    }
    static void writeMember(MessageBuilder& m, int32_t id) {
        m.writeInt(id).writeShort(1).writeShort(-1).writeShort(2).writeShort(3).writeUTF("Orrin");
        m.writeByte(2).writeUTF("1k").writeInt(4).writeInt(5).writeInt(6).writeInt(0);
    }
};

}  // namespace

TEST_F(ClanLoopbackTest, TheSearchAnswerFillsTheListAndAClansMembersAreShownOnRequest) {
    const auto& panel = MainCanvas::panel;
    Char::getOwnCharacter()->clan.reset();
    panel->isClanListView = true;
    MessageBuilder found(-47);
    // The count goes ahead of the entries and must match the number of writeClan calls below.
    found.writeByte(2);
    writeClan(found, 31, "Thornkeep");
    writeClan(found, 32, "Ashwick");
    ASSERT_TRUE(deliver(found, [&] { return panel->clanSearchResults.size() == 2; }));
    EXPECT_TRUE(panel->isClanListView);
    // Two results make 4 rows, so two other rows come first: row 2 is Thornkeep and row 3 is
    // Ashwick.
    EXPECT_EQ(panel->rowCount, 4);
    EXPECT_EQ(panel->clanTitle, "Clan list");

    panel->selected = 3;
    panel->fireClan();
    const auto& commands = MainCanvas::menu->commands;
    ASSERT_EQ(commands.size(), 2);
    ASSERT_EQ(commands.at(1)->action, 4001);
    commands.at(1)->perform();
    const auto asked = client.awaitFrame(-50);
    ASSERT_TRUE(asked);
    // Ashwick's id 32 as a four-byte integer, high byte first; a 31 at the end would mean the row
    // was taken one too low.
    EXPECT_EQ(asked->payload, (std::vector<uint8_t>{0, 0, 0, 32}));

    MessageBuilder members(-50);
    members.writeByte(1);
    writeMember(members, 40);
    ASSERT_TRUE(deliver(members, [&] { return panel->isClanMemberView; }));
    EXPECT_EQ(panel->rowCount, 3);
    // The members message carries no clan name, so the title has to come from the clan picked
    // before.
    EXPECT_EQ(panel->clanTitle, "Member Ashwick");
    // One member makes 3 rows, so the first member sits at row 2, as the first clan did.
    panel->selected = 2;
    EXPECT_EQ(panel->getSelectedClanMember()->id, 40);
}
