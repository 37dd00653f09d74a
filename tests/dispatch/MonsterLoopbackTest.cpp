#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "actors/MobFixture.h"
#include "dispatch/GameDataBodies.h"
#include "dispatch/GameDataState.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/MapRoad.h"
#include "support/Waiting.h"

using namespace testsupport;

namespace {

const std::vector<uint8_t> kMobData{0x01, 0x00, 0x00, 0x00, 0x0A, 0x0C, 0x00, 0x01,
                                    0x01, 0xFF, 0xFB, 0xFF, 0xF4, 0x00, 0x00, 0x00};

// The map group with two static monster templates: 0 is packaged, 1 is not.
std::vector<int8_t> mapGroupOfTwoMonsters() {
    MessageBuilder m(0);
    m.writeByte(6).writeByte(2).writeUTF("Town").writeUTF("Cave");
    m.writeByte(1).writeUTF("Elder").writeShort(10).writeShort(11).writeShort(12);
    m.writeByte(1).writeByte(2).writeUTF("Talk").writeUTF("Now");
    m.writeByte(2);
    m.writeByte(0).writeUTF("Slime").writeInt(200).writeByte(30).writeByte(2).writeByte(1);
    m.writeByte(0).writeUTF("Bat").writeInt(200).writeByte(30).writeByte(2).writeByte(1);
    return m.payload();
}

// My character's stats: 1000 HP and 500 MP.
MessageBuilder myStats() {
    MessageBuilder m(-42);
    m.writeInt(900).writeInt(400).writeInt(10).writeInt(1000).writeInt(500).writeInt(1000).writeInt(500);
    m.writeByte(5).writeByte(20).writeByte(20).writeByte(1).writeInt(10).writeInt(5).writeByte(1);
    m.writeLong(0).writeShort(1).writeShort(0).writeByte(0);
    return m;
}

class MonsterLoopbackTest : public ::testing::Test {
  protected:
    void step() {
        client.host().tick();
        client.host().repaint();
        while (auto frame = client.server().readFrame(1)) frames.push_back(*frame);
    }
    bool runUntil(const std::function<bool()>& done) {
        return waitUntil(done, [this] { step(); });
    }
    size_t framesOf(int8_t command) const {
        size_t n = 0;
        for (const auto& f : frames) n += f.command == command ? 1 : 0;
        return n;
    }

    // The regeneration pulse follows the clock: a slow run must not see my HP grow.
    FakeClock clock;
    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
    std::vector<LoopbackServer::Frame> frames;
};

}  // namespace

TEST_F(MonsterLoopbackTest, MonstersOfTheMapAskForTheirDataStrikeDieAndComeBack) {
    mobtest::writePackaged("Mob/0/data", kMobData);
    ASSERT_TRUE(road.logIn());
    ASSERT_TRUE(road.loadGameData(mapGroupOfTwoMonsters()));
    road.sendTileTypesAndTask();
    road.sendMyCharacter(MapRoad::defaultCharacter());
    auto body = MapRoad::defaultBody();
    // The packaged monster stands beside my arrival point, so its strike is a melee one.
    body.mobs = {MapMob{0, 200, 110, 192}, MapMob{1, 200, 300, 192}};
    ASSERT_TRUE(road.enterMap(MapRoad::defaultHeader(), body, 20, 20, 8).has_value());
    frames = client.skipped();
    const auto me = Char::getOwnCharacter();
    client.send(myStats());
    ASSERT_TRUE(runUntil([&] { return me->hp == 1000; }));
    for (int i = 0; i < 20; ++i) step();

    // One template request, for the monster whose data is not packaged.
    std::vector<std::vector<uint8_t>> asked;
    for (const auto& f : frames)
        if (f.command == 11) asked.push_back(f.payload);
    EXPECT_EQ(asked, (std::vector<std::vector<uint8_t>>{{1}}));
    const MobPtr mob = GameScreen::mobs.at(0);
    ASSERT_NE(mob, nullptr);
    EXPECT_EQ(mob->w, 10);

    // The server's attack: the monster strikes and my HP falls by the damage once.
    client.send(MessageBuilder(-11).writeByte(0).writeInt(70).writeInt(0));
    bool struck = false;
    ASSERT_TRUE(runUntil([&] {
        struck = struck || mob->status == Mob::STATUS_ATTACK;
        return me->hp == 930;
    }));
    EXPECT_TRUE(struck);
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(me->hp, 930);

    // The server's death: it bounces and vanishes.
    client.send(MessageBuilder(-12).writeByte(0).writeInt(200).writeBool(false).writeByte(0));
    bool bounced = false;
    ASSERT_TRUE(runUntil([&] {
        bounced = bounced || (mob->isKilled && mob->attackMode > 0);
        return mob->isKilled && mob->status == Mob::STATUS_ABSENT;
    }));
    EXPECT_TRUE(bounced);
    EXPECT_EQ(GameScreen::mobs.size(), 2);

    // The respawn: home, status 5, full HP.
    client.send(MessageBuilder(-13).writeByte(0).writeByte(0).writeByte(0).writeInt(250));
    ASSERT_TRUE(runUntil([&] { return !mob->isKilled; }));
    EXPECT_EQ(mob->status, Mob::STATUS_MOVE);
    EXPECT_EQ(mob->x, mob->xFirst);
    EXPECT_EQ(mob->y, mob->yFirst);
    EXPECT_EQ(mob->hp, 250);
    EXPECT_EQ(mob->maxHp, 250);
    EXPECT_EQ(me->hp, 930);
    EXPECT_EQ(framesOf(11), 1u);
}
