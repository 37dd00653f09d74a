/*
 * Exercises skill use on the own character: whether a use is accepted, which animation it plays,
 * which status bytes go out, and how charging, regeneration, projectiles and hits proceed. The
 * fixture rebuilds the same scene for each test, with a focused monster 30 px to the right, and
 * puts a fake clock, a seeded random source and a capturing session in place of the real ones.
 * Tests usually assign currentSkill, call useSkill or setAutoSkillPaint, then step the animation
 * directly or run map ticks. Time moves only through the clock and ticks only through the map, so
 * tests that depend on both must advance both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actors/HomingDart.h"
#include "actors/SkillFixture.h"
#include "foundation/DrawContext.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "support/CapturingSession.h"
#include "support/FakeClock.h"
#include "support/RecordingSurface.h"
#include "support/SeededRandom.h"
#include "support/TileFixture.h"
#include "world/Arrow.h"
#include "world/AttachedEffect.h"

using actortest::ActorState;
using skilltest::addMob;
using skilltest::fillSkillPaints;
using skilltest::makeSkill;
using testsupport::TileFixture;

namespace {

constexpr int32_t kGroundY = TileFixture::kFlatGroundY;

class CharSkillsTest : public ::testing::Test {
  protected:
    // The tables come first because later steps look entries up in them. Paint ids as high as 134
    // are used below, hence 135 paints. The last sent position equals the current one, so the
    // character starts without an unsent move.
    void SetUp() override {
        actortest::fillEffectTemplates(200);
        fillSkillPaints(135, 4);
        me = Char::getOwnCharacter();
        me->id = 1;
        me->hp = me->maxHp = 1000;
        me->mp = me->maxMp = 1000;
        me->cx = me->lastSentX = 100;
        me->cy = me->lastSentY = kGroundY;
        me->state = 1;
        // The focus stands at x 130 while the character is at 100. Tests that jump to the focus
        // expect exactly that x.
        me->mobFocus = addMob(3, 130, kGroundY);
    }

    // The status bytes sent so far.
    std::vector<int8_t> statusBytes() {
        // Command -45 carries the status in its first payload byte. An empty payload would make
        // at(0) throw and fail the test instead of passing unnoticed.
        std::vector<int8_t> bytes;
        for (const auto& s : sent.withCommand(-45)) bytes.push_back(s.payload.at(0));
        return bytes;
    }

    // The checked at() turns a wrong id into an exception. A negative id becomes a huge index
    // through the cast and throws as well.
    SkillPaintPtr paint(int32_t id) { return GameScreen::skillPaints.at(static_cast<size_t>(id)); }

    // Members are built in this order and destroyed in reverse, and they all exist before SetUp
    // runs. The pointer me comes last, so it is released before the state holders above it.
    ActorState actors;
    skilltest::SkillState skills;
    testsupport::FakeClock clock;
    testsupport::SeededRandom random;
    testsupport::CapturingSession sent;
    TileFixture map{TileFixture::flatRows()};
    CharPtr me;
};

}  // namespace

TEST_F(CharSkillsTest, UseFollowsCooldownManaAndTheRefusals) {
    // setUp changes the character or the skill away from the defaults the loop restores; starts
    // and mp are what must hold after the use.
    struct Case {
        std::string name;
        std::function<void(Char&, Skill&)> setUp;
        bool starts;
        int32_t mp;
    };
    const int64_t now = clock.now();
    // Template 9 needs more than a tenth of full HP: with a maximum of 1000, 100 is refused and
    // 101 starts. Refused cases expect the full 1000 MP, so a refusal must not charge any mana.
    const std::vector<Case> cases = {
        {"1 ms before the cool-down ends",
         [now](Char&, Skill& s) {
             // Of 500 ms, 499 have passed, so one is left. The cost of 10 would show up as 990 MP
             // if mana were taken before the cool-down check.
             s.cooldownMs = 500;
             s.lastUsedAt = now - 499;
             s.manaCost = 10;
         },
         false, 1000},
        {"mana kind 2 leaves 1 MP",
         [](Char& c, Skill& s) {
             // Kind 2 ignores the amount available: 777 MP drops to 1, not to 0.
             s.template_->manaCostKind = 2;
             c.mp = 777;
         },
         true, 1},
        {"mana kind 1 takes a percent of a large maximum",
         [](Char& c, Skill& s) {
             s.template_->manaCostKind = 1;
             // 50 percent of 50,000,000 is 25,000,000, but the product 50,000,000 * 50 is 2.5
             // billion and does not fit in 32 bits, so the calculation needs a wider type.
             s.manaCost = 50;
             c.mp = c.maxMp = 50'000'000;
         },
         true, 25'000'000},
        {"plain cost never below 0",
         [](Char& c, Skill& s) {
             // 20 - 30 would be -10; the result stops at 0. Too little mana does not refuse the
             // use here.
             s.manaCost = 30;
             c.mp = 20;
         },
         true, 0},
        {"template 9 at a tenth of full HP", [](Char& c, Skill& s) { s.template_->id = 9, c.hp = 100; }, false, 1000},
        {"template 9 above a tenth", [](Char& c, Skill& s) { s.template_->id = 9, c.hp = 101; }, true, 1000},
        {"support skill without a focused character", [](Char&, Skill& s) { s.template_->type = 2; }, false,
         1000},
        {"stunned", [](Char& c, Skill&) { c.isStunned = true; }, false, 1000},
        {"in a map of the special list", [](Char&, Skill&) { TileMap::mapId = 21; }, false, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything a case may have changed is put back first, so the cases don't depend on their
        // order.
        TileMap::mapId = 1;
        me->isStunned = false;
        me->hp = me->maxHp = 1000;
        me->mp = me->maxMp = 1000;
        // A new skill per case also drops changes to its template: the plain cost case relies on
        // the mana kind set by the case before it being gone.
        auto skill = makeSkill(2, 1, 5);
        me->currentSkill = skill;
        c.setUp(*me, *skill);
        // Paint 40 is already running and differs from the requested paint 5. A refusal must leave
        // it in place, while a start must replace it.
        const auto running = paint(40);
        me->skillPaint = running;
        const int64_t lastUse = skill->lastUsedAt;
        me->useSkill(paint(5), 0);
        EXPECT_EQ(me->mp, c.mp);
        if (c.starts) {
            EXPECT_EQ(me->skillPaint, paint(5));
            EXPECT_EQ(skill->lastUsedAt, now);
        } else {
            EXPECT_EQ(me->skillPaint, running);
            EXPECT_EQ(skill->lastUsedAt, lastUse);
        }
    }
}

TEST_F(CharSkillsTest, CooldownRefusalMarksTheSkill) {
    // With 499 of 500 ms passed the use is refused and the skill is marked. One more millisecond
    // makes it exactly 500, which is enough: the use goes through and the cleared mark stays
    // cleared.
    auto skill = makeSkill(2);
    skill->cooldownMs = 500;
    skill->lastUsedAt = clock.now() - 499;
    me->currentSkill = skill;
    me->useSkill(paint(5), 0);
    EXPECT_TRUE(skill->blinkCooldown);
    skill->blinkCooldown = false;
    clock.advance(1);
    me->useSkill(paint(5), 0);
    EXPECT_FALSE(skill->blinkCooldown);
    EXPECT_EQ(me->skillPaint, paint(5));
}

TEST_F(CharSkillsTest, StatusOnlyTemplatesSendTheirByte) {
    struct Case {
        int8_t templateId;
        bool regenerating;
        std::vector<int8_t> bytes;
        bool animates;
    };
    // Template 8 works as a switch: it sends 1 when not regenerating and 3 when already
    // regenerating. Templates 13, 19 and 21 send their byte but leave skillPaint empty.
    const std::vector<Case> cases = {
        {6, false, {0}, true},  {8, false, {1}, true}, {8, true, {3}, true},   {12, false, {8}, true},
        {13, false, {6}, false}, {14, false, {7}, true}, {19, false, {9}, false}, {21, false, {10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.templateId));
        sent.clear();
        // Without this reset, the animation of an earlier case would hide that a template such as
        // 13 starts none.
        me->skillPaint.reset();
        me->isRegenerating = c.regenerating;
        // Earlier rounds may leave one of these states set, and a leftover state could change how
        // the next template behaves.
        me->isMeditating = me->isCharging = me->isCasting = false;
        me->currentSkill = makeSkill(c.templateId);
        me->useSkill(paint(5), 0);
        EXPECT_EQ(statusBytes(), c.bytes);
        EXPECT_EQ(me->skillPaint != nullptr, c.animates);
    }
    // Checked after the whole loop, so it shows only that the flash is on by the end, not which
    // template turned it on.
    EXPECT_TRUE(GameScreen::flashOn);
}

TEST_F(CharSkillsTest, RandomRowsPlayALevelOfTheirRow) {
    std::map<int32_t, int32_t> played;
    // Id 0 is expected twice as often as each of 1 to 5, which makes seven equal shares of 1000 in
    // 7000 draws. The tolerances are about five standard deviations wide (roughly 29 for ids 1 to
    // 5 and 38 for id 0), and the seeded source keeps the result repeatable.
    for (int32_t i = 0; i < 7000; ++i) {
        me->setAutoSkillPaint(paint(3), 0);
        ++played[me->skillPaintData->id];
    }
    ASSERT_EQ(played.size(), 6u);
    EXPECT_EQ(played.begin()->first, 0);
    EXPECT_EQ(played.rbegin()->first, 5);
    for (int32_t id = 1; id <= 5; ++id) {
        EXPECT_NEAR(played[id], 1000, 150) << id;
    }
    EXPECT_NEAR(played[0], 2000, 200);

    // In this form, paints 28 to 34 all play the data of 105, yet skillPaint keeps the requested
    // id. Only the played data is swapped, and the variant argument passes through unchanged.
    me->transformKind = 1;
    for (int32_t id = 28; id <= 34; ++id) {
        me->setAutoSkillPaint(paint(id), 1);
        EXPECT_EQ(me->skillPaintData->id, 105);
        EXPECT_EQ(me->skillPaint->id, id);
        EXPECT_EQ(me->skillPaintVariant, 1);
    }
}

TEST_F(CharSkillsTest, SomeAnimationsAreReplacedOnUse) {
    me->currentSkill = makeSkill(2);
    me->transformKind = 1;
    // Here useSkill swaps the paint itself, so skillPaint->id reads 106. Without the
    // transformation, 35 stays 35.
    for (int32_t id = 35; id <= 41; ++id) {
        me->useSkill(paint(id), 0);
        EXPECT_EQ(me->skillPaint->id, 106) << id;
    }
    me->transformKind = 0;
    me->useSkill(paint(35), 0);
    EXPECT_EQ(me->skillPaint->id, 35);

    // Ids 128 to 134 become 63 to 69. The use also puts the character at the focus's x, drops the
    // pending move and sets noMoveSend.
    for (int32_t id = 128; id <= 134; ++id) {
        // The previous round left the character at 130 with its move gone, so both are set again.
        // Otherwise the checks below would pass without a jump.
        me->cx = 100;
        me->noMoveSend = false;
        me->moveStep = MoveStep(300, kGroundY);
        EffectBase::clearLists();
        me->useSkill(paint(id), 0);
        EXPECT_EQ(me->skillPaint->id, id - 65);
        EXPECT_EQ(me->cx, 130);
        EXPECT_FALSE(me->moveStep);
        EXPECT_TRUE(me->noMoveSend);
        ASSERT_EQ(EffectBase::worldEffects.size(), 1);
        const auto jump = std::dynamic_pointer_cast<AttachedEffect>(EffectBase::worldEffects.at(0));
        ASSERT_TRUE(jump);
        EXPECT_EQ(jump->template_->id, 60);
    }
    // These ids map onto the same 63 to 69 (107 - 44 = 63), but their extra effect goes into the
    // EffectManager list and not into worldEffects.
    for (int32_t id = 107; id <= 113; ++id) {
        EffectManager::effects.clear();
        me->useSkill(paint(id), 0);
        EXPECT_EQ(me->skillPaint->id, id - 44);
        ASSERT_EQ(EffectManager::effects.size(), 1);
        EXPECT_EQ(EffectManager::effects.at(0)->id, 23);
    }
}

TEST_F(CharSkillsTest, PlanetZeroChargeIsSilentAndEndsAfter250Ticks) {
    me->planet = 0;
    me->startCharge(true);
    EXPECT_TRUE(me->isCharging);
    EXPECT_TRUE(me->isMoveLocked);
    EXPECT_TRUE(statusBytes().empty());
    // The 250th tick ends the charge: after 249 it still holds, and one more releases both the
    // charge and the move lock. Neither end sends a status byte.
    map.run(*me, 249);
    EXPECT_TRUE(me->isCharging);
    map.run(*me, 1);
    EXPECT_FALSE(me->isCharging);
    EXPECT_FALSE(me->isMoveLocked);
    EXPECT_TRUE(statusBytes().empty());
}

TEST_F(CharSkillsTest, ChargeKeysStartTheirKind) {
    // Template 10 sets isChargeB and sends byte 4; template 11 sets isCharging and sends nothing.
    // Each round also checks that the other flag stays off.
    for (const auto& [templateId, rising] : std::vector<std::pair<int8_t, bool>>{{10, true}, {11, false}}) {
        SCOPED_TRACE(static_cast<int>(templateId));
        me->stopAttackState();
        sent.clear();
        me->currentSkill = makeSkill(templateId);
        me->doSkillKey();
        EXPECT_EQ(me->isChargeB, rising);
        EXPECT_EQ(me->isCharging, !rising);
        EXPECT_EQ(statusBytes(), rising ? std::vector<int8_t>{4} : std::vector<int8_t>{});
    }
    me->stopAttackState();
    // The skill left from the last round is template 11. With its cool-down just begun, the key
    // may only mark the skill and must not start the charge.
    me->currentSkill->cooldownMs = 1000;
    me->currentSkill->lastUsedAt = clock.now();
    me->doSkillKey();
    EXPECT_TRUE(me->currentSkill->blinkCooldown);
    EXPECT_FALSE(me->isCharging);
}

TEST_F(CharSkillsTest, RegenerationBySkillStepsOncePerSecondUntilMoving) {
    auto skill = makeSkill(8);
    // Damage serves as a percentage of the maximum here: 10 percent of 1000 gives the 100 HP per
    // step.
    skill->damage = 10;
    me->currentSkill = skill;
    me->mobFocus.reset();
    me->hp = 500;
    me->useSkill(paint(5), 0);
    ASSERT_TRUE(me->isRegenerating);
    me->skillPaint.reset();
    // A tick without clock time heals nothing, so the step depends on elapsed milliseconds and not
    // on ticks.
    map.run(*me, 1);
    EXPECT_EQ(me->hp, 500);
    clock.advance(1000);
    map.run(*me, 1);
    EXPECT_EQ(me->hp, 600);
    EXPECT_EQ(me->frame, 17);
    // The floating texts lie in parallel arrays, so the slot found by kind 9 is also the index of
    // its text.
    const auto slot = std::find(GameScreen::flyTextKind.begin(), GameScreen::flyTextKind.end(), 9);
    ASSERT_NE(slot, GameScreen::flyTextKind.end());
    EXPECT_EQ(GameScreen::flyTextText[static_cast<size_t>(slot - GameScreen::flyTextKind.begin())],
              "+100 " + TextTable::hpText);
    EXPECT_EQ(statusBytes(), (std::vector<int8_t>{1, 2}));
    // 999 ms after the last step is still short of a second, so HP stays at 600.
    clock.advance(999);
    map.run(*me, 1);
    EXPECT_EQ(me->hp, 600);

    // A pending move ends the regeneration within three ticks and sends the closing byte 3.
    me->moveStep = MoveStep(300, kGroundY);
    map.run(*me, 3);
    EXPECT_FALSE(me->isRegenerating);
    EXPECT_EQ(statusBytes(), (std::vector<int8_t>{1, 2, 3}));
}

TEST_F(CharSkillsTest, RegenerationOfLargeMaximaNeitherOverflowsNorPassesTheMaximum) {
    auto skill = makeSkill(8);
    skill->damage = 10;
    me->currentSkill = skill;
    me->mobFocus.reset();
    me->useSkill(paint(5), 0);
    me->skillPaint.reset();
    // Ten percent of 2,000,000,000 is 200,000,000. HP reaches 1.2 billion, while MP would reach
    // 2.1 billion and is cut to its maximum. The product 2,000,000,000 * 10 lies far outside 32
    // bits.
    me->maxHp = me->maxMp = 2'000'000'000;
    me->hp = 1'000'000'000;
    me->mp = 1'900'000'000;
    clock.advance(1000);
    map.run(*me, 1);
    EXPECT_EQ(me->hp, 1'200'000'000);
    EXPECT_EQ(me->mp, 2'000'000'000);
}

TEST_F(CharSkillsTest, HitEffectsHurtTheMonsterOnceAndEnd) {
    me->currentSkill = makeSkill(2);
    me->useSkill(paint(5), 0);
    // sendAttack fills attackTargets, which advanceHitEffects then works through; called without
    // it, there would be no target to hurt.
    me->sendAttack();
    ASSERT_EQ(me->attackTargets.size(), 1u);
    const auto mob = me->mobFocus;
    me->advanceHitEffects();
    EXPECT_EQ(mob->status, Mob::STATUS_HURT);
    EXPECT_EQ(mob->injurer.lock(), me);
    EXPECT_EQ(GameScreen::markerAge[0], 0);
    // Effect 1 has one frame: the target is done after its first step.
    EXPECT_TRUE(me->attackTargets.empty());
}

TEST_F(CharSkillsTest, ProjectileFramesLaunchFromTheirOffsets) {
    auto p = paint(6);
    // In a paint frame, value 10 selects the projectile, and 11 and 12 are its offsets from the
    // character: 100 + 5 = 105 for the arrow. Kind 1 launches an arrow, kind 105 a homing dart.
    p->frames[0].values[10] = 1;
    p->frames[0].values[11] = 5;
    p->frames[0].values[12] = -20;
    p->frames[1].values[10] = 105;
    p->frames[1].values[11] = 14;
    p->frames[1].values[12] = -10;
    me->setAutoSkillPaint(p, 0);
    me->stepSkillAnimation();
    ASSERT_TRUE(me->arrow);
    EXPECT_EQ(me->arrow->x, 105);
    EXPECT_EQ(me->arrow->y, kGroundY - 20);
    // The frame is moved by hand so that the next step reads frames[1].
    me->skillFrame = 1;
    me->stepSkillAnimation();
    ASSERT_TRUE(me->homingDart);
    // Level with the target: no vertical aim.
    EXPECT_EQ(me->homingDart->x, 104);
    // The dart's y is the plain sum of position and offset, unlike its x, which is 104 although
    // 100 + 14 is 114.
    EXPECT_EQ(me->homingDart->y, kGroundY - 10);
    EXPECT_EQ(me->homingDart->sp, p);
}

TEST_F(CharSkillsTest, EffectSequenceLatchesItsOffsetAndStepsOncePerPaint) {
    // Three frames make the effect last exactly three paints.
    GameScreen::effectTemplates.at(4)->frames = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    auto p = paint(7);
    // The value counts from 1: 5 selects the template at index 4.
    p->frames[0].values[1] = 5;
    p->frames[1].values[2] = 12;
    p->frames[1].values[3] = -4;
    testsupport::RecordingSurface surface;
    DrawContext g;
    me->setAutoSkillPaint(p, 0);
    me->stepSkillAnimation();
    ASSERT_EQ(me->skillEffectA, GameScreen::effectTemplates.at(4));
    // The first paint uses frame 0, which has no offset, and moves both counters to 1. The second
    // reads 12 and -4 from frame 1. The third shows the last effect frame, after which the effect
    // is dropped and its offset returns to 0.
    me->useSkillAnimation(g);
    EXPECT_EQ(me->skillEffectAIndex, 1);
    EXPECT_EQ(me->skillEffectADx, 0);
    EXPECT_EQ(me->skillFrame, 1);
    me->useSkillAnimation(g);
    EXPECT_EQ(me->skillEffectADx, 12);
    EXPECT_EQ(me->skillEffectADy, -4);
    me->useSkillAnimation(g);
    EXPECT_FALSE(me->skillEffectA);
    EXPECT_EQ(me->skillEffectADx, 0);
    EXPECT_EQ(me->skillFrame, 3);
}
