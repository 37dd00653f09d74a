/*
 * Plays the attack effects of an EffectCharacter frame by frame and checks the path, the damage
 * and the effects it leaves in EffectManager::effects. Starting an attack sets a mode that updates
 * carry forward, and mode -1 means it has ended. Victims are registered in GameScreen::chars, and
 * that list and the effects are static, so they are emptied after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/Effect.h"
#include "actors/EffectCharacter.h"
#include "actors/EffectManager.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "support/TempFolder.h"

namespace {

class EffectCharacterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        attacker = std::make_shared<EffectCharacter>();
        attacker->cx = 100;
        attacker->cy = 200;
    }
    void TearDown() override {
        EffectManager::effects.clear();
        GameScreen::chars.clear();
        Char::clearOwnCharacter();
        testsupport::HeadlessHost::resetClientState();
    }
    static CharPtr victimAt(int32_t id, int32_t x, int32_t y) {
        auto c = std::make_shared<Char>();
        c->id = id;
        c->cx = x;
        c->cy = y;
        c->hp = 1000;
        GameScreen::chars.add(c);
        return c;
    }
    // A canvas frame: the tick counter moves, the character is painted and updated.
    void frame() {
        // The tick moves first, so the paint and the update of one frame see the same value.
        MainCanvas::gameTick += 1;
        attacker->paint(g);
        attacker->update();
    }
    std::vector<EffectPtr> effectsOf(int32_t id) const {
        std::vector<EffectPtr> found;
        for (const auto& e : EffectManager::effects)
            if (e && e->id == id) found.push_back(e);
        return found;
    }

    testsupport::TempAppFolders folders;
    testsupport::RecordingSurface surface;
    DrawContext g;
    std::shared_ptr<EffectCharacter> attacker;
};

}  // namespace

TEST_F(EffectCharacterTest, BeamGrowsEverySecondTickAndHitsEachVictimOnce) {
    const auto a = victimAt(1, 300, 200), b = victimAt(2, 310, 200);
    // Damages are matched to victims by position, and a null victim keeps its place: a loses 10,
    // the 20 goes unused and b loses 30.
    attacker->start(0, 300, 200, {a, nullptr, b}, {10, 20, 30});
    EXPECT_EQ(attacker->dir, 1);
    std::vector<int32_t> lengths;
    for (int i = 0; i < 60 && attacker->mode == 0; ++i) {
        const int32_t before = attacker->beamLength;
        frame();
        if (attacker->beamLength != before || attacker->mode == -1) lengths.push_back(attacker->beamLength);
    }
    // The goal is 200 px away and the beam grows by 30. The seventh growth reaches 210, which
    // passes the goal, so the length falls back to 0 in that same frame, while its effect is still
    // placed at x 310.
    EXPECT_EQ(lengths, (std::vector<int32_t>{30, 60, 90, 120, 150, 180, 0}));
    EXPECT_EQ(attacker->mode, -1);
    EXPECT_EQ(a->hp, 990);
    EXPECT_EQ(b->hp, 970);
    const auto beams = effectsOf(103);
    ASSERT_EQ(beams.size(), 7u);
    EXPECT_EQ(beams.back()->x, 100 + 210);
    for (const auto& e : beams) EXPECT_EQ(e->transform, 0);
}

TEST_F(EffectCharacterTest, BeamToTheLeftRunsNegativeWithMirroredEffects) {
    attacker->start(0, 0, 200, {}, {});
    EXPECT_EQ(attacker->dir, -1);
    int32_t shortest = 0;
    for (int i = 0; i < 60 && attacker->mode == 0; ++i) {
        frame();
        shortest = std::min(shortest, attacker->beamLength);
    }
    // The goal is 100 px to the left, so the step to -120 ends the beam and is reset before it can
    // be seen here. It shows only in the fourth effect, at 100 - 120 = -20.
    EXPECT_EQ(shortest, -90);
    const auto beams = effectsOf(103);
    ASSERT_EQ(beams.size(), 4u);
    for (const auto& e : beams) EXPECT_EQ(e->transform, 1);
    EXPECT_EQ(beams.back()->x, 100 - 120);
}

TEST_F(EffectCharacterTest, DashVisitsEachVictimAndEndsOnTheLast) {
    const auto a = victimAt(1, 160, 200), b = victimAt(2, 260, 150), c = victimAt(3, 330, 210);
    attacker->start(1, 0, 0, {a, b, c}, {5, 6, 7});
    for (int i = 0; i < 200 && attacker->mode != -1; ++i) frame();
    EXPECT_EQ(attacker->mode, -1);
    EXPECT_EQ(attacker->cx, 330);
    EXPECT_EQ(attacker->cy, 210);
    EXPECT_EQ(a->hp, 995);
    EXPECT_EQ(b->hp, 994);
    EXPECT_EQ(c->hp, 993);
}

TEST_F(EffectCharacterTest, MoreVictimsThanDamagesAndAnEmptyDashEndSafely) {
    const auto a = victimAt(1, 150, 200), b = victimAt(2, 160, 200);
    // The mode and lists are set by hand, without start, to have two victims with one damage. The
    // second victim has no matching entry and keeps its 1000 hp.
    attacker->mode = 3;
    attacker->victims = {a, b};
    attacker->damages = {40};
    for (int i = 0; i < 100 && attacker->mode != -1; ++i) attacker->update();
    EXPECT_EQ(attacker->mode, -1);
    EXPECT_EQ(a->hp, 960);
    EXPECT_EQ(b->hp, 1000);
    attacker->mode = 3;
    attacker->victims.clear();
    attacker->update();
    EXPECT_EQ(attacker->mode, -1);
}

TEST_F(EffectCharacterTest, GrabFliesToTheVictimThenCarriesItBack) {
    const auto victim = victimAt(5, 40, 170);
    attacker->grab(5);
    ASSERT_EQ(attacker->grabbed, victim);
    const auto e = attacker->grabEffect;
    ASSERT_TRUE(e);
    EXPECT_EQ(e->id, 105);
    // The test moves frameIndex itself, since the grab follows that counter. Frames 0 to 29 take
    // the effect to the victim, and the next loop goes on from 30 to bring both back to the
    // attacker at (100, 200).
    for (e->frameIndex = 0; e->frameIndex < 30; ++e->frameIndex) attacker->update();
    EXPECT_NEAR(e->x, 40, 2);
    EXPECT_NEAR(e->y, 170, 2);
    EXPECT_EQ(e->transform, 1);  // the victim is on the left
    EXPECT_FALSE(victim->held);
    for (int i = 0; i < 30; ++i, ++e->frameIndex) attacker->update();
    EXPECT_TRUE(victim->held);
    EXPECT_NEAR(victim->cx, 100, 3);
    EXPECT_NEAR(victim->cy, 200, 3);
    EXPECT_EQ(victim->cx, e->x);
}
