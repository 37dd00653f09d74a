/*
 * Hands the client hand-built server messages about other players and checks what they leave in
 * the shared game statics: the character list, the ground items and the arriving ships. Each
 * message is written field by field in wire order, delivered at once, and its result is then read
 * back from the characters on the map. Where a message refers to somebody absent or carries too
 * many entries, the test compares the number of bytes read with the payload, which shows at which
 * field the handler stopped.
 */
#include <gtest/gtest.h>

#include "actors/EffectCharacter.h"
#include "actors/MapItem.h"
#include "dispatch/FightFixture.h"
#include "support/CapturingSession.h"
#include "support/MessageBuilder.h"

using namespace testsupport;
using namespace dispatchtest;

namespace {

// The defaults give character 7 without a mount and with the full tail, so a test sets just the
// fields it is about.
struct Arrival {
    int32_t charId = 7;
    int32_t clanId = 0;
    int16_t x = 200, y = 192;
    int8_t planet = 1;
    int8_t arrival = 0;
    int16_t mount = -1;
    int8_t flag = 4;
    bool withTail = true;
};

// The write order is the wire order, so moving one write shifts every field behind it. The tail
// carries aura 11, set effect -3 and hat 13, the values the first test looks for.
MessageBuilder enterMessage(const Arrival& a) {
    MessageBuilder m(-5);
    m.writeInt(a.charId).writeInt(a.clanId);
    writeCharInfo(m, a.x, a.y, "Rival", a.planet);
    m.writeByte(a.arrival).writeByte(0).writeShort(a.mount).writeByte(a.flag).writeByte(1);
    if (a.withTail) m.writeShort(11).writeByte(-3).writeShort(13);
    return m;
}

class PlayerMessagesTest : public FightFixture {};

}  // namespace

TEST_F(PlayerMessagesTest, AnEnteringPlayerJoinsTheMapWithItsLooksAndTail) {
    enterMessage({}).deliver();
    const auto c = GameScreen::findCharInMap(7);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "Rival");
    EXPECT_EQ(c->cx, 200);
    EXPECT_EQ(c->flagId, 4);
    EXPECT_TRUE(c->isFused);
    EXPECT_EQ(c->auraId, 11);
    EXPECT_EQ(c->setEffectId, -3);
    EXPECT_EQ(c->hatId, 13);
    EXPECT_FALSE(c->hasMount);
    Arrival drawn;
    drawn.charId = 8;
    // A clan id of -100 makes the entering character an EffectCharacter. The cast below gives null
    // for a plain character as well as for a missing one, so one check covers both.
    drawn.clanId = -100;
    enterMessage(drawn).deliver();
    EXPECT_NE(std::dynamic_pointer_cast<EffectCharacter>(GameScreen::findCharInMap(8)), nullptr);
}

TEST_F(PlayerMessagesTest, AnIdAlreadyOnTheMapKeepsTheOldCharacterButLinksItsCreature) {
    const auto old = addChar(7, 50, 192);
    auto creature = addMob(0, 0);
    // The creature belongs to the player whose character id equals its mobId, here 7.
    creature->mobId = 7;
    creature->isSummoned = true;
    enterMessage({}).deliver();
    EXPECT_EQ(GameScreen::chars.size(), 1);
    EXPECT_EQ(GameScreen::chars.at(0), old);
    EXPECT_EQ(old->cx, 50);
    // The creature goes to the position in the message, not to the old character's: x 200 as sent,
    // and y 192 - 40 = 152.
    EXPECT_EQ(creature->x, 200);
    EXPECT_EQ(creature->y, 152);
}

TEST_F(PlayerMessagesTest, ArrivalByShip) {
    struct Case {
        int8_t arrival;
        int16_t y;
        bool ship;
        int32_t planet;
    };
    // A ship needs arrival 1 or 3 and also a y that is low enough: 10 brings one, 11 does not.
    // Arrival 3 expects ship planet 3 although the character's own planet is 1, so that planet
    // does not come from the character.
    const Case cases[] = {{1, 10, true, 1}, {3, 10, true, 3}, {1, 11, false, 0}, {2, 10, false, 0}};
    for (const auto& c : cases) {
        // Character 7 left over from the previous case would be kept instead of the new one, and
        // old ships would spoil the count.
        GameScreen::chars.clear();
        TransportShip::ships.clear();
        Arrival a;
        a.arrival = c.arrival;
        a.y = c.y;
        enterMessage(a).deliver();
        const auto entered = GameScreen::findCharInMap(7);
        ASSERT_NE(entered, nullptr);
        ASSERT_EQ(TransportShip::ships.size(), c.ship ? 1 : 0) << int(c.arrival) << " " << c.y;
        EXPECT_EQ(entered->isTeleportHidden, c.ship);
        // Without a ship there is nothing at index 0, and the planet in those rows is a filler.
        if (!c.ship) continue;
        const auto ship = TransportShip::ships.at(0);
        EXPECT_EQ(ship->planet, c.planet);
        EXPECT_EQ(ship->charId, 7);
        EXPECT_FALSE(ship->isMe);
    }
}

TEST_F(PlayerMessagesTest, Mounts) {
    struct Case {
        int16_t mount;
        int32_t variant;
        int16_t mountId;
    };
    // Mounts 350 and 348 differ in the variant alone and leave mountId at 0. The id itself is kept
    // for 30005 but not for 29999, so the limit lies between these two.
    const Case cases[] = {{350, 1, 0}, {348, 0, 0}, {29999, 0, 0}, {30005, 0, 30005}};
    for (const auto& c : cases) {
        GameScreen::chars.clear();
        Arrival a;
        a.mount = c.mount;
        enterMessage(a).deliver();
        const auto entered = GameScreen::findCharInMap(7);
        ASSERT_NE(entered, nullptr);
        EXPECT_TRUE(entered->hasMount) << c.mount;
        EXPECT_EQ(entered->mountVariant, c.variant) << c.mount;
        EXPECT_EQ(entered->mountId, c.mountId) << c.mount;
    }
}

TEST_F(PlayerMessagesTest, AnEntryWithoutTheTailKeepsAuraSetEffectAndHat) {
    // Must exist before the delivery, because the flag request goes out while the entry is being
    // handled.
    CapturingSession sent;
    Arrival a;
    a.withTail = false;
    enterMessage(a).deliver();
    const auto c = GameScreen::findCharInMap(7);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->auraId, -1);
    EXPECT_EQ(c->setEffectId, -1);
    EXPECT_EQ(c->hatId, -1);
    EXPECT_EQ(c->flagId, 4);
    // The flag is announced: without the flag table it is asked for.
    const auto asked = sent.withCommand(-103);
    ASSERT_EQ(asked.size(), 1u);
    // The second byte is the flag id 4 that the entry carried.
    EXPECT_EQ(asked[0].payload, (std::vector<int8_t>{2, 4}));
}

TEST_F(PlayerMessagesTest, LeavingTheMap) {
    const auto leaving = addChar(7, 50, 192);
    leaving->isLeavingMap = true;
    const auto invisible = addChar(8, 60, 192);
    invisible->isInvisible = true;
    addChar(9, 70, 180);
    // Character 7 is already leaving and stays listed. 8 is invisible and goes without an effect,
    // 9 goes and leaves effect 60 where it stood, and 42 is on no list and must do no harm.
    for (int32_t id : {7, 8, 9, 42}) MessageBuilder(-6).writeInt(id).deliver();
    ASSERT_EQ(GameScreen::chars.size(), 1);
    EXPECT_EQ(GameScreen::chars.at(0), leaving);
    EXPECT_EQ(attachedEffects(), (std::vector<ShownEffect>{{60, 70, 180}}));
}

TEST_F(PlayerMessagesTest, WalkingDyingAndDropping) {
    const auto c = addChar(7, 50, 192);
    const auto unknown = MessageBuilder(-7).writeInt(8).writeShort(1).writeShort(2).payload();
    // For an unknown character the handler stops after the four id bytes and leaves both
    // coordinates unread.
    EXPECT_EQ(bytesRead(deliver(-7, unknown), unknown), 4);
    MessageBuilder(-7).writeInt(7).writeShort(96).writeShort(192).deliver();
    EXPECT_GT(c->lastSyncTime, 0);
    MessageBuilder(-14).writeInt(7).writeShort(31).writeShort(2).writeShort(80).writeShort(192).deliver();
    ASSERT_EQ(GameScreen::items.size(), 1);
    // The item starts at the character's x, and the sent 80 is where it ends up.
    EXPECT_EQ(GameScreen::items.at(0)->x, c->cx);
    EXPECT_EQ(GameScreen::items.at(0)->xEnd, 80);
    MessageBuilder(-8).writeInt(7).writeByte(2).writeShort(90).writeShort(192).deliver();
    EXPECT_EQ(c->pkPoints, 2);
    EXPECT_EQ(c->pendingMoveX, 90);
}

TEST_F(PlayerMessagesTest, SkillsOnMonstersAndCharacters) {
    const auto attacker = addChar(7, 300, 192);
    const auto first = addMob(200, 192);
    const auto second = addMob(250, 192);
    const auto target = addChar(8, 400, 192);
    MessageBuilder m(-4);
    // After skill 2 come a count of two monsters and their list indices 0 and 1. The character ids
    // that follow have no count and run to the end of the message. Id 1 is the own character, and
    // the absent 99 keeps its place as a null entry.
    m.writeInt(7).writeByte(2).writeByte(2).writeByte(0).writeByte(1).writeInt(8).writeInt(1).writeInt(99);
    m.deliver();
    EXPECT_EQ(attacker->skillPaint, GameScreen::skillPaints[2]);
    EXPECT_EQ(attacker->attackMobs, (std::vector<MobPtr>{first, second}));
    EXPECT_EQ(attacker->attackChars, (std::vector<CharPtr>{target, me, nullptr}));
    // With characters among the targets the first of them takes the focus and no monster does. The
    // attacker at 300 then faces right, towards 400, although both monsters stand to its left.
    EXPECT_EQ(attacker->charFocus, target);
    EXPECT_EQ(attacker->mobFocus, nullptr);
    EXPECT_EQ(attacker->dir, 1);

    // Without character ids the first listed monster, index 1, gets the focus.
    MessageBuilder(-4).writeInt(7).writeByte(0).writeByte(1).writeByte(1).deliver();
    EXPECT_EQ(attacker->mobFocus, second);

    MessageBuilder eleven(-4);
    eleven.writeInt(7).writeByte(0).writeByte(1).writeByte(0);
    for (int i = 0; i < 11; ++i) eleven.writeInt(8);
    const auto payload = eleven.payload();
    // Four id bytes, the skill, the monster count, one index and ten ids of four bytes make 47.
    // The eleventh id stays unread.
    EXPECT_EQ(bytesRead(deliver(-4, payload), payload), 4 + 1 + 1 + 1 + 40);
    EXPECT_EQ(attacker->attackChars.size(), 10u);
}

TEST_F(PlayerMessagesTest, ASkillOnMonstersReadsTenAtMost) {
    const auto attacker = addChar(7, 300, 192);
    const auto mob = addMob(200, 192);
    MessageBuilder m(54);
    m.writeInt(7).writeByte(1);
    for (int i = 0; i < 12; ++i) m.writeByte(0);
    const auto payload = m.payload();
    // Here the monsters have no count either: 4 id bytes, the skill and ten indices are read, and
    // the last two indices are left.
    EXPECT_EQ(bytesRead(deliver(54, payload), payload), 4 + 1 + 10);
    EXPECT_EQ(attacker->attackMobs.size(), 10u);
    EXPECT_EQ(attacker->mobFocus, mob);
    // The monster at 200 is to the left of the attacker at 300.
    EXPECT_EQ(attacker->dir, -1);
    // An id beyond the animation table ends the message.
    const auto beyond = MessageBuilder(54).writeInt(7).writeByte(3).writeByte(0).payload();
    EXPECT_EQ(bytesRead(deliver(54, beyond), beyond), 5);
}

TEST_F(PlayerMessagesTest, PositionListsSkipAbsentCharacters) {
    const auto c = addChar(7, 50, 192);
    const auto none = MessageBuilder(18).writeByte(0).writeInt(7).payload();
    EXPECT_EQ(bytesRead(deliver(18, none), none), 1);
    MessageBuilder m(18);
    // Nobody has id 99, yet its two shorts and its int must still be read, or the entry for
    // character 7 would start at the wrong byte.
    m.writeByte(2).writeInt(99).writeShort(1).writeShort(2).writeInt(3);
    m.writeInt(7).writeShort(60).writeShort(168).writeInt(321);
    m.deliver();
    EXPECT_EQ(c->cx, 60);
    EXPECT_EQ(c->cy, 168);
    EXPECT_EQ(c->hp, 321);
    EXPECT_EQ(c->hpSync, 321);
}

TEST_F(PlayerMessagesTest, AFastMoveWithoutTheSecondIdPlacesNobody) {
    const auto c = addChar(7, 50, 192);
    MessageBuilder(58).writeInt(7).writeShort(300).writeShort(168).deliver();
    ASSERT_TRUE(c->teleportIn.has_value());
    // The move is held back with its target in the last two places, so the character itself still
    // stands at 50.
    EXPECT_EQ(*c->teleportIn, (std::array<int16_t, 3>{0, 300, 168}));
    EXPECT_EQ(c->cx, 50);
    // The trailing 1 is the own character's id, and it is that character which is placed at 300.
    MessageBuilder(58).writeInt(7).writeShort(300).writeShort(168).writeInt(1).deliver();
    EXPECT_EQ(me->cx, 300);
}
