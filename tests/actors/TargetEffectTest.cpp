/*
 * Adds a target effect at a point for three repeat counts and steps the shared effect list by
 * hand. The frame index is noted before each update until the list drops the effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/ActorState.h"
#include "actors/TargetEffect.h"

namespace {

class TargetEffectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        actortest::fillEffectTemplates(140);
        auto& t = GameScreen::effectTemplates[131];
        t->frames = {EffectFrame{5, 0, 0}, EffectFrame{6, 0, 0}, EffectFrame{7, 0, 0}};
    }
    actortest::ActorState state;
};

}  // namespace

TEST_F(TargetEffectTest, PlaysItsTemplateCountTimesAFramePerTickThenGoes) {
    struct Case {
        int16_t count;
        std::vector<int32_t> frames;
    };
    // A count of 0 still plays one full pass, just as a count of 1 does.
    const std::vector<Case> cases{
        {2, {0, 1, 2, 0, 1, 2}},
        {1, {0, 1, 2}},
        {0, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // Ids count from one, so 132 picks the template at index 131.
        const auto effect = TargetEffect::add(132, 40, 60, c.count);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->template_, GameScreen::effectTemplates[131]);
        std::vector<int32_t> frames;
        // The cap of 20 ends the loop even if the effect stays; the longest run expected is 6.
        for (int32_t t = 0; t < 20 && EffectBase::targetEffects.contains(effect); ++t) {
            frames.push_back(effect->frameIndex);
            EffectBase::updateAll();
        }
        EXPECT_EQ(frames, c.frames) << c.count;
        EXPECT_EQ(EffectBase::targetEffects.size(), 0);
    }
}
