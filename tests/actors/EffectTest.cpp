#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/ActorState.h"
#include "actors/Effect.h"
#include "actors/EffectFixture.h"
#include "actors/EffectManager.h"
#include "foundation/SoundFixture.h"
#include "support/CapturingSession.h"
#include "support/FakeClock.h"
#include "support/SeededRandom.h"

using effecttest::writeEffect;

namespace {

class EffectTest : public ::testing::Test {
  protected:
    // An effect in the manager, as the map and the game hand them over.
    static EffectPtr running(int32_t id, int32_t loop, int32_t loopCount, int32_t x = 0, int32_t y = 0) {
        auto effect = std::make_shared<Effect>(id, x, y, 1, loop, loopCount);
        EffectManager::addEffect(effect);
        return effect;
    }
    static std::vector<std::string> texts(const ObjectList<std::string>& list) {
        std::vector<std::string> out;
        for (const auto& s : list) out.push_back(*s);
        return out;
    }
    std::vector<int32_t> requestedIds() {
        std::vector<int32_t> ids;
        for (const auto& m : session.withCommand(-66))
            ids.push_back(static_cast<uint8_t>(m.payload.at(0)) << 8 | static_cast<uint8_t>(m.payload.at(1)));
        return ids;
    }
    size_t timesAsked(int32_t dataId) {
        const auto ids = requestedIds();
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), dataId));
    }

    actortest::ActorState state;
    testsupport::CapturingSession session;
    testsupport::SeededRandom random;
};

}  // namespace

TEST_F(EffectTest, PackagedDataReadsItsLayoutByIdAndMeasuresFrameZero) {
    struct Case {
        int32_t id;
        int32_t pieceX;
    };
    // Source x byte C8: unsigned for 101 to 199, signed otherwise.
    for (const Case& c : {Case{150, 200}, Case{5, -56}, Case{200, -56}}) {
        writeEffect(c.id, {0, 0}, 0xFF0000, 0xC8);
        Effect effect(c.id, 0, 0, 1, 1, -1);
        const auto sheet = Effect::findData(c.id);
        ASSERT_TRUE(sheet) << c.id;
        ASSERT_EQ(sheet->pieces.size(), 1u);
        EXPECT_EQ(sheet->pieces[0].srcX, c.pieceX) << c.id;
        // One 10 x 10 piece at (-5, -5): 5 right of the anchor plus 5 left of it.
        EXPECT_EQ(sheet->width, 10);
        EXPECT_EQ(sheet->height, 10);
        EXPECT_TRUE(sheet->image);
    }
    EXPECT_TRUE(requestedIds().empty());
}

TEST_F(EffectTest, EffectsOfOneIdShareTheirSheetAndOnlyTheFirstCountsAsLoaded) {
    writeEffect(5, {0, 1});
    Effect first(5, 0, 0, 1, 1, -1);
    Effect second(5, 10, 10, 2, 1, -1);
    Effect other(6, 0, 0, 1, 1, -1);
    EXPECT_EQ(Effect::dataCache.size(), 2);
    EXPECT_EQ(texts(Effect::loadedDataIds), (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(texts(Effect::inUseDataIds), (std::vector<std::string>{"5", "6"}));
    // The missing files of 6 are asked for; 5 was packaged.
    EXPECT_EQ(requestedIds(), (std::vector<int32_t>{6}));
}

TEST_F(EffectTest, EffectsFortyTwoToFortySixReadEffect106ButKeepTheirOwnId) {
    auto effect = running(44, -1, 1);
    EXPECT_EQ(requestedIds(), (std::vector<int32_t>{106}));
    ASSERT_TRUE(Effect::findData(44));
    EXPECT_FALSE(Effect::findData(106));
    // Frames 4 and 5 for five ticks each, whether the sheet has arrived or not.
    std::vector<int32_t> frames;
    for (int32_t t = 0; t < 20; ++t) {
        effect->update();
        frames.push_back(effect->frame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5}));
    EXPECT_TRUE(EffectManager::effects.contains(effect));

    session.clear();
    Effect::dataCache.clear();
    writeEffect(106, {0, 1, 2}, 0x00FF00, 0xC8);
    Effect packaged(45, 0, 0, 1, -1, 1);
    const auto sheet = Effect::findData(45);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->sequence.size(), 3u);
    EXPECT_EQ(sheet->pieces.at(0).srcX, 200);  // 106's own layout
    EXPECT_TRUE(requestedIds().empty());
}

TEST_F(EffectTest, DecorationIdlesInItsLoopUntilMyCharacterComesNear) {
    std::vector<int16_t> sequence;
    for (int16_t i = 0; i < 10; ++i) sequence.push_back(static_cast<int16_t>(20 + i));
    writeEffect(7, sequence);
    auto me = Char::getOwnCharacter();
    me->cx = 1000, me->cy = 1000;
    auto effect = running(7, -1, 1, 300, 200);
    effect->animType = 0, effect->loopFrom = 2, effect->loopTo = 6;
    for (int32_t t = 0; t < 40; ++t) {
        effect->update();
        ASSERT_GE(effect->frame, 22) << t;
        ASSERT_LE(effect->frame, 25) << t;
        ASSERT_TRUE(effect->visible);
    }
    // 51 px away on one axis is outside the square; the edge at 50 on both is inside.
    me->cx = 351, me->cy = 200;
    for (int32_t t = 0; t < 8; ++t) effect->update();
    ASSERT_FALSE(effect->triggered);
    while (effect->frameIndex < 3) effect->update();
    me->cx = 350, me->cy = 250;
    effect->update();
    EXPECT_TRUE(effect->triggered);
    EXPECT_EQ(effect->frameIndex, 7);  // jumped to 6, then stepped on
    EXPECT_EQ(effect->frame, 27);
    effect->update();
    EXPECT_EQ(effect->frame, 28);
    EXPECT_TRUE(effect->visible);
    effect->update();
    EXPECT_EQ(effect->frame, 29);
    EXPECT_FALSE(effect->visible);  // hidden at the end of its sequence
}

TEST_F(EffectTest, LoopBoundsOutsideTheSequenceNeverReadPastIt) {
    struct Case {
        int32_t from, to;
        int32_t frameAfterFirstUpdate;
    };
    // An empty range starts at its first index; indices outside the sequence keep the frame.
    for (const Case& c : {Case{3, 3, 24}, Case{5, 2, 26}, Case{20, 25, 0}, Case{-5, -3, 0}}) {
        writeEffect(8, {20, 21, 22, 23, 24, 25, 26, 27});
        auto effect = running(8, -1, 1);
        effect->animType = 0, effect->loopFrom = c.from, effect->loopTo = c.to;
        effect->update();
        EXPECT_EQ(effect->frame, c.frameAfterFirstUpdate) << c.from << ".." << c.to;
        for (int32_t t = 0; t < 30; ++t) effect->update();
        EffectManager::effects.clear();
        Effect::dataCache.clear();
    }
}

TEST_F(EffectTest, LoopsAndRestsDecideWhenAnEffectLeavesTheManager) {
    struct Case {
        std::vector<int16_t> sequence;
        int32_t loop, loopCount;
        std::vector<int32_t> frames;  // after each update while in the manager
        std::vector<bool> visible;
    };
    const std::vector<Case> cases{
        // Two passes; the last entry rests three ticks in all, hidden in the last pass.
        {{10, 11, 12, 13},
         2,
         3,
         {11, 12, 13, 13, 13, 11, 12, 13, 13, 13},
         {true, true, true, true, true, true, true, false, false, false}},
        // Loop count -1 ends after the first pass whatever the loop.
        {{10, 11, 12}, 5, -1, {11, 12}, {true, true}},
        // A one-entry sequence is at its end at once and keeps frame 0.
        {{10}, 1, -1, {0}, {false}},
    };
    for (const Case& c : cases) {
        Effect::dataCache.clear();
        writeEffect(9, c.sequence);
        auto effect = running(9, c.loop, c.loopCount);
        std::vector<int32_t> frames;
        std::vector<bool> visible;
        for (int32_t t = 0; t < 30 && EffectManager::effects.contains(effect); ++t) {
            EffectManager::updateAll();
            frames.push_back(effect->frame);
            visible.push_back(effect->visible);
        }
        EXPECT_EQ(frames, c.frames) << c.loop << "/" << c.loopCount;
        EXPECT_EQ(visible, c.visible) << c.loop << "/" << c.loopCount;
        EXPECT_FALSE(EffectManager::effects.contains(effect));
    }
}

TEST_F(EffectTest, SheetWithoutSequenceOrPictureHoldsOrDropsTheEffect) {
    // Missing data: the effect waits for the answer and does nothing meanwhile.
    auto waiting = running(12, 1, -1);
    for (int32_t t = 0; t < 5; ++t) EffectManager::updateAll();
    EXPECT_TRUE(EffectManager::effects.contains(waiting));
    EXPECT_FALSE(waiting->started);
    // The answer brought a picture but its table lost the sequence: the effect cannot play.
    Effect::findData(12)->image = Picture::createImage(4, 4);
    EffectManager::updateAll();
    EXPECT_FALSE(EffectManager::effects.contains(waiting));
}

TEST_F(EffectTest, EffectsWhoseDataNeverComesLeaveAfterTenSecondsOfTicks) {
    // 400 ticks at 40 a second; data that comes in time plays on.
    auto placed = running(12, -1, 1);
    auto c = std::make_shared<Char>();
    auto followed = std::make_shared<Effect>(14, c, 0, -1, 1, 0);
    c->addEffect(followed);
    auto answered = running(15, -1, 1);
    for (int32_t t = 0; t < 399; ++t) {
        EffectManager::updateAll();
        followed->update();
    }
    EXPECT_TRUE(EffectManager::effects.contains(placed));
    EXPECT_TRUE(c->effects.contains(followed));
    writeEffect(15, {0, 1});
    Effect::removeData(15);
    Effect(15, 0, 0, 1, -1, 1);
    EffectManager::updateAll();
    followed->update();
    EXPECT_FALSE(EffectManager::effects.contains(placed));
    EXPECT_FALSE(c->effects.contains(followed));
    // The walk skipped the effect that moved into the place of the one that left.
    EffectManager::updateAll();
    EXPECT_TRUE(EffectManager::effects.contains(answered));
    EXPECT_TRUE(answered->started);
}

TEST_F(EffectTest, MissingDataIsAskedForAtMostOnceEveryTwoSecondsUntilItComes) {
    testsupport::FakeClock clock;
    TileMap::mapId = 10;
    struct Step {
        int64_t advanceMillis;
        bool answer;  // the server sends the sheet before the effect is made
        size_t asked;  // requests for id 20 so far
    };
    const std::vector<Step> steps{
        {0, false, 1}, {1999, false, 1}, {1, false, 2}, {500, true, 3}, {0, false, 3}, {1999, false, 3},
        {1, false, 4},
    };
    for (const Step& step : steps) {
        clock.advance(step.advanceMillis);
        if (step.answer) Effect::dataArrived(20);
        // The sheet of 20 is trimmed out of the cache each time, as a flood of other ids does.
        Effect::removeData(20);
        Effect(20, 0, 0, 1, -1, 1);
        EXPECT_EQ(timesAsked(20), step.asked) << step.advanceMillis;
    }
    // Effects 42 to 46 share the files of 106, so they share its wait.
    for (int32_t id = 42; id <= 46; ++id) Effect(id, 0, 0, 1, -1, 1);
    EXPECT_EQ(timesAsked(106), 1u);
}

TEST_F(EffectTest, CharacterEffectFollowsItsCharacterAndLeavesItWhenItsLoopsEnd) {
    writeEffect(13, {0, 1, 2});
    auto c = std::make_shared<Char>();
    c->cx = 70, c->cy = 90;
    auto effect = std::make_shared<Effect>(13, c, 0, 1, 2, 0);
    c->addEffect(effect);
    EXPECT_EQ(effect->transform, -1);
    EXPECT_TRUE(Effect::loadedDataIds.size() == 0 && Effect::inUseDataIds.size() == 0);
    effect->update();
    EXPECT_EQ(effect->x, 70);
    EXPECT_EQ(effect->y, 90);
    for (int32_t t = 0; t < 20 && c->effects.contains(effect); ++t) effect->update();
    EXPECT_FALSE(c->effects.contains(effect));
}

TEST_F(EffectTest, CacheDropsItsFiveOldestSheetsAtElevenOutsideMap130) {
    struct Case {
        int32_t mapId;
        int32_t sheetsLeft;
    };
    for (const Case& c : {Case{10, 7}, Case{130, 12}}) {
        Effect::dataCache.clear();
        TileMap::mapId = c.mapId;
        writeEffect(1, {0, 1, 2});
        for (int32_t id = 1; id <= 12; ++id) Effect(id, 0, 0, 1, -1, 1);
        EXPECT_EQ(Effect::dataCache.size(), c.sheetsLeft) << c.mapId;
    }
    // On map 10 effect 1 lost its sheet: it stays still until a new effect of its id loads it again.
    TileMap::mapId = 10;
    Effect::dataCache.clear();
    auto first = std::make_shared<Effect>(1, 0, 0, 1, -1, 1);
    for (int32_t id = 2; id <= 11; ++id) Effect(id, 0, 0, 1, -1, 1);
    ASSERT_FALSE(Effect::findData(1));
    first->update();
    EXPECT_FALSE(first->started);
    Effect again(1, 0, 0, 1, -1, 1);
    first->update();
    EXPECT_TRUE(first->started);
    EXPECT_EQ(first->frame, 1);
}

TEST_F(EffectTest, MapChangeDropsTheSheetsTheNewMapDoesNotUse) {
    writeEffect(5, {0});
    writeEffect(6, {0});
    writeEffect(7, {0});
    running(5, -1, 1);
    running(6, -1, 1);
    // The map loader's order: empty the manager and the in-use ids, make the new map's effects, then
    // drop every loaded sheet that is not in use.
    EffectManager::effects.clear();
    Effect::inUseDataIds.clear();
    running(6, -1, 1);
    running(7, -1, 1);
    for (int32_t i = Effect::loadedDataIds.size() - 1; i >= 0; --i) {
        const auto key = Effect::loadedDataIds.at(i);
        if (Effect::isKeyListed(*key)) continue;
        Effect::removeData(std::stoi(*key));
        Effect::loadedDataIds.removeAt(i);
    }
    EXPECT_FALSE(Effect::findData(5));
    EXPECT_TRUE(Effect::findData(6));
    EXPECT_TRUE(Effect::findData(7));
    EXPECT_EQ(texts(Effect::loadedDataIds), (std::vector<std::string>{"6", "7"}));
}

using EffectSoundTest = SoundFixture;

TEST_F(EffectSoundTest, EffectsSixtyTwoToSixtyFivePlaySoundThirtyOncePerPass) {
    loadAll();
    actortest::ActorState state;
    testsupport::CapturingSession session;
    struct Case {
        int32_t id;
        size_t plays;
    };
    for (const Case& c : {Case{62, 2}, Case{65, 2}, Case{61, 0}, Case{66, 0}}) {
        audio.clearCalls();
        writeEffect(c.id, {0, 1, 2, 3, 4, 5});
        EffectManager::addEffect(std::make_shared<Effect>(c.id, 0, 0, 1, 2, 1));
        for (int32_t t = 0; t < 30; ++t) EffectManager::updateAll();
        EXPECT_EQ(EffectManager::effects.size(), 0) << c.id;
        const auto plays = audio.callsOf("play");
        EXPECT_EQ(plays.size(), c.plays) << c.id;
        for (const auto& play : plays)
            EXPECT_EQ(play, (testsupport::FakeAudio::Call{"play", "/sound/30", 0.5f}));
    }
}
