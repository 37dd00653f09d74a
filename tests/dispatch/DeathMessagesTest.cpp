/*
 * Delivers server messages that concern my character's death, revive, power, gold, hits and duels,
 * and checks what they leave behind. Each test builds a payload with MessageBuilder, delivers it,
 * then compares the character's fields with the fly texts and effects held in static lists.
 * Expected points and totals follow from the fixture, where my character has id 1, stands at (120,
 * 192) and has 1000 HP and 500 MP. Messages within a test build on each other's results, so their
 * order matters.
 */
#include <gtest/gtest.h>

#include "actors/ChatPopup.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "dispatch/FightFixture.h"
#include "foundation/SysUtil.h"
#include "support/MessageBuilder.h"

using namespace testsupport;
using namespace dispatchtest;

namespace {

class DeathMessagesTest : public FightFixture {};

}  // namespace

TEST_F(DeathMessagesTest, MyDeathWithoutThePowerKeepsItAndAwaitsTheRevive) {
    me->power = 5000;
    me->storedValueA = 9;
    // This payload ends after the point, so no power is read and 5000 stays. The second message
    // adds a long at the end, and that sets 7000.
    MessageBuilder(-17).writeByte(3).writeShort(130).writeShort(192).deliver();
    EXPECT_TRUE(me->awaitingRevive);
    EXPECT_EQ(me->pkPoints, 3);
    EXPECT_EQ(me->power, 5000);
    EXPECT_EQ(me->storedValueA, 0);
    EXPECT_EQ(me->state, 5);
    MessageBuilder(-17).writeByte(3).writeShort(130).writeShort(192).writeLong(7000).deliver();
    EXPECT_EQ(me->power, 7000);
}

TEST_F(DeathMessagesTest, TheReviveTakesThePendingPointFirst) {
    me->hp = 0;
    me->awaitingRevive = me->isMoveLocked = true;
    // An x of 0 with a y of 120 still counts as a pending point: the revive moves me from (120,
    // 192) to (0, 120) and then clears the y.
    me->pendingMoveX = 0;
    me->pendingMoveY = 120;
    MessageBuilder(-16).deliver();
    EXPECT_EQ(me->cx, 0);
    EXPECT_EQ(me->cy, 120);
    EXPECT_EQ(me->pendingMoveY, 0);
    EXPECT_EQ(me->hp, me->maxHp);
    EXPECT_EQ(me->mp, me->maxMp);
    EXPECT_FALSE(me->awaitingRevive);
    EXPECT_FALSE(me->isMoveLocked);
}

TEST_F(DeathMessagesTest, ReviveAtAPointFillsHpAndMpEvenWhenAlive) {
    me->hp = 700;
    me->mp = 20;
    MessageBuilder(84).writeInt(1).writeShort(300).writeShort(168).deliver();
    EXPECT_EQ(me->hp, 1000);
    EXPECT_EQ(me->mp, 500);
    EXPECT_EQ(me->cx, 300);
    EXPECT_EQ(me->cy, 168);
    EXPECT_EQ(attachedEffects(), (std::vector<ShownEffect>{{109, 300, 168}}));
}

TEST_F(DeathMessagesTest, PowerAndPotentialTexts) {
    struct Case {
        int8_t kind;
        int32_t amount;
        int8_t typePk;
        int64_t power, potential;
        std::vector<FlyText> texts;
    };
    // Every case starts from power 1000 and potential 200. Kind 0 adds to power, 1 to potential, 2
    // to both (40 gives 1040 and 240), and 5 only shows the text. A zero amount has no plus sign,
    // and typePk 3 drops the text but not the gain.
    const Case cases[] = {
        {0, 40, 0, 1040, 200, {{"+40", 2}}},
        {2, 40, 0, 1040, 240, {{"+40", 2}}},
        {5, 40, 0, 1000, 200, {{"+40", 2}}},
        {1, 0, 0, 1000, 200, {{"0", 2}}},
        {1, -30, 0, 1000, 170, {{"-30", 2}}},
        {0, 40, 3, 1040, 200, {}},
    };
    for (const auto& c : cases) {
        // Frees every text slot. shownFlyTexts lists each slot whose state is not -1, so a text of
        // the previous case would be compared too.
        GameScreen::flyTextState.fill(-1);
        me->power = 1000;
        me->potential = 200;
        me->typePk = c.typePk;
        MessageBuilder(-3).writeByte(c.kind).writeInt(c.amount).deliver();
        EXPECT_EQ(me->power, c.power) << int(c.kind) << " " << c.amount;
        EXPECT_EQ(me->potential, c.potential) << int(c.kind) << " " << c.amount;
        EXPECT_EQ(shownFlyTexts(), c.texts) << int(c.kind) << " " << c.amount;
    }
}

TEST_F(DeathMessagesTest, PowerSparklesOnlyAroundItsOwnFollower) {
    me->follower = std::make_shared<ChatPopup>(5002);
    me->follower->x = 100;
    me->follower->y = 150;
    MessageBuilder(-3).writeByte(0).writeInt(5).deliver();
    // One message starts effect 55 twice, first at the follower and then at my own point.
    EXPECT_EQ(attachedEffects(), (std::vector<ShownEffect>{{55, 100, 150}, {55, 120, 192}}));
    // Emptied so that the last check sees only what the message under typePk 3 starts.
    EffectBase::worldEffects.clear();
    me->typePk = 3;
    MessageBuilder(-3).writeByte(0).writeInt(5).deliver();
    EXPECT_TRUE(attachedEffects().empty());
}

TEST_F(DeathMessagesTest, GoldAnnouncedAndReceived) {
    me->gold = 1000;
    MessageBuilder(-2).writeInt(300).deliver();
    MessageBuilder(-2).writeInt(-5).deliver();
    // An announcement only changes the pending sum: 300 - 5 = 295. Receiving 300 moves it into
    // gold, leaving 295 - 300 = -5 pending, while message 95 changes gold alone.
    EXPECT_EQ(me->goldPending, 295);
    MessageBuilder(-1).writeInt(300).deliver();
    EXPECT_EQ(me->gold, 1300);
    EXPECT_EQ(me->goldPending, -5);
    MessageBuilder(95).writeInt(-300).deliver();
    EXPECT_EQ(me->gold, 1000);
    EXPECT_EQ(me->goldPending, -5);
    EXPECT_EQ(me->goldText, SysUtil::formatShortNumber(1000));
    EXPECT_EQ(shownFlyTexts(), (std::vector<FlyText>{{"+300", 1}, {"-5", 1}, {"+300", 1}, {"-300", 1}}));
    // The first text starts 10 above the top of the character, counted up from its y of 192.
    EXPECT_EQ(GameScreen::flyTextY[0], 192 - 10 - me->height);

    // Amounts past the ranges wrap instead of overflowing.
    me->goldPending = INT32_MIN + 10;
    me->gold = INT64_MAX;
    MessageBuilder(-1).writeInt(20).deliver();
    // INT32_MIN + 10 less 20 passes the lower end by 10 and comes out at INT32_MAX - 9. Gold
    // passes its upper end by 20, and announcing 20 again brings the pending sum back to where it
    // began.
    EXPECT_EQ(me->goldPending, INT32_MAX - 9);
    EXPECT_EQ(me->gold, INT64_MIN + 19);
    MessageBuilder(-2).writeInt(20).deliver();
    EXPECT_EQ(me->goldPending, INT32_MIN + 10);
}

TEST_F(DeathMessagesTest, PowerPotentialAndTheGemTotalWrapInsteadOfOverflowing) {
    me->power = me->potential = INT64_MAX;
    MessageBuilder(-3).writeByte(2).writeInt(1).deliver();
    EXPECT_EQ(me->power, INT64_MIN);
    EXPECT_EQ(me->potential, INT64_MIN);
    // Gold is sent as a long here, followed by gems and rubies. INT32_MAX gems and 1 ruby make the
    // total wrap.
    MessageBuilder(6).writeLong(0).writeInt(INT32_MAX).writeInt(1).deliver();
    EXPECT_EQ(me->getTotalGems(), INT32_MIN);
}

TEST_F(DeathMessagesTest, ThePurseReadsGoldWideFromServerVersion213) {
    for (int32_t version : {212, 213}) {
        AutoAssistant::serverVersion = version;
        MessageBuilder m(6);
        // 5'000'000'000 does not fit in 32 bits, so it shows that all eight bytes are read. A
        // wrong width would also shift the gems and rubies that follow.
        if (version >= 213)
            m.writeLong(5'000'000'000);
        else
            m.writeInt(70000);
        m.writeInt(12).writeInt(34).deliver();
        EXPECT_EQ(me->gold, version >= 213 ? 5'000'000'000 : 70000) << version;
        EXPECT_EQ(me->gems, 12) << version;
        EXPECT_EQ(me->rubies, 34) << version;
        EXPECT_EQ(me->goldText, SysUtil::formatShortNumber(me->gold)) << version;
        EXPECT_EQ(me->rubiesText, SysUtil::formatShortNumber(34)) << version;
    }
    // The version is static and outlives this test, so it is put back for the ones after it.
    AutoAssistant::serverVersion = 225;
}

TEST_F(DeathMessagesTest, StoredValuesAreUnsigned) {
    // Two shorts with the high byte first: -1, -1 is 0xFFFF, or 65535, and 0, 7 is 7.
    deliver(19, {-1, -1, 0, 7});
    EXPECT_EQ(me->storedValueA, 65535);
    EXPECT_EQ(me->storedValueB, 7);
}

TEST_F(DeathMessagesTest, HitsShowMissesAndDamageByWhoIsHit) {
    const auto other = addChar(7, 300, 192);
    struct Case {
        int32_t charId;
        int32_t damage;
        int8_t typePk;
        bool isCrit;
        std::vector<FlyText> texts;
    };
    // The colour depends on who is hit: a miss is 7 on me and 4 on another, damage 0 on me, 5 on
    // another and 3 for a critical hit on another. A target with typePk 4 shows no miss.
    const Case cases[] = {
        {1, 0, 2, false, {{"Miss", 7}}}, {7, 0, 2, false, {{"Miss", 4}}}, {1, 0, 4, false, {}},
        {1, 20, 0, false, {{"-20", 0}}}, {7, 20, 0, false, {{"-20", 5}}}, {7, 20, 0, true, {{"-20", 3}}},
    };
    for (const auto& c : cases) {
        GameScreen::flyTextState.fill(-1);
        const CharPtr hit = c.charId == 1 ? me : other;
        hit->typePk = c.typePk;
        // The first number after the id is the HP left, not a loss, so 450 is expected for a miss
        // as well.
        MessageBuilder(56).writeInt(c.charId).writeInt(450).writeInt(c.damage).writeBool(c.isCrit).writeByte(-1)
            .deliver();
        EXPECT_EQ(hit->hp, 450) << c.charId << " " << c.damage;
        EXPECT_EQ(shownFlyTexts(), c.texts) << c.charId << " " << c.damage << " " << int(c.typePk);
    }
    // Without the tail the hit is plain.
    GameScreen::flyTextState.fill(-1);
    MessageBuilder(56).writeInt(7).writeInt(400).writeInt(9).deliver();
    EXPECT_EQ(shownFlyTexts(), (std::vector<FlyText>{{"-9", 5}}));
}

TEST_F(DeathMessagesTest, DuelsAndAttacksOnMeSetTheFocus) {
    const auto rival = addChar(7, 300, 192);
    rival->name = "Rival";
    me->mobFocus = addMob(200, 192);
    MessageBuilder(62).writeInt(7).deliver();
    EXPECT_EQ(rival->duelPartnerId, 1);
    EXPECT_EQ(me->charFocus, rival);
    EXPECT_EQ(me->mobFocus, nullptr);
    EXPECT_TRUE(Char::focusChanged);
    ASSERT_FALSE(GameScreen::infoBar->lines.empty());
    EXPECT_EQ(GameScreen::infoBar->lines.back(), "Rival attacks you");

    // Nobody on the map has id 99: the partner id is stored all the same, and the focus on the
    // rival is dropped.
    MessageBuilder(63).writeInt(99).deliver();
    EXPECT_EQ(me->duelPartnerId, 99);
    EXPECT_EQ(me->charFocus, nullptr);

    // With an empty payload the duel that ends is mine; with an id it is that character's.
    deliver(64, {});
    EXPECT_EQ(me->duelPartnerId, -9999);
    MessageBuilder(64).writeInt(7).deliver();
    EXPECT_EQ(rival->duelPartnerId, -9999);
}

TEST_F(DeathMessagesTest, PutBackToAPointUnlocksMovement) {
    Char::movementLocked = true;
    MessageBuilder(46).writeShort(200).writeShort(192).deliver();
    EXPECT_FALSE(Char::movementLocked);
    EXPECT_EQ(me->cx, 200);
}
