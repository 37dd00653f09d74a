/*
 * Hands messages about the player's own character and its disciple to the dispatcher and compares
 * the stored fields with the values sent. Complete messages check field order and signs, and
 * shortened ones check what remains when reading stops midway. The character, the disciple, the
 * wait notice and the panel are reached through static access, so some tests undo their changes at
 * the end. Cooldowns are computed from the current time, which is why that test replaces the
 * clock.
 */
#include <gtest/gtest.h>

#include "actors/ActorState.h"
#include "actors/Skill.h"
#include "actors/SkillRegistry.h"
#include "app/WaitInfo.h"
#include "support/DispatchClient.h"
#include "support/FakeClock.h"
#include "support/MessageBuilder.h"

using actortest::ActorState;
using testsupport::MessageBuilder;

namespace {

// A started client; the messages are handed to the dispatcher directly.
class MyCharMessagesTest : public ::testing::Test {
  protected:
    // The character is fetched here, after the state and client members have been constructed.
    void SetUp() override { me = Char::getOwnCharacter(); }
    ActorState state;
    testsupport::DispatchClient client;
    CharPtr me;
};

std::shared_ptr<Skill> skillWith(int16_t id, int32_t cooldownMs, int64_t lastUsedAt) {
    auto skill = std::make_shared<Skill>();
    skill->skillId = id;
    skill->cooldownMs = cooldownMs;
    skill->lastUsedAt = lastUsedAt;
    return skill;
}

}  // namespace

TEST_F(MyCharMessagesTest, BaseStatsAreStoredAsSent) {
    WaitInfo::showWait();
    MessageBuilder stats(-42);
    // The ints are base HP, base MP, base damage, full HP, full MP, HP and MP. Every number in the
    // message is different, so two swapped reads would fail a check.
    stats.writeInt(100).writeInt(200).writeInt(30).writeInt(500).writeInt(600).writeInt(900).writeInt(50);
    stats.writeByte(-1).writeByte(20).writeByte(-3).writeByte(4).writeInt(77).writeInt(88).writeByte(9);
    stats.writeLong(-123456789012LL).writeShort(-2).writeShort(300).writeByte(-7);
    stats.deliver();
    EXPECT_EQ(me->baseHp, 100);
    EXPECT_EQ(me->baseMp, 200);
    EXPECT_EQ(me->baseDamage, 30);
    EXPECT_EQ(me->maxHp, 500);
    EXPECT_EQ(me->maxMp, 600);
    EXPECT_EQ(me->hp, 900);  // above full HP: not clamped
    EXPECT_EQ(me->mp, 50);
    EXPECT_EQ(me->speed, -1);
    EXPECT_EQ(me->hpPerPoint, 20);
    EXPECT_EQ(me->mpPerPoint, -3);
    EXPECT_EQ(me->damagePerPoint, 4);
    EXPECT_EQ(me->damage, 77);
    EXPECT_EQ(me->defense, 88);
    EXPECT_EQ(me->critical, 9);
    EXPECT_EQ(me->potential, -123456789012LL);
    EXPECT_EQ(me->pointCost, -2);
    EXPECT_EQ(me->baseDefense, 300);
    EXPECT_EQ(me->baseCritical, -7);
    EXPECT_FALSE(WaitInfo::isShown);

    // Cut short, the notice stays and what was read stays.
    WaitInfo::showWait();
    // The message ends after two ints. Base MP becomes 2, base damage keeps the 30 from before,
    // and the notice stays because it is hidden only once the whole message has been read.
    MessageBuilder(-42).writeInt(1).writeInt(2).deliver();
    EXPECT_EQ(me->baseMp, 2);
    EXPECT_EQ(me->baseDamage, 30);
    EXPECT_TRUE(WaitInfo::isShown);
    // Hidden by hand, since the cut message left it showing.
    WaitInfo::hide();
}

TEST_F(MyCharMessagesTest, LevelNamesReplaceTheListUnlessTheCountIsNegative) {
    // Five old names against three new ones: any left over from the old list would show.
    me->powerLevelNames = {"a", "b", "c", "d", "e"};
    MessageBuilder(-41).writeByte(3).writeUTF("One").writeUTF("Two").writeUTF("Three").deliver();
    EXPECT_EQ(me->powerLevelNames, (std::vector<std::string>{"One", "Two", "Three"}));
    MessageBuilder(-41).writeByte(-1).writeUTF("x").deliver();
    EXPECT_EQ(me->powerLevelNames.size(), 3u);
    // The count alone sets the length. Names missing from the message stay as empty strings
    // instead of shortening the list.
    MessageBuilder(-41).writeByte(3).writeUTF("Only").deliver();
    EXPECT_EQ(me->powerLevelNames, (std::vector<std::string>{"Only", "", ""}));
    MessageBuilder(-41).writeByte(0).deliver();
    EXPECT_TRUE(me->powerLevelNames.empty());
}

TEST_F(MyCharMessagesTest, CountersOfMyCharacter) {
    MessageBuilder(-97).writeInt(-5).deliver();
    EXPECT_EQ(me->activePoints, -5);
    MessageBuilder(-69).writeShort(1200).deliver();
    MessageBuilder(-68).writeShort(-40).deliver();
    EXPECT_EQ(me->maxStamina, 1200);
    EXPECT_EQ(me->stamina, -40);
    for (const auto& [action, has] :
         std::vector<std::pair<int32_t, bool>>{{0, false}, {1, true}, {0, false}}) {
        MessageBuilder(-107).writeByte(action).deliver();
        EXPECT_EQ(me->hasDisciple, has);
    }
    // An action of 7 must not be taken as a yes just because it isn't zero.
    MessageBuilder(-107).writeByte(7).deliver();
    EXPECT_FALSE(me->hasDisciple);
}

TEST_F(MyCharMessagesTest, DiscipleInformationFillsTheDisciple) {
    actortest::registerTemplate(40, 0, 80);
    actortest::registerTemplate(41, 1, 81);
    // Registered first, so the disciple's slot can be checked to hold this same object and not a
    // copy.
    auto known = std::make_shared<Skill>();
    known->skillId = 9;
    SkillRegistry::add(known);
    WaitInfo::showWait();
    MessageBuilder info(-107);
    // Action 2 carries the full information: head 33, then three body slots.
    info.writeByte(2).writeShort(33).writeByte(3);
    info.writeShort(-1);  // empty slot
    // 60000 doesn't fit a signed short and would come back as -5536, so the option's parameter has
    // to be read as unsigned.
    info.writeShort(40).writeInt(1).writeUTF("shirt").writeUTF("").writeByte(1).writeByte(5).writeShort(
        60000);
    info.writeShort(-1);
    // HP comes first, full MP fourth and damage fifth, followed by the name and the status text.
    info.writeInt(10).writeInt(20).writeInt(30).writeInt(40).writeInt(50).writeUTF("Kid").writeUTF("calm");
    info.writeLong(7000000000LL)
        .writeLong(-1)
        .writeByte(2)
        .writeShort(8)
        .writeShort(9)
        .writeByte(3)
        .writeShort(11);
    // Slot ids take three forms: 9 is a registered skill, -1 is followed by a text and gives a
    // placeholder without a template, and 500 is unknown and leaves the slot null.
    info.writeByte(3).writeShort(9).writeShort(-1).writeUTF("Opens at 1m").writeShort(500);
    info.deliver();
    const auto disciple = Char::getOwnDisciple();
    EXPECT_FALSE(WaitInfo::isShown);
    EXPECT_EQ(disciple->head, 33);
    EXPECT_EQ(disciple->body, 80);  // the shirt after the default body
    // No leg item was sent, so this is the default leg.
    EXPECT_EQ(disciple->leg, 58);
    ASSERT_EQ(disciple->bodyItems.size(), 3u);
    EXPECT_EQ(disciple->bodyItems[0], nullptr);
    EXPECT_EQ(disciple->bodyItems[1]->options[0]->param, 60000);
    EXPECT_EQ(disciple->bodyItems[2], nullptr);
    EXPECT_EQ(disciple->hp, 10);
    EXPECT_EQ(disciple->maxMp, 40);
    EXPECT_EQ(disciple->damage, 50);
    EXPECT_EQ(disciple->name, "Kid");
    EXPECT_EQ(disciple->discipleText, "calm");
    EXPECT_EQ(disciple->power, 7000000000LL);
    EXPECT_EQ(disciple->potential, -1);
    EXPECT_EQ(disciple->discipleMode, 2);
    EXPECT_EQ(disciple->stamina, 8);
    EXPECT_EQ(disciple->maxStamina, 9);
    EXPECT_EQ(disciple->critical, 3);
    EXPECT_EQ(disciple->defense, 11);
    ASSERT_EQ(disciple->skillSlots.size(), 3u);
    EXPECT_EQ(disciple->skillSlots[0], known);
    ASSERT_TRUE(disciple->skillSlots[1]);
    EXPECT_EQ(disciple->skillSlots[1]->template_, nullptr);
    EXPECT_EQ(disciple->skillSlots[1]->extraText, "Opens at 1m");
    EXPECT_EQ(disciple->skillSlots[2], nullptr);  // not registered
    EXPECT_FALSE(disciple->isMe);

    // An item of an unregistered template leaves its slot empty and ends the message.
    MessageBuilder unknown(-107);
    unknown.writeByte(2).writeShort(34).writeByte(2);
    unknown.writeShort(999).writeInt(1).writeUTF("").writeUTF("").writeByte(0);
    unknown.writeShort(41).writeInt(1).writeUTF("").writeUTF("").writeByte(0);
    unknown.writeInt(99);
    unknown.deliver();
    // The list already has its new length of two when 999 stops the reading. Template 41 is
    // registered but comes too late, so the leg and the HP keep their earlier values.
    EXPECT_EQ(disciple->bodyItems, (std::vector<ItemPtr>{nullptr, nullptr}));
    EXPECT_EQ(disciple->leg, 58);
    EXPECT_EQ(disciple->hp, 10);
}

TEST_F(MyCharMessagesTest, DisciplePowerGoesToThePanelsDisciple) {
    ASSERT_TRUE(MainCanvas::panel);
    const std::vector<int8_t> withoutDisciple =
        MessageBuilder(-79).writeInt(1).writeLong(5).writeUTF("x").payload();
    // Without a disciple on the panel only the leading int is read; the long and the text stay in
    // the message.
    EXPECT_EQ(testsupport::bytesRead(testsupport::deliver(-79, withoutDisciple), withoutDisciple), 4);
    MainCanvas::panel->disciple = Char::getOwnDisciple();
    MessageBuilder(-79).writeInt(1).writeLong(123).writeUTF("shown").deliver();
    EXPECT_EQ(Char::getOwnDisciple()->power, 123);
    EXPECT_EQ(Char::getOwnDisciple()->discipleText, "shown");
    // The panel is static and would otherwise carry the disciple into later tests.
    MainCanvas::panel->disciple.reset();
}

TEST_F(MyCharMessagesTest, CooldownsFollowTheServersRemainingTime) {
    // A fixed time makes the expected moments exact.
    testsupport::FakeClock clock(1'000'000);
    const auto a = skillWith(5, 3000, 0);
    const auto b = skillWith(6, 3000, 0);
    // Shares id 5 with the first skill but has a shorter cooldown, so one entry has to be judged
    // against each skill separately.
    const auto c = skillWith(5, 1000, 0);
    for (const auto& s : {a, b, c}) me->skills.add(s);
    MessageBuilder(-94).deliver();
    EXPECT_EQ(a->lastUsedAt, 0);

    // The last use is set back by cooldown minus remaining time. For the first skill that is 3000
    // - 1000 = 2000 ms, giving 998000.
    MessageBuilder(-94).writeShort(5).writeInt(1000).writeShort(6).writeInt(0).deliver();
    EXPECT_EQ(a->lastUsedAt, 1'000'000 - 2000);  // ready in 1000 ms
    EXPECT_EQ(b->lastUsedAt, 1'000'000 - 3000);  // ready at once
    EXPECT_EQ(c->lastUsedAt, 0);                 // remaining not below its cooldown

    // A cut entry ends the list; the entries before it stay.
    a->lastUsedAt = b->lastUsedAt = 0;
    // For id 6 the remaining 3000 equals the cooldown, which isn't below it, so nothing changes.
    // Id 5 with 0 left moves to 997000. The last id has no time behind it.
    MessageBuilder(-94).writeShort(6).writeInt(3000).writeShort(5).writeInt(0).writeShort(5).deliver();
    EXPECT_EQ(b->lastUsedAt, 0);
    EXPECT_EQ(a->lastUsedAt, 1'000'000 - 3000);
}
