/*
 * Checks the shared effect list of EffectManager: lookup and removal by id, painting layer by
 * layer, the update walk and the size cap. Before each test the fixture writes a sheet for each of
 * seven ids and adds one effect per layer to the static list, so tests that count entries clear
 * that list first. Paint tests draw through a context into a recording surface, then trace each
 * recorded call back to an effect by the texture it used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/ActorState.h"
#include "actors/Effect.h"
#include "actors/EffectFixture.h"
#include "actors/EffectManager.h"
#include "foundation/DrawContext.h"
#include "support/CapturingSession.h"
#include "support/RecordingSurface.h"

using testsupport::RecordingSurface;

namespace {

// Effect id 30 + i has layer kLayers[i].
constexpr int32_t kLayers[] = {-2, 0, 1, 2, 3, 4, 5};
// Must match the length of kLayers. Seven also stays below the eleven sheets at which the data
// cache sheds its oldest, and drawnIds needs all of them loaded.
constexpr int32_t kCount = 7;

class EffectManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int32_t i = 0; i < kCount; ++i) {
            // The files come first because constructing an Effect looks up its data. Three entries
            // naming frame 0 give a still picture with one piece, hence one draw call per effect.
            effecttest::writeEffect(30 + i, {0, 0, 0});
            EffectManager::addEffect(std::make_shared<Effect>(30 + i, 100 + i, 50, kLayers[i], -1, 1));
        }
    }
    // Ids of the effects drawn, told apart by their sheets' pictures.
    std::vector<int32_t> drawnIds() const {
        std::vector<int32_t> ids;
        for (const auto& call : surface.calls) {
            for (int32_t id = 30; id < 30 + kCount; ++id) {
                // Compares texture pointers, not colours: all the sheets are the same red. An id
                // without a loaded sheet would be a null dereference here.
                if (call.texture == Effect::findData(id)->image->texture.get()) ids.push_back(id);
            }
        }
        return ids;
    }

    actortest::ActorState state;
    testsupport::CapturingSession session;
    RecordingSurface surface;
    DrawContext g;
};

}  // namespace

TEST_F(EffectManagerTest, RemoveEffectTakesTheFirstOfASharedId) {
    const auto first = std::make_shared<Effect>(40, 0, 0, 1, -1, 1);
    const auto second = std::make_shared<Effect>(40, 0, 0, 1, -1, 1);
    EffectManager::effects.clear();
    EffectManager::addEffect(first);
    EffectManager::addEffect(second);
    EXPECT_EQ(EffectManager::findEffect(40), first);
    EffectManager::removeEffect(40);
    // One call removes one entry, so the second effect with id 40 stays. Removing the unknown id
    // 41 below changes nothing.
    ASSERT_EQ(EffectManager::effects.size(), 1);
    EXPECT_EQ(EffectManager::effects.at(0), second);
    EffectManager::removeEffect(41);
    EXPECT_EQ(EffectManager::effects.size(), 1);
    EXPECT_FALSE(EffectManager::findEffect(41));
}

TEST_F(EffectManagerTest, EachPaintLayerDrawsOnlyItsOwnEffects) {
    using Paint = void (*)(DrawContext&);
    const Paint layers[] = {EffectManager::paintLayer1, EffectManager::paintLayer2,
                            EffectManager::paintLayer3, EffectManager::paintLayer4};
    for (int32_t n = 0; n < 4; ++n) {
        surface.clear();
        layers[n](g);
        // Paint call n + 1 matches layer n + 1, which is kLayers[n + 2] and so id 32 + n. Ids 31
        // and 36, on layers 0 and 5, appear in none of the four.
        EXPECT_EQ(drawnIds(), (std::vector<int32_t>{32 + n})) << "layer " << n + 1;
    }
    // Layer -2 goes with background layer 3 only, moved by that layer's displacement.
    for (int32_t n = 0; n < 5; ++n) {
        surface.clear();
        EffectManager::paintBackgroundLayer(g, -40, 7, n);
        if (n != 2) {
            EXPECT_TRUE(surface.calls.empty()) << "background layer " << n + 1;
            continue;
        }
        ASSERT_EQ(drawnIds(), (std::vector<int32_t>{30}));
        // Anchor 100 plus displacement -40, then the piece's own offset of -5, gives 55;
        // vertically 50 + 7 - 5 gives 52.
        EXPECT_EQ(surface.calls[0].rect.x, 100 - 40 - 5);
        EXPECT_EQ(surface.calls[0].rect.y, 50 + 7 - 5);
    }
}

TEST_F(EffectManagerTest, UnpaintedLayersStillUpdate) {
    EffectManager::updateAll();
    for (const auto& effect : EffectManager::effects) EXPECT_TRUE(effect->started) << effect->layer;
}

TEST_F(EffectManagerTest, AnEffectThatEndsDuringTheWalkLeavesTheNextForTheNextTick) {
    EffectManager::effects.clear();
    effecttest::writeEffect(41, {0});
    // Only the list holds the first one, so it must outlive its own removal.
    EffectManager::addEffect(std::make_shared<Effect>(41, 0, 0, 1, 1, -1));
    // Held by the test as well, so it can still be inspected whatever the list does.
    const auto next = std::make_shared<Effect>(41, 0, 0, 1, 1, -1);
    EffectManager::addEffect(next);
    EffectManager::updateAll();
    ASSERT_EQ(EffectManager::effects.size(), 1);
    EXPECT_EQ(EffectManager::effects.at(0), next);
    // Removing the first effect shifts this one to index 0 while the walk goes on to index 1, so
    // it gets no update until the second updateAll.
    EXPECT_FALSE(next->started);
    EffectManager::updateAll();
    EXPECT_EQ(EffectManager::effects.size(), 0);
}

TEST_F(EffectManagerTest, FullManagerDropsItsOldestEffectButNotOnesOnMyCharacter) {
    EffectManager::effects.clear();
    const auto mine = std::make_shared<Effect>(41, 0, 0, 1, -1, 1);
    mine->c = Char::getOwnCharacter();
    const auto other = std::make_shared<Char>();
    const auto others = std::make_shared<Effect>(41, 0, 0, 1, -1, 1);
    others->c = other;
    EffectManager::addEffect(mine);
    EffectManager::addEffect(others);
    std::vector<EffectPtr> added;
    // With mine and others, kMaxEffects + 102 effects go in, so 102 must leave: others, then
    // added[0] to added[100]. That puts added[101] right behind mine.
    for (int32_t i = 0; i < EffectManager::kMaxEffects + 100; ++i) {
        added.push_back(std::make_shared<Effect>(41, i, 0, 1, -1, 1));
        EffectManager::addEffect(added.back());
        ASSERT_LE(EffectManager::effects.size(), EffectManager::kMaxEffects);
    }
    EXPECT_EQ(EffectManager::effects.at(0), mine);
    EXPECT_FALSE(EffectManager::effects.contains(others));
    // The 101 oldest of the rest went, in their order.
    EXPECT_FALSE(EffectManager::effects.contains(added.at(100)));
    EXPECT_EQ(EffectManager::effects.at(1), added.at(101));
    EXPECT_EQ(EffectManager::effects.last(), added.back());
}
