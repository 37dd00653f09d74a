/*
 * Covers command -45, where the server tells which character uses a skill and what it does. A
 * message starts with an action byte, a character id and an animation id, and the rest depends on
 * the action. The fixture places my character, another one and four monsters on flat ground, and
 * the tests deliver messages and read the state of these actors. Several tests also check how many
 * bytes remain, which shows where reading stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/SkillFixture.h"
#include "support/DispatchClient.h"
#include "support/FakeClock.h"
#include "support/MessageBuilder.h"
#include "support/TileFixture.h"

using actortest::ActorState;
using actortest::otherCharAt;
using skilltest::addMob;
using skilltest::fillSkillPaints;
using testsupport::MessageBuilder;
using testsupport::TileFixture;

namespace {

constexpr int32_t kMyId = 1, kOtherId = 7;

class SkillUseMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The animation table must reach id 42, which the tests look up, and must not reach 900,
        // which one test uses as an id outside it.
        fillSkillPaints(50, 4);
        me = Char::getOwnCharacter();
        me->id = kMyId;
        me->cx = 100;
        me->cy = TileFixture::kFlatGroundY;
        other = otherCharAt(200, TileFixture::kFlatGroundY, 1);
        other->id = kOtherId;
        // The character has to be in this list to be found by its id; an id missing from it, such
        // as 99, ends the message early.
        GameScreen::chars.add(other);
        // Monsters 0 to 3 stand at x 150, 170, 190 and 210; the stun message names number 3.
        for (int32_t i = 0; i < 4; ++i) addMob(i, 150 + i * 20, TileFixture::kFlatGroundY);
    }

    static MessageBuilder head(int32_t action, int32_t charId, int16_t skillPaintId) {
        MessageBuilder m(-45);
        m.writeByte(static_cast<int8_t>(action)).writeInt(charId).writeShort(skillPaintId);
        return m;
    }

    // Action 0 with monster 3 and my character as targets, 5 seconds each.
    static MessageBuilder stunMessage(int32_t charId, int16_t skillPaintId) {
        // The targets come in two counted lists: one monster with a byte id, then one character
        // with an int id, each followed by its seconds.
        auto m = head(0, charId, skillPaintId);
        m.writeByte(1).writeByte(3).writeByte(5).writeByte(1).writeInt(kMyId).writeByte(5);
        return m;
    }

    ActorState actors;
    skilltest::SkillState skills;
    testsupport::DispatchClient client;
    testsupport::FakeClock clock;
    TileFixture map{TileFixture::flatRows()};
    CharPtr me, other;
};

}  // namespace

TEST_F(SkillUseMessagesTest, StunSkillHoldsItsTargetsAndPlaysOnTheUser) {
    // A pending step, so that the check below can show that being held cancels it.
    me->moveStep = MoveStep(300, 240);
    const auto message = stunMessage(kOtherId, 42).build();
    testsupport::deliver(message);
    EXPECT_EQ(message->reader->available(), 0);
    const auto mob = GameScreen::mobs.at(3);
    EXPECT_TRUE(mob->isDazed);
    EXPECT_EQ(mob->dazeSeconds, 5);
    EXPECT_EQ(mob->dazeStampMillis, clock.now());
    // The hold sets the dazed flag; the stunned flag is a separate state and stays off.
    EXPECT_FALSE(mob->isStunned);
    EXPECT_TRUE(me->isSuspended);
    EXPECT_TRUE(GameScreen::isSuspended);
    EXPECT_EQ(me->suspendSeconds, 5);
    EXPECT_TRUE(me->isMoveLocked);
    EXPECT_FALSE(me->moveStep);
    EXPECT_EQ(other->skillPaint, GameScreen::skillPaints.at(42));
    EXPECT_EQ(other->skillPaintVariant, 0);
}

TEST_F(SkillUseMessagesTest, OtherSkillsReadTheirTargetsAndHoldNothing) {
    struct Case {
        std::string name;
        int16_t skillPaintId;
        bool charging;
    };
    for (const auto& c : std::vector<Case>{{"animation 10", 10, false}, {"a charging target", 42, true}}) {
        SCOPED_TRACE(c.name);
        // Both passes share one fixture, so what the first could have set is cleared before the
        // second.
        me->isSuspended = GameScreen::isSuspended = false;
        me->isCharging = c.charging;
        GameScreen::mobs.at(3)->isDazed = false;
        const auto message = stunMessage(kOtherId, c.skillPaintId).build();
        testsupport::deliver(message);
        EXPECT_EQ(message->reader->available(), 0);
        EXPECT_FALSE(me->isSuspended);
        EXPECT_FALSE(GameScreen::isSuspended);
        // With animation 42 the monster is still dazed and just the charging character is spared;
        // with animation 10 neither is held.
        EXPECT_EQ(GameScreen::mobs.at(3)->isDazed, c.skillPaintId == 42);
        EXPECT_EQ(other->skillPaint->id, c.skillPaintId);
    }
}

TEST_F(SkillUseMessagesTest, ChargeLengthsByCharacter) {
    auto m = head(4, kMyId, 5);
    m.writeShort(5000);
    m.deliver();
    // My own charge is 1000 shorter than the time sent, 5000 - 1000 = 4000, while another
    // character below keeps the full 5000.
    EXPECT_EQ(me->chargeDuration, 4000);
    EXPECT_EQ(me->chargeStart, clock.now());

    // The planet picks the flag for another character: 2 sets the air skill, 1 sets charging.
    other->planet = 2;
    auto forOther = head(4, kOtherId, 9);
    forOther.writeShort(5000);
    forOther.deliver();
    EXPECT_EQ(other->chargeDuration, 5000);
    EXPECT_EQ(other->chargeSkillPaintId, 9);
    EXPECT_TRUE(other->isAirSkill);
    EXPECT_FALSE(other->isCharging);
    EXPECT_FALSE(other->isChargeB);

    other->planet = 1;
    other->isAirSkill = false;
    // The same message is delivered again, so the changed planet alone accounts for the different
    // flag.
    forOther.deliver();
    EXPECT_TRUE(other->isCharging);

    auto absent = head(4, 99, 5);
    absent.writeShort(5000);
    const auto message = absent.build();
    testsupport::deliver(message);
    EXPECT_EQ(message->reader->available(), 2) << "no duration is read for a character not on the map";
}

TEST_F(SkillUseMessagesTest, ActionsThatChangeNothing) {
    struct Case {
        std::string name;
        int32_t action;
        int32_t charId;
    };
    for (const auto& c : std::vector<Case>{{"regeneration of mine", 1, kMyId}, {"action 9", 9, kOtherId},
                                           {"action -1", -1, kOtherId}}) {
        SCOPED_TRACE(c.name);
        auto m = head(c.action, c.charId, 5);
        // Two spare bytes after the common start; finding both unread shows that the action took
        // nothing more.
        m.writeShort(5000);
        const auto message = m.build();
        testsupport::deliver(message);
        EXPECT_EQ(message->reader->available(), 2);
        EXPECT_FALSE(me->isRegenerating);
        EXPECT_FALSE(other->isRegenerating);
        EXPECT_FALSE(other->skillPaint);
        EXPECT_EQ(other->chargeDuration, 0);
    }
    // The counterpart to the first case: action 1 does start regeneration for another character,
    // and action 3 ends it.
    head(1, kOtherId, 5).deliver();
    EXPECT_TRUE(other->isRegenerating);
    head(3, kOtherId, 5).deliver();
    EXPECT_FALSE(other->isRegenerating);
}

TEST_F(SkillUseMessagesTest, AutomaticAnimationsAndTheEndOfTheAttack) {
    // Action 6 applies to my character as well, unlike action 8, so 12 must survive the 13 sent
    // next.
    head(6, kMyId, 12).deliver();
    EXPECT_EQ(me->skillPaint->id, 12);
    head(8, kMyId, 13).deliver();
    EXPECT_EQ(me->skillPaint->id, 12) << "action 8 leaves my character";
    head(8, kOtherId, 13).deliver();
    EXPECT_EQ(other->skillPaint->id, 13);
    other->isCharging = true;
    // Action 5 ends the charge.
    head(5, kOtherId, 0).deliver();
    EXPECT_FALSE(other->isCharging);
    // An animation outside the table ends the message; the next one is handled.
    head(6, kOtherId, 900).deliver();
    // A valid id after the rejected 900 shows that the failure does not carry over to later
    // messages.
    head(6, kOtherId, 14).deliver();
    EXPECT_EQ(other->skillPaint->id, 14);
}
