/*
 * Checks how a big monster moves, attacks and dies from a table of frame lists. The fixture stores
 * the table in MessageDispatcher::mobTemplateImages under the template id as text, and the monster
 * takes its frames, hit moments and hit effects from there. The tests then give it an order with
 * moveTo() or setAttack(), run ticks and look at position, hit points and status. The table has to
 * be stored before the monster is updated, since a monster without one stands still. Some tests
 * empty single rows to reach the fallbacks.
 */
#include <gtest/gtest.h>

#include <optional>

#include "actors/BigMob.h"
#include "actors/MobFixture.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/DrawContext.h"
#include "support/RecordingSurface.h"
#include "world/AttachedEffect.h"

using mobtest::addTemplate;
using mobtest::kGroundY;
using mobtest::MobTest;
using mobtest::tick;
using testsupport::RecordingSurface;

namespace {

using Table = MessageDispatcher::FrameLists;

// Stand, walk, then attack rows of six frames each; rows 15 and 16 say where and with what type t hits.
Table fullTable() {
    Table table(17);
    table[0] = {0, 1};
    table[1] = {2, 3};
    // The attack of type t is in row t + 1, so type 3 plays row 4.
    for (size_t t = 1; t <= 10; ++t) table[t + 1] = {10, 11, 12, 13, 14, 15};
    // Row 13 is played while the monster is dying.
    table[13] = {20, 21, 22};
    // Rows 15 and 16 are indexed by type - 1: type 3 reads entry 2, which means a hit at step 4
    // with effect 77.
    table[15] = {1, 2, 4, 3, 3, 3, 3, 3, 3, 3};
    table[16] = {0, 0, 77, 0, 0, 0, 0, 0, 0, 0};
    return table;
}

CharPtr charAt(int32_t x) {
    auto c = std::make_shared<Char>();
    c->cx = x;
    c->cy = kGroundY;
    c->hp = c->maxHp = 500;
    return c;
}

// Gives the x of each attached effect with this template, in list order. Effects of other classes
// fail the cast and are passed over.
std::vector<int32_t> effectsOf(int32_t templateId) {
    std::vector<int32_t> xs;
    for (const auto& e : EffectBase::worldEffects)
        if (auto a = std::dynamic_pointer_cast<AttachedEffect>(e); a && a->template_ && a->template_->id == templateId)
            xs.push_back(a->x);
    return xs;
}

}  // namespace

class BigMobTest : public MobTest {
  protected:
    std::shared_ptr<BigMob> bigMob(const std::optional<Table>& table = fullTable(), int8_t speed = 6) {
        addTemplate(3, 1, speed, 60, 100, 40, 50);
        // The monster gets its own copy of the table; with std::nullopt no entry is stored at all.
        if (table) MessageDispatcher::mobTemplateImages.put("3", std::make_shared<Table>(*table));
        // The monster is built with 80 but stands at x 100, the position from which the tests
        // below count.
        auto mob = std::make_shared<BigMob>(0, 80, kGroundY, 3, 100, 100, 0);
        GameScreen::mobs.add(mob);
        return mob;
    }
};

TEST_F(BigMobTest, MoveToWalksOrJumpsByTheDistanceFromTheOldTarget) {
    const auto mob = bigMob();
    // A y of -1 keeps the monster at its present height.
    mob->moveTo(300, -1);
    EXPECT_EQ(mob->xTo, 300);
    EXPECT_EQ(mob->yTo, kGroundY);
    EXPECT_EQ(mob->x, 100);
    EXPECT_EQ(mob->status, Mob::STATUS_MOVE);

    mob->xTo = 100;
    mob->x = 250;  // 150 px from its previous target
    // The distance is now too large for walking, so the monster jumps straight to (300, 200) while
    // its old target stays as it was.
    mob->moveTo(300, 200);
    EXPECT_EQ(mob->x, 300);
    EXPECT_EQ(mob->y, 200);
    EXPECT_EQ(mob->xTo, 100);
    EXPECT_EQ(mob->yTo, kGroundY);
    EXPECT_EQ(mob->status, Mob::STATUS_STAND);
    tick(mob);
    // The next tick goes back toward the old target, covering 50 of the 200 px from 300 to 100.
    EXPECT_EQ(mob->x, 250);
    EXPECT_EQ(mob->y, 210);
}

TEST_F(BigMobTest, WalkTakesTemplateSpeedStepsAndStandsOnTheTarget) {
    const auto mob = bigMob();
    mob->moveTo(114, -1);
    std::vector<int32_t> xs;
    for (int i = 0; i < 3; ++i) {
        tick(mob);
        xs.push_back(mob->x);
    }
    // With speed 6 it goes from 100 to 106 and 112; the last 2 px are less than a step, so it
    // lands exactly on 114.
    EXPECT_EQ(xs, (std::vector<int32_t>{106, 112, 114}));
    EXPECT_EQ(mob->status, Mob::STATUS_STAND);
    EXPECT_EQ(mob->w, 40);
    EXPECT_EQ(mob->h, 50);
}

TEST_F(BigMobTest, AttackHitsOnItsTableFrameWithItsTableEffect) {
    struct Case {
        const char* name;
        int8_t type;
        size_t dropRow;   // a row the table lacks (0: none)
        int32_t hitTick;  // 0: at once, in the first tick
        bool effect;
    };
    // Without row 15 the hit falls on the last step of the six-frame row, step 5. A type without
    // frames has no steps to wait for and hits in the first tick.
    for (const Case& c :
         {Case{"row 15 says 4", 3, 0, 4, true}, Case{"no entry in row 15: last step", 3, 15, 5, true},
          Case{"no row 16: no effect", 3, 16, 4, false}, Case{"type outside 1 to 10", 11, 0, 0, false},
          Case{"no row for the type", 3, 4, 0, false}}) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so monsters and effects of the previous case have to go, or
        // effectsOf() would count them again.
        GameScreen::mobs.clear();
        EffectBase::worldEffects.clear();
        Table table = fullTable();
        if (c.dropRow) table[c.dropRow].clear();
        const auto mob = bigMob(table);
        const CharPtr a = charAt(150), b = charAt(60);
        mob->setAttack({a, b}, {5, 6}, c.type, -1);
        EXPECT_EQ(mob->dir, -1);
        // Stops one tick before the hit: for hitTick 4 it runs three ticks, and the fourth, below,
        // must do the damage.
        for (int32_t t = 1; t < c.hitTick; ++t) tick(mob);
        EXPECT_EQ(a->hp, 500);
        tick(mob);
        EXPECT_EQ(a->hp, 495);
        EXPECT_EQ(b->hp, 494);
        EXPECT_EQ(effectsOf(77), c.effect ? (std::vector<int32_t>{150, 60}) : std::vector<int32_t>{});
        // Twenty more ticks run well past the end of the six frames, so a repeated hit would show.
        tick(mob, 20);
        EXPECT_EQ(a->hp, 495);  // once
        EXPECT_EQ(mob->status, Mob::STATUS_STAND);
        EXPECT_EQ(mob->dir, -1);  // it does not turn toward its targets
    }
}

TEST_F(BigMobTest, NullTargetsAreSkippedAndShortDamagesLimitTheHits) {
    const auto mob = bigMob(fullTable());
    const CharPtr a = charAt(150), b = charAt(60);
    mob->setAttack({nullptr, a, b}, {5, 6}, 3, -1);
    tick(mob, 25);
    // Damages go by position in the target list. The null entry uses up the 5, this target gets
    // the 6, and the third has no damage left.
    EXPECT_EQ(a->hp, 494);
    EXPECT_EQ(b->hp, 500);
    EXPECT_EQ(mob->status, Mob::STATUS_STAND);
}

TEST_F(BigMobTest, WithoutATableItIsNotUpdatedAndShowsFrameZero) {
    const auto mob = bigMob(std::nullopt);
    auto& sheet = *Mob::templates[3]->spriteSheet;
    // Frame 0 draws piece 0 (10 px wide), frame 1 piece 1 (20 px wide).
    sheet.loadData({2, 0, 0, 0, 10, 10, 1, 0, 0, 20, 10, 0, 2, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0});
    sheet.width = 40;
    sheet.height = 50;
    sheet.image = Picture::createImage(40, 10);
    // The walk order is given, but the ticks below leave the monster at 100 because it has no
    // table.
    mob->moveTo(300, -1);
    tick(mob, 5);
    EXPECT_EQ(mob->x, 100);
    EXPECT_EQ(mob->frameTable, nullptr);
    RecordingSurface surface;
    DrawContext g;
    mob->paint(g);
    const auto drawn = surface.callsOf(RecordingSurface::Kind::TextureRegion);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect.w, 10);
    // The bar shows for every big monster, focused or not.
    const auto bar = surface.callsOf(RecordingSurface::Kind::Fill);
    EXPECT_EQ(bar.size(), 2u);
}

TEST_F(BigMobTest, EmptyRowsKeepTheFrameAndDyingHoldsTheLastOne) {
    Table table = fullTable();
    // Row 0 holds the standing frames; with it empty there is nothing to replace the frame set
    // below.
    table[0].clear();
    const auto mob = bigMob(table);
    mob->frame = 9;
    tick(mob, 3);
    EXPECT_EQ(mob->frame, 9);
    mob->status = Mob::STATUS_DYING;
    tick(mob, 10);
    // Ten ticks are more than the three dying frames 20, 21 and 22, so the monster stays on index
    // 2 instead of starting over.
    EXPECT_EQ(mob->frame, 22);
    EXPECT_EQ(mob->frameIndex, 2);
}
