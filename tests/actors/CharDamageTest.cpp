/*
 * Checks how a hit marks and changes a character, how timed states count down, and how holds,
 * binds and shields end. Tests write a character's fields directly, then call a method or run
 * whole ticks on a flat tile map, and read back the fields and the static lists. The countdowns
 * use the fake clock, so a test advances it and then runs a tick for the character to notice.
 * Fly-text slots, world effects and my own character are static, so a loop over hits has to reset
 * them between rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/ActorState.h"
#include "foundation/TextTable.h"
#include "support/FakeClock.h"
#include "support/TileFixture.h"
#include "world/AttachedEffect.h"

using actortest::ActorState;
using actortest::otherCharAt;
using testsupport::FakeClock;
using testsupport::TileFixture;

namespace {

constexpr int32_t kGroundY = TileFixture::kFlatGroundY;

// The busy fly-text slots as (text, colour).
std::vector<std::pair<std::string, int32_t>> flyTexts() {
    std::vector<std::pair<std::string, int32_t>> texts;
    for (size_t i = 0; i < GameScreen::flyTextState.size(); ++i) {
        // A slot holding -1 is free. Its text and colour may remain from an earlier hit, so they
        // are skipped.
        if (GameScreen::flyTextState[i] != -1)
            texts.emplace_back(GameScreen::flyTextText[i], GameScreen::flyTextKind[i]);
    }
    return texts;
}

// Counts the world effects attached with this template id. The cast gives null for effects of
// another class, which are passed over like those without a template.
int32_t attachedCount(int32_t templateId) {
    int32_t count = 0;
    for (const auto& e : EffectBase::worldEffects) {
        const auto attached = std::dynamic_pointer_cast<AttachedEffect>(e);
        if (attached && attached->template_ && attached->template_->id == templateId) ++count;
    }
    return count;
}

class CharDamageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TextTable::missText = "Miss";
        actortest::fillEffectTemplates(200);
        GameScreen::getInstance();
    }
    ActorState actors;
    TileFixture map{TileFixture::flatRows()};
    FakeClock clock;
};

}  // namespace

TEST_F(CharDamageTest, HitsShowTheirNumbersAndThePose) {
    struct Case {
        std::string name;
        bool mine;
        int8_t typePk;
        int32_t textMark;
        int32_t hpLoss;
        bool crit, showAlways;
        std::vector<std::pair<std::string, int32_t>> texts;
        int32_t hurt, hp;
    };
    // The text shows the full loss while hp stops at 0: a loss of 250 from 100 hp gives "-250" and
    // hp 0. The colour is 7 for my own miss, 4 for another's, 0 for a plain hit and 3 for a
    // critical one. Hiding the number changes only the text, so those hits still cost 30 hp and
    // set 6 hurt frames.
    const std::vector<Case> cases = {
        {"my miss", true, 0, 0, 0, false, false, {{"Miss", 7}}, 0, 100},
        {"another's miss", false, 0, 0, 0, false, false, {{"Miss", 4}}, 0, 100},
        {"a plain hit", false, 0, 0, 30, false, false, {{"-30", 0}}, 6, 70},
        {"a critical hit", true, 0, 0, 30, true, false, {{"-30", 3}}, 6, 70},
        {"more than the hp left", false, 0, 0, 250, false, false, {{"-250", 0}}, 6, 0},
        {"team type 4 hides the number", false, 4, 0, 30, false, false, {}, 6, 70},
        {"team type 4 shown when asked", false, 4, 0, 30, false, true, {{"-30", 0}}, 6, 70},
        {"a hidden mark hides the number", false, 0, -100, 30, false, false, {}, 6, 70},
        {"a hidden miss shows nothing", false, 4, 0, 0, false, false, {}, 0, 100},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Slots and effects left by the previous row would otherwise appear in flyTexts and push
        // attachedCount above 1.
        GameScreen::flyTextState.fill(-1);
        EffectBase::worldEffects.clear();
        auto c = k.mine ? Char::getOwnCharacter() : otherCharAt(100, kGroundY, 1);
        c->hp = c->maxHp = 100;
        c->mp = 50;
        c->state = 1;
        c->typePk = k.typePk;
        c->damageTextMark = k.textMark;
        c->takeDamage(k.hpLoss, 80, k.crit, k.showAlways);
        EXPECT_EQ(flyTexts(), k.texts);
        EXPECT_EQ(c->hurtFrames, k.hurt);
        EXPECT_EQ(c->hp, k.hp);
        EXPECT_EQ(c->mp, 0);
        // Running out of hp does not by itself start a death: the row that loses 250 also keeps
        // state 1.
        EXPECT_EQ(c->state, 1);
        EXPECT_EQ(c->lastHitCrit, k.crit);
        EXPECT_EQ(attachedCount(80), 1);
        EXPECT_TRUE(GameScreen::getInstance()->hpBarHold);
        EXPECT_TRUE(GameScreen::mpBarHold);
        Char::clearOwnCharacter();
    }
}

TEST_F(CharDamageTest, DelayedDeathWaitsForTheNextHit) {
    auto me = Char::getOwnCharacter();
    me->hp = me->maxHp = 100;
    me->cx = 100;
    me->cy = 100;
    me->state = 4;
    me->transformKind = 1;
    me->isMeditating = true;
    // With this flag set, stopAndStand ends the transformation and the meditation but holds the
    // death back, so hp stays 100 and state 4.
    me->deathDelayed = true;
    Char::movementLocked = true;
    me->stopAndStand(150, kGroundY);
    EXPECT_EQ(me->transformKind, 0);
    EXPECT_FALSE(me->isMeditating);
    EXPECT_EQ(me->hp, 100);
    EXPECT_EQ(me->state, 4);

    me->findGroundBelow();
    // Ten points from 100 would leave 90, but this hit carries out the waiting death, so hp drops
    // to 0 and state becomes 5. The target x is 100, where the character is, not the 150 given to
    // stopAndStand.
    me->takeDamage(10, 0, false, false);
    EXPECT_FALSE(me->deathDelayed);
    EXPECT_FALSE(Char::movementLocked);
    EXPECT_EQ(me->state, 5);
    EXPECT_EQ(me->hp, 0);
    EXPECT_EQ(me->targetX, 100);
    EXPECT_EQ(me->targetY, kGroundY);
}

TEST_F(CharDamageTest, TimedStatesCountTheirSecondsFromTheStart) {
    struct Case {
        std::string name;
        std::function<void(Char&, bool)> set;
        std::function<int32_t(const Char&)> seconds;
        int32_t start;
    };
    const std::vector<Case> cases = {
        {"stun", [](Char& c, bool on) { c.isStunned = on; }, [](const Char& c) { return c.stunSeconds; }, 4},
        {"hypnosis", [](Char& c, bool on) { c.isHypnotised = on; },
         [](const Char& c) { return c.hypnosisSeconds; }, 11},
        {"shield", [](Char& c, bool on) { c.hasShield = on; }, [](const Char& c) { return c.shieldSeconds; },
         45},
        {"monkey form", [](Char& c, bool on) { c.transformKind = on ? 1 : 0; },
         [](const Char& c) { return c.monkeySeconds; }, 120},
        {"bind", [](Char& c, bool on) { c.isBound = on ? 1 : 0; },
         [](const Char& c) { return c.boundSeconds; }, 35},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = otherCharAt(100, kGroundY, 1);
        k.set(*c, true);
        map.run(*c, 1);
        EXPECT_EQ(k.seconds(*c), k.start);
        // One tick takes off at most one second, however much time has passed. Stun starts at 4,
        // is still 4 after 999 ms, 3 at 2000 ms and only 2 after another 3000 ms.
        clock.advance(999);
        map.run(*c, 1);
        EXPECT_EQ(k.seconds(*c), k.start);
        clock.advance(1001);
        map.run(*c, 1);
        EXPECT_EQ(k.seconds(*c), k.start - 1);
        clock.advance(3000);
        map.run(*c, 1);
        EXPECT_EQ(k.seconds(*c), k.start - 2);
        // Off and on again counts from the start.
        k.set(*c, false);
        // This tick lets the update see the state off. Without it the flag would look as if it had
        // been on all along, and the count would not restart.
        map.run(*c, 1);
        k.set(*c, true);
        map.run(*c, 1);
        EXPECT_EQ(k.seconds(*c), k.start);
    }
}

TEST_F(CharDamageTest, ASecondCountdownNeverGoesBelowZero) {
    auto c = otherCharAt(100, kGroundY, 1);
    c->isStunned = true;
    for (int32_t i = 0; i < 8; ++i) {
        map.run(*c, 1);
        clock.advance(1000);
    }
    // The count starts at 4, so it runs out before the eight ticks do and then rests at 0. Running
    // out does not clear the stun flag.
    EXPECT_EQ(c->stunSeconds, 0);
    EXPECT_TRUE(c->isStunned);
}

TEST_F(CharDamageTest, WhistleCountsThirtySecondsOnce) {
    auto c = otherCharAt(100, kGroundY, 1);
    c->hasWhistle = true;
    // The flag works as a one-time request: this tick clears it, starts the 30 seconds and adds
    // effect 39. The next tick only counts down and adds no second effect.
    map.run(*c, 1);
    EXPECT_FALSE(c->hasWhistle);
    EXPECT_EQ(c->whistleSeconds, 30);
    ASSERT_EQ(EffectManager::effects.size(), 1);
    EXPECT_EQ(EffectManager::effects.at(0)->id, 39);
    clock.advance(1000);
    map.run(*c, 1);
    EXPECT_EQ(c->whistleSeconds, 29);
    EXPECT_EQ(EffectManager::effects.size(), 1);
}

TEST_F(CharDamageTest, ShieldEffectFollowsTheCharacter) {
    auto c = otherCharAt(100, kGroundY, 1);
    c->hasShield = true;
    map.run(*c, 1);
    ASSERT_TRUE(c->shieldEffect);
    EXPECT_EQ(c->shieldEffect->id, 33);
    c->cx = 180;
    map.run(*c, 1);
    EXPECT_EQ(c->shieldEffect->x, 180);
    EXPECT_EQ(c->shieldEffect->y, kGroundY + 37);
    c->clearShield();
    EXPECT_FALSE(c->shieldEffect);
}

TEST_F(CharDamageTest, ServerHoldEndsByItselfAndFreesMyCharacter) {
    auto me = Char::getOwnCharacter();
    me->cx = 100;
    me->cy = kGroundY;
    me->state = 1;
    me->isSuspended = true;
    me->suspendSeconds = 1;
    me->suspendTick = clock.now();
    me->isMoveLocked = true;
    GameScreen::isSuspended = true;
    me->moveStep = MoveStep(300, kGroundY);
    map.run(*me, 3);
    EXPECT_EQ(me->frame, 23);
    EXPECT_EQ(me->cx, 100);
    // With suspendSeconds at 1 the hold outlasts the first second and ends on the next. The
    // character's hold, its move lock and the screen's flag are then released together.
    clock.advance(1000);
    map.run(*me, 1);
    EXPECT_TRUE(me->isSuspended);
    clock.advance(1000);
    map.run(*me, 1);
    EXPECT_FALSE(me->isSuspended);
    EXPECT_FALSE(me->isMoveLocked);
    EXPECT_FALSE(GameScreen::isSuspended);
}

TEST_F(CharDamageTest, BindCasterLetsGoWhenItsTargetFalls) {
    auto mob = std::make_shared<Mob>();
    mob->status = 5;
    auto onMob = otherCharAt(100, kGroundY, 1);
    onMob->bindMob(mob);
    auto target = otherCharAt(140, kGroundY, 1);
    // This caster hangs in the air, so its unchanged y shows that binding also holds off the fall.
    // Its pose is 31, against 16 for the caster on the ground.
    auto onChar = otherCharAt(100, 100, 4);
    onChar->bindChar(target);
    map.run(*onMob, 2);
    map.run(*onChar, 2);
    EXPECT_TRUE(onMob->isBinding);
    EXPECT_EQ(onMob->frame, 16);
    EXPECT_TRUE(onChar->isBinding);
    EXPECT_EQ(onChar->frame, 31);
    EXPECT_EQ(onChar->cy, 100);

    // The mob leaving status 5 and the target lying dead in state 14 each end the bind on the
    // caster's next tick. The airborne caster is seen falling after one more tick.
    mob->status = 1;
    target->state = 14;
    map.run(*onMob, 1);
    map.run(*onChar, 1);
    EXPECT_FALSE(onMob->isBinding);
    EXPECT_FALSE(onMob->bindTargetMob);
    EXPECT_FALSE(onChar->isBinding);
    EXPECT_FALSE(onChar->bindTargetChar);
    map.run(*onChar, 1);
    EXPECT_GT(onChar->cy, 100);
}

TEST_F(CharDamageTest, ClearingBindsEndsTheCastFirst) {
    auto c = otherCharAt(100, kGroundY, 1);
    c->isBound = 1;
    c->bindChar(otherCharAt(140, kGroundY, 1));
    // One call undoes one layer: while the character is casting a bind, only the cast ends and
    // isBound stays 1. The second call frees the character itself.
    c->clearBindState();
    EXPECT_FALSE(c->isBinding);
    EXPECT_EQ(c->isBound, 1);
    c->clearBindState();
    EXPECT_EQ(c->isBound, 0);

    c->isBound = 1;
    c->isStunned = c->isHypnotised = true;
    c->hasShield = true;
    // No tick runs in this test to create the shield effect, so it is put in place by hand.
    c->shieldEffect = std::make_shared<Effect>(33, 0, 0, 3, 3, 1);
    c->bindMob(std::make_shared<Mob>());
    c->clearAllBinds();
    EXPECT_EQ(c->isBound, 0);
    EXPECT_FALSE(c->isBinding || c->isStunned || c->isHypnotised || c->hasShield);
    EXPECT_FALSE(c->shieldEffect || c->bindTargetMob);
}

TEST_F(CharDamageTest, MapBallCountsFiveMinutesInBallMaps) {
    auto set = std::make_shared<ClanImage>();
    set->idImage = {100, 2322};
    ClanImage::bagImageSets["12"] = set;
    auto c = otherCharAt(100, kGroundY, 1);
    c->bag = 12;
    map.run(*c, 1);
    EXPECT_FALSE(c->carriesMapBall);
    // The bag is the same as before and only the map changes, so both must match before the ball
    // counts. Bag 13 has no image set registered, which ends the carrying and zeroes the seconds.
    TileMap::mapId = 88;
    map.run(*c, 1);
    EXPECT_TRUE(c->carriesMapBall);
    EXPECT_EQ(c->mapBallSeconds, 300);
    clock.advance(1000);
    map.run(*c, 1);
    EXPECT_EQ(c->mapBallSeconds, 299);
    c->bag = 13;
    map.run(*c, 1);
    EXPECT_FALSE(c->carriesMapBall);
    EXPECT_EQ(c->mapBallSeconds, 0);
}
