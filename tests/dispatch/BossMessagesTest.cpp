/*
 * Drives the special monsters through commands 101 and 102, whose first byte is the action.
 * Command 101 acts on the two-form boss, while 102 serves the boss monster, the giant mob and,
 * from action 10 up, a monster named by an index byte. Tests put the monster into GameScreen::mobs
 * first, since the handlers look it up there, then compare its fields right after delivery. Attack
 * messages share one layout for the list of targets and damages.
 */
#include <gtest/gtest.h>

#include "actors/BigMob.h"
#include "actors/BossMonster.h"
#include "actors/GiantMob.h"
#include "actors/TwoFormBoss.h"
#include "dispatch/FightFixture.h"
#include "support/MessageBuilder.h"

using namespace testsupport;
using namespace dispatchtest;

namespace {

class BossMessagesTest : public FightFixture {
  protected:
    template <class Kind>
    std::shared_ptr<Kind> addKind(int32_t templateId) {
        // The list's size before the add becomes the id, so id and position agree; BigMobActions
        // relies on this when it sends mobId as the index.
        auto boss = std::make_shared<Kind>(GameScreen::mobs.size(), 300, 192, templateId, 5000, 5000, 0);
        GameScreen::mobs.add(boss);
        return boss;
    }
};

// A target list of my character and a character that left the map.
void writeTargets(MessageBuilder& m) {
    // Two pairs of id and damage: id 1 takes 70 and id 99 takes 80. The unknown id keeps an empty
    // slot, so targets and damages stay in step.
    m.writeByte(2).writeInt(1).writeInt(70).writeInt(99).writeInt(80);
}

// weak_ptr has no equality operator, so the targets are locked into shared pointers for comparing;
// an empty or expired one becomes nullptr.
std::vector<CharPtr> targetsOf(const std::vector<std::weak_ptr<Char>>& targets) {
    std::vector<CharPtr> locked;
    for (const auto& t : targets) locked.push_back(t.lock());
    return locked;
}

}  // namespace

TEST_F(BossMessagesTest, WithoutTheBossOnlyTheActionCommandIsRead) {
    addKind<GiantMob>(71);
    const auto payload = MessageBuilder(101).writeByte(3).writeShort(1).writeShort(2).payload();
    // A giant mob does not stand in for the two-form boss: the expected count is 0, so none of the
    // payload is consumed.
    EXPECT_EQ(bytesRead(deliver(101, payload), payload), 0);
    const auto giant = Mob::findGiantMob();
    const int32_t x = giant->x;
    // Action 6 of command 102 belongs to the boss monster, so the giant mob must not move.
    MessageBuilder(102).writeByte(6).deliver();
    EXPECT_EQ(giant->x, x);
}

TEST_F(BossMessagesTest, TheTwoFormBossActions) {
    const auto boss = addKind<TwoFormBoss>(70);
    for (int8_t action : {0, 1, 2, 4}) {
        // Both lists are emptied so that their contents can only come from this round's message.
        boss->targets.clear();
        boss->damages.clear();
        MessageBuilder attack(101);
        attack.writeByte(action);
        writeTargets(attack);
        attack.deliver();
        EXPECT_EQ(boss->attackType, action);
        EXPECT_EQ(targetsOf(boss->targets), (std::vector<CharPtr>{me, nullptr})) << int(action);
        EXPECT_EQ(boss->damages, (std::vector<int32_t>{70, 80})) << int(action);
    }

    // The x goes to both xFirst and xTo, while the y is kept as the target height yTo.
    MessageBuilder(101).writeByte(3).writeShort(400).writeShort(180).deliver();
    EXPECT_EQ(boss->xFirst, 400);
    EXPECT_EQ(boss->xTo, 400);
    EXPECT_EQ(boss->yTo, 180);
    EXPECT_EQ(boss->status, Mob::STATUS_APPEAR);
    EXPECT_TRUE(boss->jumpUp);

    MessageBuilder(101).writeByte(5).deliver();
    EXPECT_TRUE(boss->isSecondForm);
    EXPECT_EQ(boss->status, Mob::STATUS_STAND);

    MessageBuilder(101).writeByte(6).writeShort(150).writeShort(170).deliver();
    EXPECT_EQ(boss->x, 150);
    EXPECT_EQ(boss->y, 170);

    // The loop's last attack left two targets behind; an attack without a list must not keep them.
    MessageBuilder(101).writeByte(7).deliver();
    EXPECT_EQ(boss->attackType, 7);
    EXPECT_TRUE(boss->targets.empty());

    MessageBuilder(101).writeByte(8).writeShort(220).writeShort(192).deliver();
    EXPECT_EQ(boss->yFirst, 192);
    EXPECT_EQ(boss->xTo, 220);
    EXPECT_EQ(boss->status, Mob::STATUS_STAND);

    MessageBuilder(101).writeByte(9).deliver();
    EXPECT_EQ(boss->x, -1000);
    EXPECT_EQ(boss->yFirst, -1000);
    EXPECT_EQ(boss->xTo, -1000);

    // An action beyond those used above leaves the boss where action 9 put it.
    MessageBuilder(101).writeByte(10).writeShort(1).deliver();
    EXPECT_EQ(boss->x, -1000);
}

// Both monsters are on the map at once, so the action alone picks the receiver: 2 and 6 reach the
// boss monster, 5 and 7 the giant mob.
TEST_F(BossMessagesTest, TheBossMonsterAndTheGiantMob) {
    const auto boss = addKind<BossMonster>(72);
    const auto giant = addKind<GiantMob>(71);
    MessageBuilder attack(102);
    attack.writeByte(2);
    writeTargets(attack);
    attack.deliver();
    EXPECT_EQ(boss->attackType, 2);
    EXPECT_EQ(boss->damages, (std::vector<int32_t>{70, 80}));
    MessageBuilder(102).writeByte(5).writeShort(420).deliver();
    EXPECT_EQ(giant->xTo, 420);
    EXPECT_EQ(giant->status, Mob::STATUS_MOVE);
    MessageBuilder(102).writeByte(6).deliver();
    EXPECT_EQ(boss->x, -1000);
    MessageBuilder(102).writeByte(7).deliver();
    EXPECT_EQ(giant->yFirst, -1000);
}

TEST_F(BossMessagesTest, BigMobActions) {
    const auto ordinary = addMob(100, 192);
    const auto big = addKind<BigMob>(3);
    const auto index = static_cast<int8_t>(big->mobId);
    // Index 0 names the ordinary mob. Its status changes at once, but x is still 100 right after
    // delivery.
    MessageBuilder(102).writeByte(10).writeByte(0).writeShort(500).writeShort(100).deliver();
    EXPECT_EQ(ordinary->x, 100);
    EXPECT_EQ(ordinary->status, Mob::STATUS_MOVE);

    for (int8_t action : {11, 20}) {
        MessageBuilder m(102);
        m.writeByte(action).writeByte(index);
        writeTargets(m);
        m.writeByte(-1).deliver();
        // The attack number is the action less 10, so 11 gives 1 and 20 gives 10. The direction
        // byte comes after the target list, so it is only right if the whole list was read.
        EXPECT_EQ(big->attackType, action - 10);
        EXPECT_EQ(targetsOf(big->targets), (std::vector<CharPtr>{me, nullptr}));
        EXPECT_EQ(big->dir, -1);
    }
    MessageBuilder(102).writeByte(21).writeByte(index).writeShort(330).writeShort(150).deliver();
    EXPECT_EQ(big->xTo, 330);
    EXPECT_EQ(big->status, Mob::STATUS_APPEAR);
    MessageBuilder(102).writeByte(23).writeByte(index).deliver();
    EXPECT_EQ(big->status, Mob::STATUS_ABSENT);
}
