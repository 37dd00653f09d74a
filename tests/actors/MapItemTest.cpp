/*
 * Checks how a MapItem moves, ends its flight, runs its ring and draws its focus marker. An item
 * is built either with a start and an end point, which makes it pop up and fall, or with an owner
 * at a fixed place, from where flyTo sends it to a picker. Each update() is one step of whichever
 * motion is under way, so the tests count calls and compare exact positions. Items that should
 * leave the map are first put in GameScreen::items, the list update() takes them from.
 */
#include <gtest/gtest.h>

#include "actors/ActorState.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "support/RecordingSurface.h"
#include "support/TempFolder.h"
#include "world/AttachedEffect.h"

using actortest::ActorState;
using testsupport::RecordingSurface;

namespace {

class MapItemTest : public ::testing::Test {
  protected:
    void SetUp() override { GameMath::initTables(); }
    ActorState state;

    static std::shared_ptr<MapItem> onMap(std::shared_ptr<MapItem> item) {
        GameScreen::items.add(item);
        return item;
    }
    // Ticks at which a ring effect started, and where, over the given number of ticks.
    static std::vector<int32_t> ringEffectTicks(MapItem& item, int32_t ticks) {
        std::vector<int32_t> found;
        for (int32_t t = 1; t <= ticks; ++t) {
            // A start is noticed by the growth of the shared worldEffects list, and the index
            // recorded is the one after the update.
            const int32_t before = EffectBase::worldEffects.size();
            item.update();
            if (EffectBase::worldEffects.size() > before) found.push_back(item.ringIndex);
        }
        return found;
    }
};

}  // namespace

TEST_F(MapItemTest, DroppedItemPopsUpThenFallsToItsEndPoint) {
    MapItem item(7, 3, 100, 50, 140, 80);
    // A quarter of the 40 px across. The fall speed is 5, not a quarter of the 30 px drop, which
    // would be 7.
    EXPECT_EQ(item.vx, 10);
    EXPECT_EQ(item.vy, 5);
    for (int32_t t = 0; t < 3; ++t) {
        item.update();
        // While popping up, status holds the height gained as a negative number and y stays put.
        // The fourth update applies the -12 at once, 50 to 38, and sets status to 1 for the fall.
        EXPECT_EQ(item.status, -4 * (t + 1));
        EXPECT_EQ(item.y, 50);
    }
    item.update();
    EXPECT_EQ(item.status, 1);
    EXPECT_EQ(item.x, 100);
    EXPECT_EQ(item.y, 38);
    std::vector<int32_t> ys, xs;
    for (int32_t t = 0; t < 9; ++t) {
        item.update();
        xs.push_back(item.x);
        ys.push_back(item.y);
    }
    EXPECT_EQ(xs, (std::vector<int32_t>{110, 120, 130, 140, 140, 140, 140, 140, 140}));
    // From 38, nine steps of 5 would reach 83, so the last one is cut to the end point, 80. x
    // arrives after four steps and waits there.
    EXPECT_EQ(ys, (std::vector<int32_t>{43, 48, 53, 58, 63, 68, 73, 78, 80}));
    // A quarter of the distance, shifted: a short drop lands at once, a short one left steps by -1.
    EXPECT_EQ(MapItem(1, 1, 0, 0, 3, 0).vx, 0);
    // The shift rounds down, so -3 gives -1 and -5 gives -2, where a division would give 0 and -1.
    EXPECT_EQ(MapItem(1, 1, 0, 0, -3, 0).vx, -1);
    EXPECT_EQ(MapItem(1, 1, 0, 0, -5, 0).vx, -2);
}

TEST_F(MapItemTest, PickedItemFliesToThePickerAndLeavesTheMapAfterArriving) {
    auto item = onMap(std::make_shared<MapItem>(MapItem::OwnedBy{0}, 7, 3, 0, 0, 0));
    auto me = Char::getOwnCharacter();
    me->itemFocus = item;
    item->flyTo(10, 0);
    EXPECT_EQ(item->vx, 2);
    EXPECT_EQ(item->vy, 0);
    EXPECT_EQ(item->status, 2);
    // Five steps of 2 cover the 10 px. Arriving does not remove the item; the next update does,
    // and it clears the character's focus too.
    for (int32_t t = 0; t < 5; ++t) item->update();
    EXPECT_EQ(item->x, 10);
    EXPECT_TRUE(GameScreen::items.contains(item));
    EXPECT_EQ(me->itemFocus, item);
    item->update();
    EXPECT_FALSE(GameScreen::items.contains(item));
    EXPECT_EQ(me->itemFocus, nullptr);
}

TEST_F(MapItemTest, RingItemStartsItsEffectEveryTenPointsAndAtTheWrap) {
    actortest::registerTemplate(50, 22);
    actortest::fillEffectTemplates(114);
    MapItem ring(MapItem::OwnedBy{3}, 9, 50, 200, 100, 40);
    EXPECT_EQ(ring.radius, 40);
    EXPECT_EQ(ring.playerId, 3);
    ASSERT_TRUE(ring.hasRing);
    // Point 0 lies right of the centre, a quarter turn later above it.
    EXPECT_EQ(ring.ringX[0], 240);
    EXPECT_EQ(ring.ringY[0], 100);
    // The circle has 120 points, 3 degrees apart, so index 30 is the quarter turn. Screen y grows
    // downwards, which puts it at 100 - 40.
    EXPECT_EQ(ring.ringX[30], 200);
    EXPECT_EQ(ring.ringY[30], 60);
    // The index is 1 after the first update and wraps to 0 on the 120th, which gives twelve starts
    // in one round.
    EXPECT_EQ(ringEffectTicks(ring, 120),
              (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 0}));
    const auto effect = std::dynamic_pointer_cast<AttachedEffect>(EffectBase::worldEffects.at(0));
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->template_->id, 114);
    // The first start comes at ring point 10, near (234, 80), but the effect sits 5 left of and 30
    // above the item's centre at (200, 100).
    EXPECT_EQ(effect->x, 195);
    EXPECT_EQ(effect->y, 70);

    EffectBase::worldEffects.clear();
    // Set before the new item is built because hasRing is already settled after construction.
    MainCanvas::isLowGraphic = true;
    MapItem plain(MapItem::OwnedBy{3}, 9, 50, 200, 100, 40);
    EXPECT_FALSE(plain.hasRing);
    EXPECT_TRUE(ringEffectTicks(plain, 120).empty());
}

TEST_F(MapItemTest, FocusMarkerIsNotDrawnWhileTheItemFlies) {
    testsupport::TempAppFolders folders;
    RecordingSurface surface;
    DrawContext g;
    actortest::registerTemplate(3, 1);
    // 30 rows high so that the marker's 6 rows from 24 on fit inside the picture.
    Mob::hpBarPicture = Picture::createImage(9, 30);
    auto item = onMap(std::make_shared<MapItem>(MapItem::OwnedBy{0}, 7, 3, 100, 100, 0));
    MainCanvas::gameTick = 1;  // no flare this frame
    // The marker is the only region cut from the gauge picture: 9 x 6 at (0, 24).
    auto markers = [&] {
        int32_t count = 0;
        for (const auto& call : surface.callsOf(RecordingSurface::Kind::TextureRegion)) {
            if (call.rect.w == 9 && call.rect.h == 6) ++count;
        }
        // Emptied after counting, so each call reports just the paint since the one before.
        surface.clear();
        return count;
    };
    item->paint(g);
    EXPECT_EQ(markers(), 0);
    Char::getOwnCharacter()->itemFocus = item;
    item->paint(g);
    EXPECT_EQ(markers(), 1);
    // The item keeps the focus here; being in flight is what hides the marker.
    item->flyTo(150, 100);
    item->paint(g);
    EXPECT_EQ(markers(), 0);
}
