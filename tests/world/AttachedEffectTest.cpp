/*
 * Checks how effects built from templates start, play, follow their owner, end and share a drawing
 * limit. Effects are added through static calls, which put them in the static world or target
 * list, and the tests then advance the game tick and update or paint them. Template numbers count
 * from 1, so number 2 is slot 1 of the template table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "actors/ActorState.h"
#include "actors/EffectFixture.h"
#include "actors/TargetEffect.h"
#include "foundation/DrawContext.h"
#include "support/CapturingSession.h"
#include "support/RecordingSurface.h"
#include "world/AttachedEffect.h"

using testsupport::RecordingSurface;

namespace {

class AttachedEffectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        actortest::fillEffectTemplates(3);
        // Number 2 gets three frames, and only the middle one is offset, so a paint after one
        // update shows whether the frame's offset is applied.
        GameScreen::effectTemplates[1]->frames = {EffectFrame{2, 0, 0}, EffectFrame{2, 3, -4},
                                                  EffectFrame{2, 0, 0}};
        GameScreen::screenWidth = 320, GameScreen::screenHeight = 240;
        effecttest::putSmallImage(1, 0x112233);
        effecttest::putSmallImage(2, 0x445566);
    }
    void TearDown() override {
        SmallImageStore::images.clear();
        // Zoom and ground offset are static; a zoom left at 2 would change how many effects a
        // later test sees drawn.
        DrawContext::zoomLevel = 1;
        MainCanvas::groundOffset = 0;
    }
    // Ticks the effect stays in the world effects, up to 100.
    static int32_t ticksToRemoval(const std::shared_ptr<AttachedEffect>& effect) {
        int32_t ticks = 0;
        // The cap of 100 ends the loop for an effect that never leaves the list.
        while (EffectBase::worldEffects.contains(effect) && ticks < 100) {
            ++MainCanvas::gameTick;
            EffectBase::updateAll();
            ++ticks;
        }
        return ticks;
    }

    actortest::ActorState state;
    testsupport::CapturingSession session;
};

}  // namespace

TEST_F(AttachedEffectTest, MissingOrEmptyTemplatesStartNothing) {
    GameScreen::effectTemplates[0]->frames.clear();
    GameScreen::effectTemplates[2].reset();
    const auto c = std::make_shared<Char>();
    const auto mob = std::make_shared<Mob>();
    // Template 1 has no frames, 3 is an empty slot, 0 and 4 lie outside the table.
    for (int32_t k : {0, 1, 3, 4, -1}) {
        EXPECT_FALSE(TargetEffect::add(k, 0, 0, 1)) << k;
        EXPECT_FALSE(AttachedEffect::addToCharacter(k, 0, 0, 1)) << k;
        EXPECT_FALSE(AttachedEffect::addToCharacter(k, 0, 0, 1, 2)) << k;
        EXPECT_FALSE(AttachedEffect::addToCharacter(k, c, 1)) << k;
        EXPECT_FALSE(AttachedEffect::addToCharacter(k, mob, 1)) << k;
    }
    EXPECT_EQ(EffectBase::targetEffects.size(), 0);
    EXPECT_EQ(EffectBase::worldEffects.size(), 0);
    // Number 2 still starts, so the refusals above come from the templates and not from the setup.
    EXPECT_TRUE(AttachedEffect::addToCharacter(2, 0, 0, 1));
}

TEST_F(AttachedEffectTest, PlaysItsLoopsThenRemovesItself) {
    struct Case {
        int32_t loops;
        int32_t ticks;
    };
    // Three frames a play; 0, 1 and negative loops all play once.
    for (const Case& c : {Case{0, 3}, Case{1, 3}, Case{-2, 3}, Case{2, 6}, Case{3, 9}}) {
        const auto effect = AttachedEffect::addToCharacter(2, 10, 10, c.loops);
        ASSERT_TRUE(effect);
        // Three loops of three frames leave the list after 9 ticks.
        EXPECT_EQ(ticksToRemoval(effect), c.ticks) << c.loops;
    }
}

TEST_F(AttachedEffectTest, AnEffectOnACharacterThatLeftTheMapEndsAtTheNextEleventhTick) {
    auto me = Char::getOwnCharacter();
    auto present = std::make_shared<Char>();
    // This character is never added to the map's list, which is what counts as having left.
    auto gone = std::make_shared<Char>();
    GameScreen::chars.add(present);
    MainCanvas::gameTick = 3;
    // A hundred loops of three frames last 300 ticks, far beyond the 38 run here, so no effect
    // ends by playing out.
    const auto onMe = AttachedEffect::addToCharacter(2, me, 100);
    const auto onPresent = AttachedEffect::addToCharacter(2, present, 100);
    const auto onGone = AttachedEffect::addToCharacter(2, gone, 100);
    EXPECT_EQ(ticksToRemoval(onGone), 8);  // tick 11
    // The tick starts at 11 and moves on after each update, so the loop covers 11 to 40 and passes
    // the checks at 11, 22 and 33. The own character is not in the list and still keeps its
    // effect.
    for (int32_t t = 0; t < 30; ++t) EffectBase::updateAll(), ++MainCanvas::gameTick;
    EXPECT_TRUE(EffectBase::worldEffects.contains(onMe));
    EXPECT_TRUE(EffectBase::worldEffects.contains(onPresent));
}

TEST_F(AttachedEffectTest, FollowsItsCharacterOrMonsterOnTheGround) {
    MainCanvas::groundOffset = 6;
    auto c = std::make_shared<Char>();
    c->cx = 50, c->cy = 60;
    auto mob = std::make_shared<Mob>();
    mob->x = 150, mob->y = 70;
    const auto onChar = AttachedEffect::addToCharacter(2, c, 1);
    const auto onMob = AttachedEffect::addToCharacter(2, mob, 1);
    // The owners move after the effects are attached, so the painted places must come from the
    // current positions and not from the starting ones.
    c->cx = 80;
    mob->y = 100;
    // One update takes each effect from frame 0 to frame 1, the one with the offset.
    onChar->update();
    onMob->update();
    RecordingSurface surface;
    DrawContext g;
    onChar->paint(g);
    onMob->paint(g);
    // Frame 1 sits 3 right and 4 up of the point; the 8 x 8 picture is centred on it.
    ASSERT_EQ(surface.calls.size(), 2u);
    EXPECT_EQ(surface.calls[0].rect.x, 80 + 3 - 4);
    // The ground offset of 6 lowers the picture: 60 + 6 - 4 - 4 = 58.
    EXPECT_EQ(surface.calls[0].rect.y, 60 + 6 - 4 - 4);
    EXPECT_EQ(surface.calls[1].rect.x, 150 + 3 - 4);
    EXPECT_EQ(surface.calls[1].rect.y, 100 + 6 - 4 - 4);
}

TEST_F(AttachedEffectTest, AtZoomOneAFrameDrawsSevenTemplateAnimationsCountingThoseOutOfView) {
    struct Case {
        int32_t zoom;
        size_t drawn;
    };
    // Ten effects are painted. At zoom 1 the limit of seven takes in the unseen one, which leaves
    // four attached and two target effects drawn; at zoom 2 all nine in view are drawn.
    for (const Case& c : {Case{1, 6}, Case{2, 9}}) {
        DrawContext::zoomLevel = c.zoom;
        // The counter is static and shared by both kinds of effect, so it has to start from zero
        // for each simulated frame.
        GameScreen::targetEffectCount = 0;
        EffectBase::clearLists();
        AttachedEffect::addToCharacter(2, 1000, 1000, 1);  // outside the view, painted first
        for (int32_t i = 0; i < 4; ++i) AttachedEffect::addToCharacter(2, 20 * i, 20, 1);
        for (int32_t i = 0; i < 5; ++i) TargetEffect::add(2, 20 * i, 80, 1);
        RecordingSurface surface;
        DrawContext g;
        for (const auto& e : EffectBase::worldEffects) e->paint(g);
        for (const auto& e : EffectBase::targetEffects) e->paint(g);
        EXPECT_EQ(surface.calls.size(), c.drawn) << "zoom " << c.zoom;
    }
}
