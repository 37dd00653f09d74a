/*
 * Feeds monster messages to the dispatcher and checks the effect on monsters, characters, dropped
 * items, fly texts and attached effects. Messages name a monster by its index in GameScreen::mobs,
 * so the order of addMob calls decides which one is hit. Several tests cut a message short or use
 * an unusable index, then count the bytes read to show where the handler stopped. GameScreen's
 * lists are static, so tests that loop over cases clear them before each case.
 */
#include <gtest/gtest.h>

#include "actors/MapItem.h"
#include "dispatch/FightFixture.h"
#include "support/MessageBuilder.h"

using namespace testsupport;
using namespace dispatchtest;

namespace {

class MobMessagesTest : public FightFixture {};

}  // namespace

TEST_F(MobMessagesTest, HitsShowTheirDamageMissesAndCriticals) {
    struct Case {
        const char* name;
        int32_t damage;
        bool withCrit, isCrit;
        std::vector<FlyText> texts;
        bool sentHome;
    };
    // Zero damage reads as a miss only without the critical flag; with it, the text is "-0" in the
    // critical style 3. Damage of 1 changes HP but shows no text.
    const Case cases[] = {
        {"plain", 25, true, false, {{"-25", 5}}, false},
        {"silent tick", 1, true, false, {}, false},
        {"miss", 0, true, false, {{"Miss", 4}}, true},
        {"critical zero", 0, true, true, {{"-0", 3}}, false},
    };
    for (const auto& c : cases) {
        GameScreen::mobs.clear();
        GameScreen::flyTextState.fill(-1);
        const auto mob = addMob(200, 192);
        // The monster stands 30 px off its home at 200, so being sent home shows up as x going
        // from 230 back to 200.
        mob->x = 230;
        MessageBuilder m(-9);
        // The order is index, HP left, damage, critical flag and a closing byte.
        m.writeByte(0).writeInt(60).writeInt(c.damage).writeBool(c.isCrit).writeByte(-1);
        m.deliver();
        EXPECT_EQ(mob->hp, 60) << c.name;
        EXPECT_EQ(shownFlyTexts(), c.texts) << c.name;
        EXPECT_EQ(mob->x, c.sentHome ? 200 : 230) << c.name;
    }
}

TEST_F(MobMessagesTest, AHitCutAfterTheDamageSetsHpAndShowsNothing) {
    const auto mob = addMob(200, 192);
    // The critical flag is missing, so reading fails after the damage. HP was stored before that
    // and stays at 40, while the text needs the flag and never appears.
    MessageBuilder(-9).writeByte(0).writeInt(40).writeInt(25).deliver();
    EXPECT_EQ(mob->hp, 40);
    EXPECT_TRUE(shownFlyTexts().empty());
    // An index beyond the list reads nothing more.
    const auto payload = MessageBuilder(-9).writeByte(7).writeInt(1).payload();
    EXPECT_EQ(bytesRead(deliver(-9, payload), payload), 1);
}

TEST_F(MobMessagesTest, AnAttackOnAPlayerKeepsItsPendingDamageUntilItLands) {
    const auto mob = addMob(200, 192);
    // With no hit pending, the attack is stored on the monster instead of being applied at once.
    mob->injurePending = false;
    const auto other = addChar(7, 220, 192);
    other->mp = 90;
    MessageBuilder(-10).writeByte(0).writeInt(7).writeInt(420).deliver();
    // The message carries the HP left, not the damage: 500 - 420 = 80. The character keeps 500 HP
    // until the blow lands, and with no MP value sent its MP stays at 90.
    EXPECT_EQ(mob->dame, 80);
    EXPECT_EQ(mob->dameMp, 0);
    EXPECT_EQ(other->hpAfterHit, 420);
    EXPECT_EQ(other->hp, 500);
    EXPECT_EQ(other->mp, 90);
    EXPECT_EQ(mob->status, Mob::STATUS_ATTACK);
    // A second attack while the hit is pending applies it at once.
    MessageBuilder(-10).writeByte(0).writeInt(7).writeInt(400).writeInt(70).deliver();
    EXPECT_EQ(other->mp, 70);
    EXPECT_LT(other->hp, 500);
}

TEST_F(MobMessagesTest, AnAttackOnMeWithoutMpLossLosesNoMp) {
    const auto mob = addMob(200, 192);
    mob->injurePending = false;
    // Both flags are set beforehand so that the checks below can see the attack clear them.
    me->deathDelayed = true;
    Char::movementLocked = true;
    // Unlike an attack on another player, this one carries the damage itself. The MP loss is left
    // out and has to count as 0.
    MessageBuilder(-11).writeByte(0).writeInt(30).deliver();
    EXPECT_EQ(mob->dame, 30);
    EXPECT_EQ(mob->dameMp, 0);
    EXPECT_EQ(mob->targetChar.lock(), me);
    EXPECT_FALSE(me->deathDelayed);
    EXPECT_FALSE(Char::movementLocked);
}

TEST_F(MobMessagesTest, ADeadMonsterDropsItsItemsAndMyFocusGoesWhenOneFallsBesideMe) {
    struct Case {
        const char* name;
        int16_t dx, dy;
        int8_t count;
        bool focusKept;
    };
    // The first two cases share one position, so only the item count can explain the lost focus.
    // The third moves the monster to 24 px, where an item no longer takes the focus.
    const Case cases[] = {
        {"no items", 20, 10, 0, true},
        {"beside me", 20, 10, 1, false},
        {"24 px away", 24, 0, 1, true},
    };
    for (const auto& c : cases) {
        GameScreen::mobs.clear();
        GameScreen::items.clear();
        GameScreen::flyTextState.fill(-1);
        const auto mob = addMob(static_cast<int16_t>(me->cx + c.dx), static_cast<int16_t>(me->cy + c.dy));
        me->charFocus = addChar(8, 0, 0);
        MessageBuilder m(-12);
        m.writeByte(0).writeInt(55).writeBool(true).writeByte(c.count);
        // Each entry holds the map item id, a second id, the target x and y, and the owner. The
        // item starts at the monster's x and moves towards 500.
        for (int i = 0; i < c.count; ++i) m.writeShort(40).writeShort(3).writeShort(500).writeShort(192).writeInt(1);
        m.deliver();
        EXPECT_TRUE(mob->isKilled) << c.name;
        EXPECT_EQ(mob->hp, 0) << c.name;
        EXPECT_EQ(shownFlyTexts(), (std::vector<FlyText>{{"-55", 3}})) << c.name;
        ASSERT_EQ(GameScreen::items.size(), c.count) << c.name;
        if (c.count == 1) {
            EXPECT_EQ(GameScreen::items.at(0)->x, mob->x) << c.name;
            EXPECT_EQ(GameScreen::items.at(0)->xEnd, 500) << c.name;
            EXPECT_EQ(GameScreen::items.at(0)->playerId, 1) << c.name;
        }
        EXPECT_EQ(me->charFocus != nullptr, c.focusKept) << c.name;
    }
}

TEST_F(MobMessagesTest, AGoneMonsterNeitherDiesNorTurnsIntoAnItem) {
    // A monster that is already absent stops both commands after the index byte. The ints behind
    // it are filler that must stay unread.
    addMob(200, 192)->status = Mob::STATUS_ABSENT;
    for (int8_t command : {-12, 74}) {
        const auto payload = MessageBuilder(command).writeByte(0).writeInt(5).writeInt(6).writeInt(7).payload();
        EXPECT_EQ(bytesRead(deliver(command, payload), payload), 1) << int(command);
    }
    EXPECT_EQ(GameScreen::items.size(), 0);
}

TEST_F(MobMessagesTest, AMonsterTurnsIntoAnItemWithAPuff) {
    const auto mob = addMob(200, 192);
    MessageBuilder(74).writeByte(0).writeShort(41).writeShort(3).writeShort(210).writeShort(192).deliver();
    EXPECT_EQ(mob->status, Mob::STATUS_ABSENT);
    ASSERT_EQ(GameScreen::items.size(), 1);
    EXPECT_EQ(GameScreen::items.at(0)->itemMapID, 41);
    // The puff appears where the monster stood, at x 200, not where the item lands, at 210.
    EXPECT_EQ(attachedEffects(), (std::vector<ShownEffect>{{60, 200, 192}}));
}

TEST_F(MobMessagesTest, ADeadMonsterComesBackHomeWithFullHp) {
    const auto mob = addMob(200, 192);
    mob->startDie();
    // Moved off its home so that the respawn has to bring it back to 200.
    mob->x = 260;
    MessageBuilder(-13).writeByte(0).writeByte(2).writeByte(0).writeInt(900).deliver();
    EXPECT_EQ(mob->status, Mob::STATUS_MOVE);
    EXPECT_FALSE(mob->isKilled);
    EXPECT_EQ(mob->x, 200);
    EXPECT_EQ(mob->hp, 900);
    // The single HP value of the message fills both current and full HP.
    EXPECT_EQ(mob->maxHp, 900);
    EXPECT_EQ(mob->sys, 2);
    EXPECT_EQ(attachedEffects(), (std::vector<ShownEffect>{{60, 200, 192}}));
    // The list size as index does nothing.
    const auto payload = MessageBuilder(-13).writeByte(1).writeByte(2).writeByte(0).writeInt(900).payload();
    EXPECT_EQ(bytesRead(deliver(-13, payload), payload), 1);
}

TEST_F(MobMessagesTest, StateFlagsAndTheIceBurst) {
    const auto mob = addMob(200, 192);
    // Each of these commands switches one state by index and flag. Switching them on shows no
    // effect.
    for (int8_t command : {81, 82, 85, 86, 87}) MessageBuilder(command).writeByte(0).writeBool(true).deliver();
    EXPECT_TRUE(mob->isDisable);
    EXPECT_TRUE(mob->isDontMove);
    EXPECT_TRUE(mob->isFire);
    EXPECT_TRUE(mob->isIce);
    EXPECT_TRUE(mob->isWind);
    EXPECT_TRUE(attachedEffects().empty());
    MessageBuilder(86).writeByte(0).writeBool(false).deliver();
    EXPECT_FALSE(mob->isIce);
    // Only the end of the ice bursts, 9 px above the monster's y of 192.
    EXPECT_EQ(attachedEffects(), (std::vector<ShownEffect>{{77, 200, 183}}));
}

TEST_F(MobMessagesTest, AMissLeavesTheMonsterWhereItIs) {
    const auto mob = addMob(200, 192);
    mob->x = 230;
    MessageBuilder(45).writeByte(0).writeInt(77).deliver();
    EXPECT_EQ(mob->hp, 77);
    // A miss sent by this command leaves the monster at 230, whereas zero damage in command -9
    // sends it home.
    EXPECT_EQ(mob->x, 230);
    EXPECT_EQ(shownFlyTexts(), (std::vector<FlyText>{{"Miss", 4}}));
}

TEST_F(MobMessagesTest, ACreatureAttacksOnlyForAnOwnerThatHasOne) {
    const auto mob = addMob(200, 192);
    const auto other = addChar(7, 150, 192);
    const auto payload = MessageBuilder(83).writeInt(7).writeByte(0).payload();
    // The owner's id takes 4 bytes and the monster's index 1. The owner has no creature yet, so
    // nothing attacks.
    EXPECT_EQ(bytesRead(deliver(83, payload), payload), 5);
    EXPECT_EQ(mob->status, Mob::STATUS_MOVE);
    // The creature is added second and gets index 1, so index 0 in the payload still means the
    // target.
    auto creature = addMob(150, 160);
    other->summonedMob = creature;
    deliver(83, payload);
    EXPECT_EQ(creature->targetMob.lock(), mob);
    EXPECT_EQ(creature->status, Mob::STATUS_ATTACK);
}
