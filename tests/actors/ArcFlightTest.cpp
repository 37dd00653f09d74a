/*
 * Checks the fireworks show from launch to the last falling particle. Time comes from a fake clock
 * that the tests advance in steps of 150 ms, and the drawing goes to a recording surface, where
 * each particle shows up as three fills. Counting fills therefore tells how many particles a paint
 * drew. ArcFlight keeps its state in statics, so the fixture resets the world before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/ArcFlight.h"
#include "actors/FlyingParticle.h"
#include "actors/ParticleBurst.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "support/FakeClock.h"
#include "support/RecordingSurface.h"
#include "support/SeededRandom.h"
#include "world/BackgroundTestSupport.h"

namespace {
using testsupport::RecordingSurface;
using Kind = RecordingSurface::Kind;

class FireworksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bgtest::resetWorldState();
        GameMath::initTables();
        MainCanvas::w = 320, MainCanvas::h = 240;
    }
    void TearDown() override { bgtest::resetWorldState(); }
    size_t fills() const { return surface.callsOf(Kind::Fill).size(); }

    testsupport::FakeClock clock;
    testsupport::SeededRandom random;
    RecordingSurface surface;
    DrawContext g;
};

TEST_F(FireworksTest, TheFirstBurstComesAfter33StepsOf150Ms) {
    ArcFlight::paint(g);
    EXPECT_EQ(fills(), 0u);
    EXPECT_TRUE(ArcFlight::flying);
    int32_t steps = 0;
    // The limit of 100 steps ends the loop when no burst ever comes, so that the test fails
    // instead of hanging.
    while (fills() == 0 && steps < 100) {
        clock.advance(150);
        ++steps;
        ArcFlight::paint(g);
    }
    EXPECT_EQ(steps, 33);
    ASSERT_EQ(ArcFlight::bursts.size(), 1);
    const auto burst = ArcFlight::bursts.first();
    ASSERT_EQ(burst->particles.size(), 72);
    // 72 particles spaced 5 degrees apart make the full circle of 360 degrees.
    for (int32_t i = 0; i < 72; ++i) EXPECT_EQ(burst->particles.at(i)->angle, i * 5);
    EXPECT_EQ(fills(), 72u * 3);
    // On the 320 by 240 screen this keeps the burst 50 px away from both sides and within the
    // lower 100 px.
    EXPECT_GE(burst->x, 50);
    EXPECT_LT(burst->x, 270);
    EXPECT_GE(burst->y, 140);
    EXPECT_LT(burst->y, 240);
    // A paint between steps does not advance the show.
    clock.advance(10);
    ArcFlight::paint(g);
    EXPECT_EQ(ArcFlight::t, 0);
}

TEST_F(FireworksTest, Angle0FliesLeftAndAngle90UpOnScreen) {
    struct Case {
        int32_t angle;
        int32_t dxSign, dySign;  // on screen; gravity pulls a level particle down
    };
    for (const Case c : {Case{0, -1, 1}, Case{90, 0, -1}}) {
        FlyingParticle particle(100, 100, 5, c.angle, 0xFF0000);
        std::vector<std::pair<float, float>> heads;
        for (int32_t step = 0; step < 4; ++step) {
            // Clearing before each step makes fill 0 the head of the particle at this step and not
            // at an earlier one.
            surface.clear();
            clock.advance(150);
            particle.paint(g);
            const auto head = surface.callsOf(Kind::Fill).at(0).rect;
            heads.emplace_back(head.x, head.y);
        }
        // Starts at 2, so the move between the first two recorded heads is not judged.
        for (size_t i = 2; i < heads.size(); ++i) {
            const float dx = heads[i].first - heads[i - 1].first, dy = heads[i].second - heads[i - 1].second;
            // The difference of the two comparisons is the sign of the move: -1, 0 or 1.
            EXPECT_EQ((dx > 0) - (dx < 0), c.dxSign) << "angle " << c.angle;
            EXPECT_EQ((dy > 0) - (dy < 0), c.dySign) << "angle " << c.angle;
        }
    }
}

TEST_F(FireworksTest, FallenParticlesAreDrawnOnceMoreThenDropped) {
    auto burst = std::make_shared<ParticleBurst>(100, 100, 5, 4);
    // At this height each particle counts as fallen, so one paint is enough to drop it.
    for (const auto& p : burst->particles) p->y = -201;
    ArcFlight::bursts.add(burst);
    ArcFlight::flying = true;  // no new launch meanwhile
    // With the last step set to now, the paint below draws without first advancing the show.
    ArcFlight::lastStep = clock.now();
    ArcFlight::paint(g);
    // The four particles are still drawn in the paint that removes them, which gives 12 fills; the
    // next paint gives none.
    EXPECT_EQ(fills(), 4u * 3);
    EXPECT_EQ(burst->particles.size(), 0);
    surface.clear();
    ArcFlight::paint(g);
    EXPECT_EQ(fills(), 0u);
}
}  // namespace
