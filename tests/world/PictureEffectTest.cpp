/*
 * Tests the picture effects that addMapEffect creates and files into one of three lists by paint
 * level. EffectList::updateAll ticks the lists, walking each from its end, so that ended effects
 * can be removed and landing banners can append follow-ups during the walk. Painting goes in
 * creation order instead. The expected positions and tick counts are exact, so they change with
 * the canvas size, the picture sizes and the movement steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "actors/EffectFixture.h"
#include "foundation/DrawContext.h"
#include "foundation/SoundFixture.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "support/SeededRandom.h"
#include "world/EffectList.h"

using testsupport::FakeAudio;
using testsupport::RecordingSurface;

namespace {

// The four effect pictures in distinct colours, on a 480 x 320 canvas.
class PictureEffectTest : public SoundFixture {
  protected:
    void SetUp() override {
        // The client's reset first: the sound set-up comes after it.
        fresh();
        SoundFixture::SetUp();
        loadAll();
        // A banner frame is 34 px high, so a picture of 68 px holds two.
        effecttest::writePicture("x1/e/e_4", 111, 68, 0xFF0000);
        effecttest::writePicture("x1/e/e_5", 90, 68, 0x00FF00);
        effecttest::writePicture("x1/e/e_6", 125, 68, 0x0000FF);
        effecttest::writePicture("x1/e/e_7", 47, 282, 0xFFFF00);
        // Drops the calls made while loading, so that the tests count just the sounds they cause.
        audio.clearCalls();
    }
    void TearDown() override {
        testsupport::HeadlessHost::resetClientState();
        SoundFixture::TearDown();
    }
    // A client as it starts, on the 480 x 320 canvas.
    static void fresh() {
        // Also called between cases, to begin again with empty effect lists. The size is set after
        // the reset so that the reset cannot override it.
        testsupport::HeadlessHost::resetClientState();
        MainCanvas::w = 480, MainCanvas::h = 320;
    }
    // The copy shares ownership, so effects can still be compared after their list has dropped
    // them.
    static std::vector<PictureEffectPtr> all(const EffectList& list) { return {list.begin(), list.end()}; }

    testsupport::SeededRandom random;
};

}  // namespace

TEST_F(PictureEffectTest, ABannerIsPaintedWhereItWasMadeThenDropsOntoItsLineAndEnds) {
    GameScreen::addMapEffect(0, -1, 50, 60, 0, 0);
    ASSERT_EQ(EffectList::levelZero.size(), 1);
    const auto banner = EffectList::levelZero.at(0);
    {
        RecordingSurface surface;
        DrawContext g;
        EffectList::levelZero.paintList(g);
        ASSERT_EQ(surface.calls.size(), 1u);
        // Bottom centre at the given point: a frame is 111 x 34.
        EXPECT_NEAR(surface.calls[0].rect.x, 50 - 55, 1);
        EXPECT_NEAR(surface.calls[0].rect.y, 60 - 34, 1);
    }
    std::vector<bool> landed;
    int32_t ticks = 0;
    while (EffectList::levelZero.contains(banner) && ticks < 200) {
        EffectList::updateAll();
        // Recorded after each update, so index 0 stands for the first tick.
        landed.push_back(banner->landed);
        ++ticks;
    }
    EXPECT_EQ(std::find(landed.begin(), landed.end(), true) - landed.begin(), 8);  // the ninth tick
    EXPECT_EQ(banner->restY, 116);
    EXPECT_EQ(banner->fallY, 116);
    EXPECT_EQ(banner->x, 240);
    // The update that removes the banner is counted too: it goes on tick 101, 92 ticks after
    // landing. The limit of 200 only stops the loop if it never ends.
    EXPECT_EQ(ticks, 101);
}

TEST_F(PictureEffectTest, ALandingStartsAtMostOneFollowUpInItsOwnLevel) {
    // The banner's subtype gives the type of the follow-up, and -1 starts none, so one effect is
    // seen instead of two. Level 7 covers the values other than 0 and 1, which go to otherLevel.
    struct Case {
        int32_t subtype, levelPaint;
        size_t effectsSeen;
        int32_t followUpType;
    };
    for (const Case& c : {Case{-1, 1, 1, -1}, Case{3, 1, 2, 3}, Case{0, 7, 2, 0}, Case{2, 0, 2, 2}}) {
        fresh();
        GameScreen::addMapEffect(1, c.subtype, 0, 0, c.levelPaint, 0);
        EffectList& list = c.levelPaint == 0   ? EffectList::levelZero
                           : c.levelPaint == 1 ? EffectList::levelOne
                                               : EffectList::otherLevel;
        ASSERT_EQ(list.size(), 1) << c.subtype;
        const auto banner = list.at(0);
        std::set<PictureEffect*> seen;
        for (int32_t t = 0; t < 300; ++t) {
            // The list is read before each update, so the banner itself is counted from the start.
            for (const auto& e : all(list)) seen.insert(e.get());
            EffectList::updateAll();
        }
        EXPECT_EQ(seen.size(), c.effectsSeen) << c.subtype;
        EXPECT_EQ(EffectList::levelZero.size() + EffectList::levelOne.size() + EffectList::otherLevel.size(),
                  0);
        if (c.followUpType < 0) continue;
        // Re-run to the landing and look at what it started.
        fresh();
        GameScreen::addMapEffect(1, c.subtype, 0, 0, c.levelPaint, 0);
        // Nine ticks bring the banner exactly to its landing, so the follow-up is seen before its
        // own first update.
        for (int32_t t = 0; t < 9; ++t) EffectList::updateAll();
        ASSERT_EQ(list.size(), 2) << c.subtype;
        const auto followUp = list.at(1);
        EXPECT_EQ(followUp->type, c.followUpType);
        EXPECT_EQ(followUp->levelPaint, c.levelPaint);
        // Where the banner stood before its last move, at the screen's middle.
        EXPECT_EQ(followUp->x, 240);
        EXPECT_EQ(followUp->y, 110);
        // A follow-up banner gets subtype -1 and so starts nothing further, which ends the chain
        // after one. The sparkle, type 3, gets 0.
        EXPECT_EQ(followUp->subtype, c.followUpType == 3 ? 0 : -1);
        // The backward walk did not reach what was appended during it.
        EXPECT_EQ(followUp->tick, 0);
    }
}

TEST_F(PictureEffectTest, SparklePartsSoundOncePerCycleAfterADelay) {
    struct Case {
        int32_t delay;
        size_t plays;
    };
    // With a delay of 0 there is no wait to run out, and no sound is expected. Any of the other
    // delays gives exactly one.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{5, 1}, Case{9, 1}}) {
        audio.clearCalls();
        PictureEffect sparkle(3, 0, 100, 100, 1, 0);
        ASSERT_GE(sparkle.parts.size(), 3);
        ASSERT_LE(sparkle.parts.size(), 4);
        auto part = sparkle.parts.at(0);
        ASSERT_TRUE(part->strip);
        EXPECT_EQ(part->strip->frameCount, 6);
        // Leaves a single part, so that the others add no sounds to the count. The local pointer
        // keeps it alive while the list is empty.
        sparkle.parts.clear();
        sparkle.parts.add(part);
        part->delay = c.delay;
        // One cycle: the delay, then six frames of three ticks.
        for (int32_t t = 0; t < c.delay + 18; ++t) sparkle.update();
        EXPECT_EQ(part->tick, 0) << c.delay;
        EXPECT_EQ(audio.callsOf("play").size(), c.plays) << c.delay;
        for (const auto& play : audio.callsOf("play"))
            EXPECT_EQ(play, (FakeAudio::Call{"play", "/sound/30", 0.5f}));
    }
    PictureEffect sparkle(3, 0, 100, 100, 1, 0);
    for (const auto& part : sparkle.parts) {
        EXPECT_LE(std::abs(part->x - 100), 44);
        EXPECT_GT(part->y, 100 - 34);
        EXPECT_LE(part->y, 100);
    }
    int32_t ticks = 0;
    while (!sparkle.ended && ticks < 200) {
        sparkle.update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 90);
}

TEST_F(PictureEffectTest, ListsDropWhatEndedFromTheEndAndPaintInCreationOrder) {
    // Types 9, -1 and 4 are unknown and sit at indices 0, 2 and 4, between the two banners.
    // Walking from the end, a removal shifts only entries already visited, so none is skipped.
    GameScreen::addMapEffect(9, 0, 0, 0, 1, 0);
    GameScreen::addMapEffect(0, -1, 0, 0, 1, 0);
    GameScreen::addMapEffect(-1, 0, 0, 0, 1, 0);
    GameScreen::addMapEffect(2, -1, 0, 0, 1, 0);
    GameScreen::addMapEffect(4, 0, 0, 0, 1, 0);
    const auto before = all(EffectList::levelOne);
    EffectList::updateAll();
    // Effects of no known type end on their first tick instead of staying for ever.
    EXPECT_EQ(all(EffectList::levelOne), (std::vector<PictureEffectPtr>{before[1], before[3]}));

    RecordingSurface surface;
    DrawContext g;
    EffectList::levelOne.paintList(g);
    ASSERT_EQ(surface.calls.size(), 2u);
    // The two banners use different pictures, so the textures reveal the order: the older one is
    // drawn first and lies underneath.
    EXPECT_EQ(surface.calls[0].texture, before[1]->strip->picture->texture.get());
    EXPECT_EQ(surface.calls[1].texture, before[3]->strip->picture->texture.get());
}
