/*
 * Checks messages that change the state of a character or monster on the map: holds, follower
 * popups, timed items, teleports and effects. SetUp gives my own character id 1 and puts a second
 * one with id 7 into GameScreen::chars; id 99 stands for nobody on the map. A test builds a
 * message, delivers it and reads the fields of these two characters or the static lists. Some
 * changes are complete on delivery, while others, such as a teleport's move, wait for the next
 * update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ChatPopup.h"
#include "actors/Effect.h"
#include "actors/ItemTime.h"
#include "actors/SkillFixture.h"
#include "support/DispatchClient.h"
#include "support/FakeClock.h"
#include "support/MessageBuilder.h"
#include "support/TileFixture.h"
#include "world/AttachedEffect.h"

using actortest::ActorState;
using actortest::otherCharAt;
using testsupport::MessageBuilder;
using testsupport::TileFixture;

namespace {

constexpr int32_t kMyId = 1, kOtherId = 7, kAbsentId = 99;

class CharStateMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Effects are made from templates looked up by id, so the table must be filled before a
        // teleport message asks for 173 or 60.
        actortest::fillEffectTemplates(200);
        me = Char::getOwnCharacter();
        me->id = kMyId;
        other = otherCharAt(200, TileFixture::kFlatGroundY, 1);
        other->id = kOtherId;
        GameScreen::chars.add(other);
        // The list is static and outlives a test; a leftover entry would upset the size check in
        // the timed item test.
        Char::itemTimes.clear();
    }
    void TearDown() override { Char::itemTimes.clear(); }

    // Delivers the message; the payload bytes left unread.
    static int32_t unreadAfter(const MessageBuilder& m) {
        // The built message is kept because its reader, once delivery is over, still holds the
        // position that the result is taken from.
        const auto message = m.build();
        testsupport::deliver(message);
        return message->reader->available();
    }

    // These members are built before SetUp runs and destroyed after TearDown, so both can rely on
    // the state they hold.
    ActorState actors;
    skilltest::SkillState skills;
    testsupport::DispatchClient client;
    testsupport::FakeClock clock;
    TileFixture map{TileFixture::flatRows()};
    CharPtr me, other;
};

}  // namespace

TEST_F(CharStateMessagesTest, HeldInPlaceAndReleased) {
    MessageBuilder absent(52);
    absent.writeByte(1).writeInt(kAbsentId).writeShort(300).writeShort(120);
    // The two shorts of the position make the 4 unread bytes.
    EXPECT_EQ(unreadAfter(absent), 4) << "nothing is read after an id not on the map";

    MessageBuilder hold(52);
    hold.writeByte(1).writeInt(kOtherId).writeShort(300).writeShort(120);
    hold.deliver();
    EXPECT_TRUE(other->isHeldInPlace);
    EXPECT_EQ(other->cx, 300);
    EXPECT_EQ(other->cy, 120);
    // A release carries no position, so the message ends after the id.
    MessageBuilder release(52);
    release.writeByte(0).writeInt(kOtherId);
    release.deliver();
    EXPECT_FALSE(other->isHeldInPlace);
}

TEST_F(CharStateMessagesTest, FollowerPopupIsMadeAndClosed) {
    MessageBuilder plain(31);
    // The last byte 0 means a single image without frames, which leaves frameSetCount at -1.
    plain.writeInt(kOtherId).writeByte(1).writeShort(55).writeByte(0);
    plain.deliver();
    ASSERT_TRUE(other->follower);
    EXPECT_EQ(other->follower->imageId, 55);
    EXPECT_EQ(other->follower->frameSetCount, -1);

    MessageBuilder framed(31);
    // Mode 2 adds a frame count of 3, the frames 4, 5 and 6, and then the frame's width 40 and
    // height 30.
    framed.writeInt(kMyId).writeByte(1).writeShort(56).writeByte(2).writeByte(3);
    framed.writeByte(4).writeByte(5).writeByte(6).writeShort(40).writeShort(30);
    framed.deliver();
    ASSERT_TRUE(me->follower);
    EXPECT_EQ(me->follower->frames, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(me->follower->frameW, 40);

    MessageBuilder cut(31);
    // The count announces three frames but only one follows, and the size is absent too.
    cut.writeInt(kOtherId).writeByte(1).writeShort(57).writeByte(2).writeByte(3).writeByte(4);
    cut.deliver();
    ASSERT_TRUE(other->follower);
    EXPECT_EQ(other->follower->imageId, 57) << "a message cut in the frames still makes the popup";

    // Emptied so that the next message closes a popup that does not exist.
    me->follower.reset();
    MessageBuilder closeNone(31);
    closeNone.writeInt(kMyId).writeByte(0);
    closeNone.deliver();
    EXPECT_FALSE(me->follower);
    MessageBuilder close(31);
    // The byte 2 drops the popup that the cut message made.
    close.writeInt(kOtherId).writeByte(2);
    close.deliver();
    EXPECT_FALSE(other->follower);
}

TEST_F(CharStateMessagesTest, HoldsAndBindsSwitchOnAndOff) {
    // Returns the builder undelivered, so that a caller can append further fields, as the bind
    // below does. The second byte 0 selects characters; the monster test sends 1 there.
    auto send = [](int8_t action, int32_t letter, int32_t a) {
        MessageBuilder m(-124);
        m.writeByte(action).writeByte(0).writeByte(static_cast<int8_t>(letter)).writeInt(a);
        return m;
    };
    struct Case {
        int32_t letter;
        bool Char::*flag;
    };
    // Each state byte is paired with the flag it must switch, so that one loop covers the on and
    // off messages of all three.
    for (const auto& c : std::vector<Case>{{33, &Char::hasShield}, {40, &Char::isStunned},
                                           {41, &Char::isHypnotised}}) {
        SCOPED_TRACE(c.letter);
        send(1, c.letter, kOtherId).deliver();
        EXPECT_TRUE((*other).*c.flag);
        send(0, c.letter, kOtherId).deliver();
        EXPECT_FALSE((*other).*c.flag);
    }

    // State 42 works only on my own character: naming another one changes nothing.
    send(1, 42, kOtherId).deliver();
    EXPECT_FALSE(other->isUpdateSuspended);
    send(1, 42, kMyId).deliver();
    EXPECT_TRUE(me->isUpdateSuspended);
    send(0, 42, kMyId).deliver();
    EXPECT_FALSE(me->isUpdateSuspended);

    auto bind = send(1, 32, kOtherId);
    bind.writeInt(kMyId);
    bind.deliver();
    EXPECT_EQ(other->isBound, 32);
    EXPECT_TRUE(me->isBinding);
    EXPECT_EQ(me->bindTargetChar, other);

    // Action 2 first clears every hold of its own id, then ends the named state.
    other->isHypnotised = true;
    me->isStunned = true;
    MessageBuilder both(-124);
    // The first id comes before the state byte here, the reverse of send. It frees other of the
    // bind and the hypnosis, while state 40 with the second id ends my stun.
    both.writeByte(2).writeByte(0).writeInt(kOtherId).writeByte(40).writeInt(kMyId);
    both.deliver();
    EXPECT_EQ(other->isBound, 0);
    EXPECT_FALSE(other->isHypnotised);
    EXPECT_FALSE(me->isStunned);
}

TEST_F(CharStateMessagesTest, MonsterHoldsNeedAMonsterOfTheList) {
    auto mob = skilltest::addMob(0, 150, TileFixture::kFlatGroundY);
    MessageBuilder stun(-124);
    // A monster is named by a single byte, its index in the list, where a character takes a
    // four-byte id.
    stun.writeByte(1).writeByte(1).writeByte(40).writeByte(0);
    stun.deliver();
    EXPECT_TRUE(mob->isStunned);
    EXPECT_FALSE(mob->isDazed);
    MessageBuilder bind(-124);
    // The appended id is the character who binds; that character gets the monster as
    // bindTargetMob.
    bind.writeByte(1).writeByte(1).writeByte(32).writeByte(0).writeInt(kOtherId);
    bind.deliver();
    EXPECT_EQ(mob->tieSkillId, 32);
    EXPECT_EQ(other->bindTargetMob, mob);
    MessageBuilder unbind(-124);
    unbind.writeByte(0).writeByte(1).writeByte(32).writeByte(0);
    unbind.deliver();
    EXPECT_EQ(mob->tieSkillId, 0);
    MessageBuilder outside(-124);
    // Index 5 lies outside the list, which holds one monster here, so the message must be dropped
    // without touching that monster.
    outside.writeByte(1).writeByte(1).writeByte(41).writeByte(5);
    outside.deliver();
    EXPECT_FALSE(mob->isHypnotised);
}

TEST_F(CharStateMessagesTest, SmallValuesOfCharacters) {
    MessageBuilder mine(-123);
    // The same 40 sent for both characters is stored only for the other one; mine remains at 100.
    mine.writeInt(kMyId).writeByte(40);
    mine.deliver();
    EXPECT_EQ(me->mpPercent, 100);
    MessageBuilder theirs(-123);
    theirs.writeInt(kOtherId).writeByte(40);
    theirs.deliver();
    EXPECT_EQ(other->mpPercent, 40);

    MessageBuilder rank(-119);
    // No id is sent with this command or the title below: both go to my own character.
    rank.writeInt(12);
    rank.deliver();
    EXPECT_EQ(me->topRank, 12);

    MessageBuilder title(-115);
    // The third short is the title's remaining seconds.
    title.writeUTF("Hero").writeShort(1).writeShort(2).writeShort(3);
    title.deliver();
    EXPECT_EQ(me->titleText, "Hero");
    EXPECT_EQ(me->titleSeconds, 3);
    // The fake clock moves a full second without waiting, and the following update takes the title
    // from 3 seconds to 2.
    clock.advance(1000);
    me->update();
    EXPECT_EQ(me->titleSeconds, 2);
}

TEST_F(CharStateMessagesTest, TimedItemRestartsInsteadOfAddingASecond) {
    MessageBuilder first(-106);
    first.writeShort(30).writeShort(60);
    first.deliver();
    ASSERT_EQ(Char::itemTimes.size(), 1);
    MessageBuilder again(-106);
    // The first short is the key: as it is 30 again, the existing entry is reused and the size
    // stays 1.
    again.writeShort(30).writeShort(90);
    again.deliver();
    ASSERT_EQ(Char::itemTimes.size(), 1);
    EXPECT_TRUE(ItemTime::isMineActive(30));
}

TEST_F(CharStateMessagesTest, TeleportOutPlaysItsEffectAndMovesOnTheNextUpdate) {
    for (const auto& [kind, effect] : std::vector<std::pair<int8_t, int32_t>>{{1, 173}, {0, 60}}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Without this, index 0 would still hold the effect of the previous round.
        EffectBase::clearLists();
        other->isHeldInPlace = false;
        MessageBuilder m(123);
        m.writeInt(kOtherId).writeShort(300).writeShort(TileFixture::kFlatGroundY).writeByte(kind);
        m.deliver();
        ASSERT_GE(EffectBase::worldEffects.size(), 1);
        const auto attached = std::dynamic_pointer_cast<AttachedEffect>(EffectBase::worldEffects.at(0));
        ASSERT_TRUE(attached);
        EXPECT_EQ(attached->template_->id, effect);
        // Delivery only records the destination. The character stands at 200 until its own update
        // moves it to 300.
        EXPECT_EQ(other->cx, 200);
        other->update();
        EXPECT_EQ(other->cx, 300);
        // Put back at the start so that the second round's check for 200 holds.
        other->cx = 200;
    }
}

TEST_F(CharStateMessagesTest, EffectsOnACharacterAndOnTheMap) {
    auto add = [](int16_t id) {
        MessageBuilder m(-128);
        m.writeByte(0).writeInt(kOtherId).writeShort(id).writeByte(1).writeByte(2).writeShort(3).writeByte(0);
        return m;
    };
    add(10).deliver();
    add(11).deliver();
    ASSERT_EQ(other->effects.size(), 2);
    MessageBuilder removeOne(-128);
    // Removal goes by effect id, so 10 leaves and 11 stays.
    removeOne.writeByte(1).writeInt(kOtherId).writeShort(10);
    removeOne.deliver();
    ASSERT_EQ(other->effects.size(), 1);
    EXPECT_EQ(other->effects.at(0)->id, 11);
    MessageBuilder removeAll(-128);
    // Action 2 carries no effect id and empties the whole list.
    removeAll.writeByte(2).writeInt(kOtherId);
    removeAll.deliver();
    EXPECT_EQ(other->effects.size(), 0);
    MessageBuilder absent(-128);
    absent.writeByte(0).writeInt(kAbsentId).writeShort(12).writeByte(1).writeByte(2).writeShort(3).writeByte(0);
    // This differs from the hold message, which stops at an unknown id: here nothing is left
    // unread.
    EXPECT_EQ(unreadAfter(absent), 0) << "the fields are read for a character not on the map";

    EffectManager::effects.clear();
    MessageBuilder mapEffect(113);
    // 200 does not fit a signed byte and travels as -56, so the handler has to read it as unsigned
    // to get 200 back.
    mapEffect.writeByte(2).writeByte(1).writeByte(static_cast<int8_t>(200)).writeShort(50).writeShort(60)
        .writeShort(4);
    mapEffect.deliver();
    ASSERT_EQ(EffectManager::effects.size(), 1);
    EXPECT_EQ(EffectManager::effects.at(0)->id, 200);
    EXPECT_EQ(EffectManager::effects.at(0)->x, 50);
}
