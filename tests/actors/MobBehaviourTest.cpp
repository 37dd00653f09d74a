/*
 * Drives monsters tick by tick through strikes, darts, walking, flying, hurt, holds and death, and
 * checks the state they end in. Typically a test puts a template into Mob::templates, builds a
 * monster on it, calls setAttack, setInjure or startDie or sets its fields, then advances it with
 * tick, which raises MainCanvas::gameTick before the update. Darts and effects are counted in the
 * static lists that hold them. Those lists, the templates and the tick counter outlive a round of
 * a loop, so the loops clear or set what their expectations depend on.
 */
#include <gtest/gtest.h>

#include "actors/Dart.h"
#include "actors/Effect.h"
#include "actors/MobFixture.h"
#include "support/FakeClock.h"
#include "world/AttachedEffect.h"

using mobtest::addTemplate;
using mobtest::kGroundY;
using mobtest::makeMob;
using mobtest::MobTest;
using mobtest::tick;

namespace {

// Picks the darts out of the mixed effect list by dynamic type; a null entry casts to null and is
// skipped. The result shares ownership, so the darts stay valid if the list is cleared.
std::vector<std::shared_ptr<Dart>> darts() {
    std::vector<std::shared_ptr<Dart>> found;
    for (const auto& e : EffectBase::worldEffects)
        if (auto d = std::dynamic_pointer_cast<Dart>(e)) found.push_back(d);
    return found;
}

// Adds the bool of the test to the count. An entry of another type, or one without a template,
// adds 0.
int32_t attachedCount(int32_t templateId) {
    int32_t n = 0;
    for (const auto& e : EffectBase::worldEffects) {
        auto a = std::dynamic_pointer_cast<AttachedEffect>(e);
        n += a && a->template_ && a->template_->id == templateId;
    }
    return n;
}

// Looks in EffectManager::effects, a separate list from the worldEffects that attachedCount and
// darts read, so one effect is not found by both kinds of count.
int32_t effectCount(int32_t id) {
    int32_t n = 0;
    for (const auto& e : EffectManager::effects) n += e && e->id == id;
    return n;
}

}  // namespace

class MobBehaviourTest : public MobTest {};

TEST_F(MobBehaviourTest, AttackIsMeleeWhenCloseByTheSheetSizeElseADart) {
    struct Case {
        int32_t sheetH;
        bool melee;
        int32_t x;
    };
    // Both sheets are 20 px wide, so addTemplate makes a sheet even for height 0; only the height
    // decides between strike and dart.
    for (const Case& c : {Case{30, true, 110}, Case{0, false, 100}}) {
        SCOPED_TRACE(c.sheetH);
        // A monster or dart left from the round before would spoil the counts below.
        Mob::templates.clear();
        GameScreen::mobs.clear();
        EffectBase::worldEffects.clear();
        addTemplate(3, 1, 2, 60, 100, 20, c.sheetH);
        me->cx = 130;
        me->cy = kGroundY;
        me->hp = 1000;
        const MobPtr mob = makeMob(0, 3, 100, kGroundY - 10);
        mob->dame = 40;
        mob->setAttack(me);
        // setAttack places the attacker at once, before any tick: 110 is 20 px short of the target
        // at 130, while the thrower stays at 100.
        EXPECT_EQ(mob->x, c.x);
        EXPECT_EQ(mob->attackMode, c.melee ? 0 : 1);
        tick(mob, 30);
        // The hit lands once: on my character for a strike, as a dart otherwise.
        EXPECT_EQ(me->hp, c.melee ? 960 : 1000);
        const auto thrown = darts();
        // Must stop the test on a wrong size, because thrown[0] is read next. The dart is still in
        // flight with its 40 damage: tick updates the monster, not the dart, so hp stays 1000.
        ASSERT_EQ(thrown.size(), c.melee ? 0u : 1u);
        if (!c.melee) {
            EXPECT_EQ(thrown[0]->dame, 40);
            EXPECT_EQ(thrown[0]->c, me);
            // 3 is the dartType that addTemplate stores in the template, not the template id,
            // which happens to be 3 as well.
            EXPECT_EQ(thrown[0]->dartType, 3);
        }
        EXPECT_EQ(mob->status, Mob::STATUS_STAND);  // home again
    }
}

TEST_F(MobBehaviourTest, AttackCutShortByDeathStillDealsItsDamageOnce) {
    addTemplate(3, 1, 2, 60, 100, 20, 30);
    me->cx = 130;
    const MobPtr mob = makeMob(0, 3, 100, kGroundY);
    mob->dame = 50;
    mob->setAttack(me);
    // One tick starts the strike without landing it, so the damage is still owed when the monster
    // dies.
    tick(mob);
    EXPECT_EQ(me->hp, 1000);
    mob->startDie();
    // The owed 50 is dealt on the first tick after startDie, 1000 to 950; the ten ticks further
    // down show that it is not dealt again.
    tick(mob);
    EXPECT_EQ(me->hp, 950);
    tick(mob, 10);
    EXPECT_EQ(me->hp, 950);
}

TEST_F(MobBehaviourTest, AttackWhoseTargetIsGoneEndsWithoutAHit) {
    addTemplate(3, 1, 2, 60, 100, 20, 30);
    auto other = std::make_shared<Char>();
    other->cx = 130;
    other->cy = kGroundY;
    const MobPtr mob = makeMob(0, 3, 100, kGroundY);
    mob->setAttack(other);
    // The target was never added to GameScreen::chars, so this lets go of the only reference the
    // test holds while the attack is running.
    other.reset();
    tick(mob);
    EXPECT_EQ(mob->status, Mob::STATUS_STAND);
    EXPECT_FALSE(mob->injurePending);
}

TEST_F(MobBehaviourTest, WalkerMeetingMyCharacterStepsBackFacesItAndStands) {
    addTemplate(3, 1, 3, 60, 100, 20, 30);
    const MobPtr mob = makeMob(0, 3, 100, kGroundY, Mob::STATUS_MOVE);
    mob->dir = 1;
    me->cx = 118;  // 15 px after the 3 px step
    tick(mob);
    // 100 plus the 3 px step is 103, then 10 px back gives 93. The direction stays 1, towards the
    // character at 118.
    EXPECT_EQ(mob->x, 93);
    EXPECT_EQ(mob->dir, 1);
    EXPECT_EQ(mob->status, Mob::STATUS_STAND);
    // Moves the character out of reach, so that the wait is not started again by a second meeting.
    me->cx = 2000;
    // The pause outlasts these 20 ticks, and the 21st sets the monster walking again.
    for (int i = 0; i < 20; ++i) {
        tick(mob);
        ASSERT_EQ(mob->status, Mob::STATUS_STAND) << i;
    }
    tick(mob);
    EXPECT_EQ(mob->status, Mob::STATUS_MOVE);
}

TEST_F(MobBehaviourTest, LowFlyerTouchingGroundLandsOnlyLateInTheTenTickCycle) {
    struct Case {
        int32_t tickBefore;
        bool lands;
    };
    for (const Case& c : {Case{5, true}, Case{2, false}}) {
        SCOPED_TRACE(c.tickBefore);
        Mob::templates.clear();
        addTemplate(5, 5, 2, 60, 100, 20, 20);
        const MobPtr mob = makeMob(3, 5, 100, kGroundY - 2, Mob::STATUS_MOVE);
        // tick raises the counter before the update, so the monster sees 6 in the landing case and
        // 3 in the other.
        MainCanvas::gameTick = c.tickBefore;
        tick(mob);
        if (!c.lands) {
            EXPECT_EQ(mob->status, Mob::STATUS_MOVE);
            // Still in the air and heading up, since y grows downwards.
            EXPECT_EQ(mob->vdir, -1);
            continue;
        }
        EXPECT_EQ(mob->y, kGroundY);
        EXPECT_EQ(mob->status, Mob::STATUS_APPEAR);
        // mobId 3: lifts off on the 44th tick after landing.
        tick(mob, 43);
        EXPECT_EQ(mob->status, Mob::STATUS_APPEAR);
        tick(mob);
        EXPECT_EQ(mob->status, Mob::STATUS_MOVE);
        EXPECT_EQ(mob->y, kGroundY - 2);
    }
}

TEST_F(MobBehaviourTest, DyingOnTheGroundBouncesBlinksAndVanishes) {
    for (bool summoned : {false, true}) {
        SCOPED_TRACE(summoned);
        GameScreen::mobs.clear();
        Mob::templates.clear();
        // Template hp 77 differs from the 50 given to the monster, so the value after death shows
        // where it was taken from.
        addTemplate(3, 1, 2, 60, 77, 20, 30);
        const MobPtr mob = makeMob(4, 3, 100, kGroundY, Mob::STATUS_STAND, 50);
        mob->isSummoned = summoned;
        // A bystander that must stay in the list: it makes the size 1 after a summoned monster is
        // removed and 2 when the dead one is kept.
        makeMob(5, 3, 200, kGroundY);
        mob->startDie();
        tick(mob);
        EXPECT_EQ(mob->y, kGroundY - 3);
        // Starts at 1 because the first tick of the death ran above. The bound of 100 ends the
        // loop if the monster never becomes absent.
        int32_t blinking = 0, ticks = 1;
        while (mob->status != Mob::STATUS_ABSENT && ticks < 100) {
            tick(mob);
            ++ticks;
            // Counts the updates that leave attackMode above 0, which is the value the blinking is
            // driven by: 15 of the 23 ticks.
            blinking += mob->attackMode > 0;
            if (ticks == 7) {
                EXPECT_EQ(mob->y, kGroundY);  // fell back onto the ground
            }
        }
        EXPECT_EQ(ticks, 23);
        EXPECT_EQ(blinking, 15);
        EXPECT_EQ(mob->x, 0);
        EXPECT_EQ(mob->y, 0);
        EXPECT_EQ(mob->hp, 77);
        EXPECT_EQ(GameScreen::mobs.contains(mob), !summoned);
        EXPECT_EQ(GameScreen::mobs.size(), summoned ? 1 : 2);
    }
}

TEST_F(MobBehaviourTest, DeathWithoutAnInjurerFlingsAgainstItsFacing) {
    addTemplate(3, 1, 2, 60, 100, 20, 30);
    struct Case {
        const char* what;
        bool hurt;
        int32_t dir, fling;
    };
    for (const Case c : {Case{"killed while moving", false, 1, -8}, Case{"killed while moving", false, -1, 8},
                         Case{"end of the hurt state", true, 1, -2}}) {
        SCOPED_TRACE(c.what);
        const MobPtr mob = makeMob(0, 3, 100, kGroundY, Mob::STATUS_MOVE);
        mob->dir = c.dir;
        if (c.hurt) {
            // The hurt state is entered first and hp emptied afterwards, so death comes when that
            // state ends, with a push of 2 instead of 8.
            mob->setInjure();
            mob->hp = 0;
        } else {
            mob->isKilled = true;
        }
        // Stops at the first tick that shows the dying status, so stepCounter is read before a
        // further update. The sign is opposite to dir: facing 1 gives -8.
        for (int i = 0; i < 50 && mob->status != Mob::STATUS_DYING; ++i) tick(mob);
        ASSERT_EQ(mob->status, Mob::STATUS_DYING);
        EXPECT_EQ(mob->stepCounter, c.fling);
    }
}

TEST_F(MobBehaviourTest, HurtEndsOnItsFrameExceptForTemplatesThatWaitForTheServer) {
    // After 50 ticks template 3 is walking again, while 66 and 70 are still hurt because no server
    // message arrives here.
    for (int32_t templateId : {3, 66, 70}) {
        SCOPED_TRACE(templateId);
        Mob::templates.clear();
        addTemplate(templateId, 1, 2, 60, 100, 20, 30);
        const MobPtr mob = makeMob(0, templateId, 100, kGroundY);
        mob->setInjure();
        EXPECT_EQ(mob->status, Mob::STATUS_HURT);
        tick(mob, 50);
        EXPECT_EQ(mob->status, templateId == 3 ? Mob::STATUS_MOVE : Mob::STATUS_HURT);
    }
}

TEST_F(MobBehaviourTest, HoldsStartTheirEffectsOnTheirPeriods) {
    addTemplate(3, 1, 2, 60, 100, 20, 30);
    const MobPtr mob = makeMob(0, 3, 100, kGroundY);
    mob->isStunned = true;
    mob->isHypnotised = true;
    mob->tieSkillId = 32;
    tick(mob, 20);
    // Twenty ticks contain four multiples of five and two of ten, hence 4, 4 and 2. Effect 32
    // carries the number set as tieSkillId.
    EXPECT_EQ(attachedCount(113), 4);
    EXPECT_EQ(effectCount(32), 4);
    EXPECT_EQ(effectCount(41), 2);
    EXPECT_EQ(mob->x, 100);  // held: it neither stands about nor walks
}

TEST_F(MobBehaviourTest, DazeCountsDownOnTheWallClock) {
    testsupport::FakeClock clock;
    addTemplate(3, 1, 2, 60, 100, 20, 30);
    const MobPtr mob = makeMob(0, 3, 100, kGroundY);
    mob->isDazed = true;
    mob->dazeSeconds = 1;
    mob->dazeStampMillis = clock.now();
    struct Step {
        int64_t advance;
        int32_t seconds;
        bool dazed;
    };
    // At 999 ms the second is not over; 1 ms more takes the count to 0 with the daze still on; it
    // takes another full second to end it.
    for (const Step& s : {Step{999, 1, true}, Step{1, 0, true}, Step{1000, 0, false}}) {
        clock.advance(s.advance);
        tick(mob);
        EXPECT_EQ(mob->dazeSeconds, s.seconds);
        EXPECT_EQ(mob->isDazed, s.dazed);
    }
    EXPECT_EQ(attachedCount(113), 0);  // ticks 1 to 3: none on the five-tick period yet
    mob->isDazed = true;
    // These are ticks 4 and 5, and the fifth is on the period. The clock stands still meanwhile,
    // so the daze set again does not run out.
    tick(mob, 2);
    EXPECT_EQ(attachedCount(113), 1);
}

TEST_F(MobBehaviourTest, DeathIsCountedForTheAssistantBeforeTheMonsterDies) {
    testsupport::FakeClock clock;
    struct Case {
        int32_t status;
        int32_t countBefore;
        int32_t countAfter;
        bool stamped;
    };
    for (const Case& c :
         {Case{2, 0, 1, true}, Case{5, 10, 0, true}, Case{1, 3, 3, false}, Case{0, 3, 3, false}}) {
        Mob mob;
        mob.status = c.status;
        mob.deathCount = c.countBefore;
        mob.startDie();
        EXPECT_EQ(mob.deathCount, c.countAfter) << c.status;
        EXPECT_EQ(mob.lastDeathMillis, c.stamped ? clock.now() : 0) << c.status;
        EXPECT_EQ(mob.status, Mob::STATUS_DYING);
        EXPECT_TRUE(mob.isKilled);
    }
}

TEST_F(MobBehaviourTest, ChargeDartsFlyAtPlanetZeroCharactersInPoseThirtyTwoOfEitherCharge) {
    addTemplate(3, 1, 2, 60, 100, 20, 30);
    const MobPtr mob = makeMob(0, 3, 100, kGroundY);
    struct Case {
        bool charging, rising;
        int8_t planet;
        size_t darts;
    };
    // Either charge flag alone is enough; with neither, or on planet 1, no dart is thrown.
    for (const Case& k : std::vector<Case>{
             {true, false, 0, 1}, {false, true, 0, 1}, {false, false, 0, 0}, {false, true, 1, 0}}) {
        // int{k.planet} makes the int8_t print as a number and not as a character.
        SCOPED_TRACE(::testing::Message() << k.charging << k.rising << int{k.planet});
        EffectBase::worldEffects.clear();
        GameScreen::chars.clear();
        auto c = std::make_shared<Char>();
        c->cx = 150;
        c->cy = kGroundY;
        c->frame = 32;
        c->planet = k.planet;
        c->isCharging = k.charging;
        c->isChargeB = k.rising;
        GameScreen::chars.add(c);
        MainCanvas::gameTick = 14;  // the next tick is on the period of monster 0
        tick(mob);
        EXPECT_EQ(darts().size(), k.darts);
    }
}
