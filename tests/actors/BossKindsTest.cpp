/*
 * Checks the bosses that have their own movement and attacks: the two-form boss, the giant and the
 * plain boss monster. Each test builds a boss, gives it an order and runs ticks, then reads the
 * result from the boss itself and from shared lists such as EffectBase::worldEffects and
 * EffectManager::effects. An attack type decides whether the damage falls at once, on a certain
 * tick or through a flying dart. The tick counts are exact, so a change in an animation's length
 * moves the expected hits.
 */
#include <gtest/gtest.h>

#include "actors/BossMonster.h"
#include "actors/Dart.h"
#include "actors/Effect.h"
#include "actors/GiantMob.h"
#include "actors/MobFixture.h"
#include "actors/TwoFormBoss.h"
#include "foundation/DrawContext.h"
#include "support/RecordingSurface.h"
#include "world/AttachedEffect.h"

using mobtest::kGroundY;
using mobtest::MobTest;
using mobtest::tick;
using testsupport::RecordingSurface;

namespace {

// Counts the attached effects of one template. The cast gives null for other classes, and the
// tests before the template id keep a null from being read.
int32_t attachedCount(int32_t templateId) {
    int32_t n = 0;
    for (const auto& e : EffectBase::worldEffects) {
        auto a = std::dynamic_pointer_cast<AttachedEffect>(e);
        n += a && a->template_ && a->template_->id == templateId;
    }
    return n;
}

CharPtr charAt(int32_t x) {
    auto c = std::make_shared<Char>();
    c->cx = x;
    c->cy = kGroundY;
    c->hp = c->maxHp = 500;
    return c;
}

}  // namespace

class BossKindsTest : public MobTest {
  protected:
    std::shared_ptr<TwoFormBoss> twoForm(int32_t s = 0) {
        auto boss = std::make_shared<TwoFormBoss>(0, 80, kGroundY, 70, 1000, 1000, s);
        GameScreen::mobs.add(boss);
        return boss;
    }
};

TEST_F(BossKindsTest, MissingEffectDataAsksTheServerForTheTemplate) {
    const auto boss = twoForm(0);
    // Building the boss is what sends this request; its payload is the template id 70 as a single
    // byte.
    const auto requests = sent.withCommand(11);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].payload, std::vector<int8_t>{70});
    EXPECT_EQ(boss->x, 100);
    EXPECT_EQ(boss->status, Mob::STATUS_STAND);
    EXPECT_EQ(Mob::findTwoFormBoss(), boss);
    EXPECT_EQ(Mob::findGiantMob(), nullptr);
    EXPECT_EQ(boss->getY(), kGroundY - 60);
}

TEST_F(BossKindsTest, ImmediateHitDealsEveryTargetItsDamageAndKeepsStanding) {
    const auto boss = twoForm();
    const CharPtr a = charAt(150), b = charAt(60), c = charAt(200);
    // A null entry is skipped; the damages end before the last target.
    boss->setAttack({a, nullptr, b, c}, {10, 20, 30}, 4);
    // Damages go by position: this target loses 10, the null entry uses up the 20, the next real
    // target loses 30, and the last finds no damage left. No tick runs, so the hits happen inside
    // setAttack().
    EXPECT_EQ(a->hp, 490);
    EXPECT_EQ(b->hp, 470);
    EXPECT_EQ(c->hp, 500);
    EXPECT_EQ(boss->status, Mob::STATUS_STAND);
}

TEST_F(BossKindsTest, ChargeHoldsItsPoseAndSparksEveryFourthTick) {
    const auto boss = twoForm();
    boss->setAttack({}, {}, 7);
    for (int i = 0; i < 40; ++i) tick(boss);
    EXPECT_EQ(boss->status, Mob::STATUS_ATTACK);
    EXPECT_EQ(boss->frame, 2);
    EXPECT_EQ(boss->frameIndex, 9);
    // One spark in every four ticks makes 10 in 40. The attack does not end by itself, which is
    // why the status above is still the attack.
    EXPECT_EQ(attachedCount(70), 10);
}

TEST_F(BossKindsTest, AttacksLandOnTheirFrame) {
    struct Case {
        int8_t type;
        int32_t hitTick;  // the tick whose step reaches the hit frame
        bool dart;
    };
    // Type 0 sends a dart on tick 8, type 1 hits on tick 18 with effect 102, and type 2 hits on
    // tick 13 with a shake and a wave.
    for (const Case& c : {Case{0, 8, true}, Case{1, 18, false}, Case{2, 13, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Monsters, effects and the shake left by one case would spoil the counts of the next.
        GameScreen::mobs.clear();
        EffectBase::worldEffects.clear();
        GameScreen::shakeCount = 0;
        const auto boss = twoForm();
        const CharPtr target = charAt(300);
        boss->setAttack({target}, {25}, c.type);
        // One tick short of the hit the target must still have its 500 points.
        tick(boss, c.hitTick - 1);
        EXPECT_EQ(target->hp, 500);
        tick(boss);
        int32_t darts = 0;
        for (const auto& e : EffectBase::worldEffects) darts += std::dynamic_pointer_cast<Dart>(e) != nullptr;
        EXPECT_EQ(darts, c.dart ? 1 : 0);
        // The dart's launch takes no hit points from the target; the other two types take 25
        // directly, leaving 475.
        EXPECT_EQ(target->hp, c.dart ? 500 : 475);
        EXPECT_EQ(attachedCount(102), c.type == 1 ? 1 : 0);
        EXPECT_EQ(GameScreen::shakeCount, c.type == 2 ? 10 : 0);
        EXPECT_EQ(boss->waveActive, c.type == 2);
        // The target at 300 is to the right of the boss at 100, so it faces right.
        EXPECT_EQ(boss->dir, 1);
        tick(boss, 30);
        EXPECT_EQ(boss->status, Mob::STATUS_STAND);
        EXPECT_EQ(target->hp, c.dart ? 500 : 475);  // once
    }
}

TEST_F(BossKindsTest, AttackWithoutTargetsEndsWithoutMovingOrHitting) {
    const auto boss = twoForm();
    boss->dir = -1;
    // Type 1 would attach effect 102 to a target; with an empty list none may appear, and the boss
    // keeps the direction set above.
    boss->setAttack({}, {}, 1);
    tick(boss, 30);
    EXPECT_EQ(boss->status, Mob::STATUS_STAND);
    EXPECT_EQ(boss->x, 100);
    EXPECT_EQ(boss->dir, -1);
    EXPECT_EQ(attachedCount(102), 0);
}

TEST_F(BossKindsTest, JumpRisesFallsFasterAndLandsWithAShakeAndAWave) {
    const auto boss = twoForm();
    // Both heights are set to 200, the height at which the jump has to end.
    boss->y = boss->yFirst = 200;
    boss->xTo = 150;
    boss->startJump();
    int32_t top = boss->y, previous = boss->y, fastestUp = 0, fastestDown = 0, ticks = 0;
    // The limit of 200 ticks stops the loop if the boss never lands.
    while (boss->status == Mob::STATUS_APPEAR && ticks < 200) {
        tick(boss);
        ++ticks;
        // Screen y grows downward, so the smallest y is the highest point of the jump.
        top = std::min(top, boss->y);
        fastestUp = std::max(fastestUp, previous - boss->y);
        fastestDown = std::max(fastestDown, boss->y - previous);
        previous = boss->y;
    }
    // Starting from 200, this means a rise of at least 700 px.
    EXPECT_LT(top, -499);
    EXPECT_GT(fastestDown, fastestUp);
    EXPECT_EQ(boss->y, 200);
    EXPECT_EQ(boss->x, 150);
    EXPECT_EQ(boss->status, Mob::STATUS_STAND);
    EXPECT_EQ(GameScreen::shakeCount, 10);

    RecordingSurface surface;
    DrawContext g;
    // Each paint sends the wave 50 px further out on both sides, adding one effect on the right
    // and one on the left: first 200 and 100 around x 150, and after 50 paints 100 effects, the
    // last at 150 - 2500.
    for (int i = 0; i < 50; ++i) boss->paint(g);
    EXPECT_FALSE(boss->waveActive);
    ASSERT_EQ(EffectManager::effects.size(), 100);
    EXPECT_EQ(EffectManager::effects.at(0)->id, 22);
    EXPECT_EQ(EffectManager::effects.at(0)->x, 200);
    EXPECT_EQ(EffectManager::effects.at(1)->x, 100);
    EXPECT_EQ(EffectManager::effects.at(99)->x, 150 - 2500);
    // The wave is over, so another paint adds nothing.
    boss->paint(g);
    EXPECT_EQ(EffectManager::effects.size(), 100);
}

TEST_F(BossKindsTest, GiantWalksTwoPixelsATickAndSnapsOntoItsTarget) {
    auto giant = std::make_shared<GiantMob>(0, 80, kGroundY, 71, 100, 100, 0);
    EXPECT_EQ(giant->x, 100);
    giant->moveTo(111);
    std::vector<int32_t> xs;
    for (int i = 0; i < 5; ++i) {
        tick(giant);
        xs.push_back(giant->x);
    }
    // Four steps of 2 px lead from 100 to 108; with 3 px left it goes straight to 111 instead of
    // stopping at 110.
    EXPECT_EQ(xs, (std::vector<int32_t>{102, 104, 106, 108, 111}));
    EXPECT_EQ(giant->status, Mob::STATUS_STAND);
    EXPECT_EQ(giant->dir, 1);
}

TEST_F(BossKindsTest, HitPointBarShowsOnlyWithAMaximum) {
    struct Case {
        int32_t hp, maxHp;
        size_t fills;
    };
    // The bar needs both a maximum and some hit points left, so the second and third cases draw no
    // fill.
    for (const Case& c : {Case{500, 1000, 2}, Case{500, 0, 0}, Case{0, 1000, 0}}) {
        SCOPED_TRACE(c.maxHp);
        auto boss = std::make_shared<BossMonster>(0, 80, kGroundY, 72, c.hp, c.maxHp, 3);
        RecordingSurface surface;
        DrawContext g;
        boss->paint(g);
        const auto fills = surface.callsOf(RecordingSurface::Kind::Fill);
        ASSERT_EQ(fills.size(), c.fills);
        if (c.fills) {
            EXPECT_EQ(fills[0].rect.y, kGroundY - 112);
            const auto clips = surface.callsOf(RecordingSurface::Kind::BeginClip);
            ASSERT_FALSE(clips.empty());
            // 500 of 1000 hit points leave half of the 50 px, so the clip is 25 px wide.
            EXPECT_EQ(clips.back().rect.w, 25);  // the red bar shows half of its 50 px
        }
    }
}
