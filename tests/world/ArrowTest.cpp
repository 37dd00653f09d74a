/*
 * Checks an arrow's flight, its end, its choice of picture and its painting. The fixture gives a
 * shooter a focused target and an arrow that the shooter owns, and the tests then call the arrow's
 * update by hand. An ended arrow shows as an empty arrow pointer on the shooter plus one counted
 * attack.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/ActorState.h"
#include "actors/EffectFixture.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "support/RecordingSurface.h"
#include "world/Arrow.h"

using testsupport::RecordingSurface;

namespace {

// A character that counts the attacks its arrows resolve.
class Shooter : public Char {
  public:
    int32_t attacks = 0;
    void sendAttack() override { ++attacks; }
};

class ArrowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameMath::initTables();
        shooter->cx = 0, shooter->cy = 0;
        paint->imageIds = {1, 2, 3};
    }
    // The image store is static and would carry this test's pictures into the next one.
    void TearDown() override { SmallImageStore::images.clear(); }
    // Shoots an arrow from the shooter's point at a monster there, as a skill frame does.
    std::shared_ptr<Arrow> shootAt(int32_t mobX, int32_t mobY, int32_t w = 0, int32_t h = 0) {
        auto mob = std::make_shared<Mob>();
        mob->x = mobX, mob->y = mobY, mob->w = w, mob->h = h;
        shooter->mobFocus = mob;
        // The new arrow replaces the one before, so a loop over cases starts each flight from the
        // shooter again.
        shooter->arrow = std::make_shared<Arrow>(shooter, paint);
        return shooter->arrow;
    }

    actortest::ActorState state;
    std::shared_ptr<Shooter> shooter = std::make_shared<Shooter>();
    ArrowPaintPtr paint = std::make_shared<ArrowPaint>();
};

}  // namespace

TEST_F(ArrowTest, CoversAQuarterOfTheWayToTheRightAndHalfToTheLeftEachTick) {
    struct Case {
        int32_t mobX;
        std::vector<int32_t> xs;
    };
    // To the right the steps are 200 / 4 = 50, 150 / 4 = 37 and 113 / 4 = 28, with fractions
    // dropped. To the left they are 100, 50 and 25.
    for (const Case& c : {Case{200, {50, 87, 115}}, Case{-200, {-100, -150, -175}}}) {
        const auto arrow = shootAt(c.mobX, 0);
        std::vector<int32_t> xs;
        for (int32_t t = 0; t < 3; ++t) {
            arrow->update();
            xs.push_back(arrow->x);
        }
        EXPECT_EQ(xs, c.xs) << c.mobX;
        EXPECT_EQ(arrow->y, 0);
        EXPECT_EQ(shooter->attacks, 0);
    }
}

TEST_F(ArrowTest, EndsWhereItHitsOrWhenItsLifeRunsOutAndResolvesTheAttackOnce) {
    struct Case {
        int32_t mobX, mobY, size;
        int32_t updates;
    };
    // A 40 x 40 monster 16 px away is hit on the first tick, 30 px away on the second; one far away waits
    // out the 10 ticks.
    for (const Case& c : {Case{16, 0, 40, 1}, Case{30, 0, 40, 2}, Case{100000, 0, 0, 10}}) {
        shooter->attacks = 0;
        // This second reference keeps the arrow readable after the shooter has let go of it.
        const auto arrow = shootAt(c.mobX, c.mobY, c.size, c.size);
        int32_t updates = 0;
        // The cap of 20 lies above the longest expected life of 10, so an arrow that never ends
        // fails the count instead of looping forever.
        while (shooter->arrow && updates < 20) {
            arrow->update();
            ++updates;
        }
        EXPECT_EQ(updates, c.updates) << c.mobX;
        EXPECT_EQ(shooter->attacks, 1) << c.mobX;
        // An ended arrow has its position and target cleared.
        EXPECT_EQ(arrow->x, 0);
        EXPECT_EQ(arrow->targetX, 0);
    }
}

TEST_F(ArrowTest, AnOwnerThatDropsItsFocusEndsTheArrowOnItsNextUpdate) {
    std::weak_ptr<Arrow> flying = shootAt(300, 0);
    shooter->arrow->update();
    shooter->mobFocus.reset();
    // The owner holds the only reference; the arrow stays alive through its own last update.
    Arrow* raw = shooter->arrow.get();
    // The call goes through a raw pointer because another shared pointer would keep the arrow
    // alive and the expiry check below could not hold.
    raw->update();
    EXPECT_FALSE(shooter->arrow);
    EXPECT_TRUE(flying.expired());
    EXPECT_EQ(shooter->attacks, 1);

    // A focused character is aimed at a quarter of its height above its feet.
    auto target = std::make_shared<Char>();
    target->cx = 3, target->cy = 40;
    shooter->arrow = std::make_shared<Arrow>(shooter, paint);
    shooter->charFocus = target;
    const auto arrow = shooter->arrow;
    arrow->update();
    EXPECT_EQ(arrow->targetX, 3);
    // The expected height is 32, so the aim point is 40 - 8 = 32.
    EXPECT_EQ(arrow->targetY, 40 - 32 / 4);
}

TEST_F(ArrowTest, SixteenDirectionsPickThePictureAndTransform) {
    struct Case {
        int32_t angle, sector, picture, transform;
    };
    // Sector 0 spans the wrap, from 346 through 359 and 0 to 15. An angle of 400 is not reduced to
    // 40, which would lie past sector 0; it falls back to sector 0.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{15, 0, 0, 0}, Case{16, 1, 1, 0}, Case{45, 2, 2, 0},
                          Case{90, 4, 0, 6}, Case{180, 8, 0, 2}, Case{345, 15, 1, 1}, Case{346, 0, 0, 0},
                          Case{359, 0, 0, 0}, Case{400, 0, 0, 0}}) {
        const int32_t s = Arrow::sectorOf(c.angle);
        EXPECT_EQ(s, c.sector) << c.angle;
        EXPECT_EQ(Arrow::sectorPicture[static_cast<size_t>(s)], c.picture) << c.angle;
        EXPECT_EQ(Arrow::sectorTransform[static_cast<size_t>(s)], c.transform) << c.angle;
    }
}

TEST_F(ArrowTest, PaintsItsPictureForTheDirectionAndNothingWithoutATemplate) {
    effecttest::putSmallImage(1, 0x0000FF);
    effecttest::putSmallImage(2, 0x00FF00);
    effecttest::putSmallImage(3, 0xFF0000);
    // This arrow never flies and the shooter does not hold it; its position and target are set
    // directly so that only painting is tested.
    Arrow arrow(shooter, paint);
    arrow.x = 100, arrow.y = 100;
    arrow.targetX = 100, arrow.targetY = 20;  // straight up
    RecordingSurface surface;
    DrawContext g;
    arrow.paint(g);
    ASSERT_EQ(surface.calls.size(), 1u);
    // Picture 0, the straight one.
    EXPECT_EQ(surface.calls[0].texture, SmallImageStore::imageAt(1)->image->texture.get());

    arrow.template_ = nullptr;
    surface.clear();
    arrow.paint(g);
    EXPECT_TRUE(surface.calls.empty());
}
