/*
 * Follows darts from launch to landing and checks what they leave behind: lost hp and mp, effects
 * on the target, sounds, and draw calls. A Dart lives in the world effects and is stepped by
 * EffectBase::updateAll until it removes itself, whereas a HomingDart hangs on its thrower and is
 * updated by hand until it clears that pointer. Both take their flight data from
 * GameScreen::dartTemplates by index, so the templates have to be in place before a dart is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/ActorState.h"
#include "actors/Dart.h"
#include "actors/DartTemplate.h"
#include "actors/EffectFixture.h"
#include "actors/HomingDart.h"
#include "actors/SkillPaint.h"
#include "foundation/DrawContext.h"
#include "foundation/SoundFixture.h"
#include "support/RecordingSurface.h"
#include "support/SeededRandom.h"
#include "world/AttachedEffect.h"

using testsupport::FakeAudio;
using testsupport::RecordingSurface;

namespace {

// A thrower that counts the attacks its darts send.
class Thrower : public Char {
  public:
    int32_t attacks = 0;
    // Counts instead of sending, so a test can tell how many attacks the darts caused.
    void sendAttack() override { ++attacks; }
};

// The arguments are the values that shape the flight and its trail. Everything else keeps the
// DartTemplate defaults, and without a tail no trail is recorded.
DartTemplatePtr dartKind(int16_t stepsPerTick, int32_t speed, std::vector<int16_t> tail = {}) {
    auto t = std::make_shared<DartTemplate>();
    t->stepsPerTick = stepsPerTick;
    t->speed = speed;
    t->tail = std::move(tail);
    return t;
}

class DartTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        loadAll();
        GameMath::initTables();
        actortest::fillEffectTemplates(81);
        GameScreen::cmx = 0, GameScreen::cmy = 0;
        GameScreen::screenWidth = 320, GameScreen::screenHeight = 240;
        TileMap::mapId = 1;
        // Index 0 takes one step per tick and index 1 takes three, which is what the last argument
        // of Dart::add picks in the tests below.
        GameScreen::dartTemplates = {dartKind(1, 2048), dartKind(3, 2048)};
        target->id = 5, target->cx = 100, target->cy = 10, target->hp = 500, target->mp = 100;
        // Comes last so that sounds made during the setup do not enter the counts of a test.
        audio.clearCalls();
    }
    void TearDown() override {
        GameScreen::dartTemplates.clear();
        TileMap::mapId = 0;
        SmallImageStore::images.clear();
        SoundFixture::TearDown();
    }
    // Updates the world effects until the dart has left them, at most `limit` ticks.
    static int32_t ticksToLanding(const std::shared_ptr<Dart>& dart, int32_t limit = 1000) {
        int32_t ticks = 0;
        // A dart that does not land makes the result equal to the limit instead of hanging the
        // test.
        while (EffectBase::worldEffects.contains(dart) && ticks < limit) {
            EffectBase::updateAll();
            ++ticks;
        }
        return ticks;
    }
    static bool hasEffectOn(int32_t templateId, const CharPtr& c) {
        return std::any_of(
            EffectBase::worldEffects.begin(), EffectBase::worldEffects.end(), [&](const auto& e) {
                // The list holds other kinds of effect too, darts among them, so entries that are
                // not an AttachedEffect are passed over.
                const auto attached = std::dynamic_pointer_cast<AttachedEffect>(e);
                return attached && attached->template_->id == templateId && attached->character == c;
            });
    }
    size_t playsOf(const std::string& clip, float volume) const {
        const auto plays = audio.callsOf("play");
        // The volume is compared exactly, so it must be given as the same float literal the game
        // uses: 0.5f, not a rounded neighbour.
        return static_cast<size_t>(
            std::count(plays.begin(), plays.end(), FakeAudio::Call{"play", clip, volume}));
    }

    actortest::ActorState state;
    testsupport::SeededRandom random;
    CharPtr target = std::make_shared<Char>();
};

}  // namespace

TEST_F(DartTest, SpeedsUpToTheTargetAndLandsBesideItsAimPoint) {
    const auto dart = Dart::add(0, 0, false, 30, 5, target, 0);
    EXPECT_EQ(playsOf("/sound/16", 0.1f), 1u);
    std::vector<int32_t> speeds;
    while (EffectBase::worldEffects.contains(dart) && speeds.size() < 100) {
        EffectBase::updateAll();
        speeds.push_back(dart->speed);
    }
    ASSERT_GE(speeds.size(), 4u);
    // From the template's 2048 the speed rises by 1024 a tick: 3072, 4096, 5120.
    EXPECT_EQ((std::vector<int32_t>(speeds.begin(), speeds.begin() + 3)),
              (std::vector<int32_t>{3072, 4096, 5120}));
    // The bound leaves room for one more increase of 1024 on top of 8192, 9216 in all.
    EXPECT_LE(speeds.back(), 8192 + 1024);
    EXPECT_LE(std::abs(dart->x - target->cx), 15);
    EXPECT_LT(std::abs(dart->y - (target->cy - 10)), 16);

    // Three steps a tick: a dart that arrives on the first step flies no further.
    const auto close = Dart::add(95, 0, false, 0, -1, target, 1);
    EffectBase::updateAll();
    EXPECT_FALSE(EffectBase::worldEffects.contains(close));
    EXPECT_EQ(close->life, 1);
}

TEST_F(DartTest, LandingShowsTheHitByItsKind) {
    struct Case {
        const char* name;
        int32_t id, dameMp;
        int32_t hp, mp;
        bool blockedEffect, hitEffect;
    };
    // A plain hit takes 30 hp and 5 mp, giving 470 and 95. The mp value doubles as a signal: -100
    // marks a blocked hit, with effect 80 but neither effect 81 nor the sound, and -1 takes
    // nothing yet still shows 81 and sounds. A negative target id also spares hp and mp.
    for (const Case& c :
         {Case{"damage", 5, 5, 470, 95, false, true}, Case{"blocked", 5, -100, 500, 100, true, false},
          Case{"shows nothing", 5, -1, 500, 100, false, true},
          Case{"disciple", -5, 5, 500, 100, false, true}}) {
        // Effects from the previous case would otherwise still be on the same target and satisfy
        // hasEffectOn.
        EffectBase::clearLists();
        audio.clearCalls();
        target->id = c.id, target->hp = 500, target->mp = 100;
        const auto dart = Dart::add(0, 0, false, 30, c.dameMp, target, 0);
        ticksToLanding(dart);
        EXPECT_FALSE(EffectBase::worldEffects.contains(dart)) << c.name;
        EXPECT_EQ(target->hp, c.hp) << c.name;
        EXPECT_EQ(target->mp, c.mp) << c.name;
        // Damage may show effect 80 by itself; a blocked hit or a disciple decides it here.
        if (c.blockedEffect || c.id < 0) {
            EXPECT_EQ(hasEffectOn(80, target), c.blockedEffect) << c.name;
        }
        EXPECT_EQ(hasEffectOn(81, target), c.hitEffect) << c.name;
        EXPECT_EQ(playsOf("/sound/17", 0.5f), c.hitEffect ? 1u : 0u) << c.name;
    }
}

TEST_F(DartTest, AnOutOfReachTargetEndsTheFlightByItsLife) {
    struct Case {
        int32_t mapId, ticks;
    };
    // The target is too far to reach, so the map decides how long the dart flies: 61 ticks on map
    // 1, 601 on map 0. Running out of life still counts as a landing, and the 30 damage is
    // applied.
    for (const Case& c : {Case{1, 61}, Case{0, 601}}) {
        TileMap::mapId = c.mapId;
        target->cx = 1000000, target->hp = 500;
        const auto dart = Dart::add(0, 0, false, 30, 0, target, 0);
        EXPECT_EQ(ticksToLanding(dart), c.ticks) << c.mapId;
        EXPECT_EQ(target->hp, 470) << c.mapId;
    }
}

TEST_F(DartTest, UnknownKindsLandAtOnceAndNoTargetAddsNothing) {
    // Three ways to have no template: index 2 is a null entry, 7 is past the end and -1 is before
    // the start. Each lands on its first update, deals its damage and paints nothing.
    GameScreen::dartTemplates.push_back(nullptr);
    for (int32_t dartType : {2, 7, -1}) {
        target->hp = 500;
        const auto dart = Dart::add(0, 0, false, 30, 0, target, dartType);
        EXPECT_EQ(ticksToLanding(dart), 1) << dartType;
        EXPECT_EQ(target->hp, 470) << dartType;
        EXPECT_TRUE(hasEffectOn(81, target)) << dartType;
        RecordingSurface surface;
        DrawContext g;
        dart->paint(g);
        EXPECT_TRUE(surface.calls.empty());
    }
    const int32_t before = EffectBase::worldEffects.size();
    EXPECT_EQ(Dart::add(0, 0, false, 30, 0, nullptr, 0), nullptr);
    EXPECT_EQ(EffectBase::worldEffects.size(), before);
}

TEST_F(DartTest, PaintsHeadTrailAndSparksAndSkipsWhatATemplateLacks) {
    for (int32_t id = 1; id <= 12; ++id) effecttest::putSmallImage(id, static_cast<uint32_t>(id * 0x101010));
    // The variants below are copies of this template, so clearing a list in one of them leaves the
    // others whole. A spark chance of 100 keeps the number of draw calls predictable.
    auto full = dartKind(1, 1024, {1, 2, 3, 4});
    full->tailUnder = {5, 6, 7, 8};
    full->sparks = {9, 9, 9, 9};
    full->sparksAlt = {10, 10, 10, 10};
    full->sparkChance = 100;
    full->head = {{11, 11, 11}};
    full->headUnder = {{12, 12, 12}};
    auto noTail = std::make_shared<DartTemplate>(*full);
    noTail->tail.clear();
    // As a record cut short leaves them.
    auto partial = std::make_shared<DartTemplate>(*full);
    // These lists are shorter than the trail or empty, so painting has to skip the missing
    // entries. Sparks is empty while sparksAlt is kept, and tick 1 draws three calls more than
    // ticks 0 and 2, 7 against 4.
    partial->tailUnder = {5};
    partial->sparks.clear();
    partial->head = {{11}};
    partial->headUnder = {{}, {12}};
    auto headless = std::make_shared<DartTemplate>(*full);
    headless->headUnder.clear();
    headless->head.clear();
    struct Case {
        const char* name;
        DartTemplatePtr kind;
        std::vector<size_t> callsByTick;
    };
    // After three steps: three trail points aged 3, 2 and 1; the newer half is the last two. Full: two
    // under-tails, the under-head, three tails, the head, three sparks.
    for (const Case& c : {Case{"full", full, {10, 10, 10}}, Case{"no tail", noTail, {2, 2, 2}},
                          Case{"partial", partial, {4, 7, 4}}, Case{"headless", headless, {8, 8, 8}}}) {
        GameScreen::dartTemplates = {c.kind};
        // Far enough away that the dart is still flying after three updates, which the assertion
        // after them depends on.
        target->cx = 300;
        const auto dart = Dart::add(0, 0, false, 0, 0, target, 0);
        for (int32_t t = 0; t < 3; ++t) EffectBase::updateAll();
        ASSERT_TRUE(EffectBase::worldEffects.contains(dart)) << c.name;
        ASSERT_EQ(dart->trail.size(), c.kind->tail.empty() ? 0 : 3) << c.name;
        // The dart is not updated between these paints, so the trail stays the same and the tick
        // is the one thing that changes.
        for (int32_t tick : {0, 1, 2}) {
            MainCanvas::gameTick = tick;
            RecordingSurface surface;
            DrawContext g;
            dart->paint(g);
            EXPECT_EQ(surface.calls.size(), c.callsByTick[static_cast<size_t>(tick)])
                << c.name << " tick " << tick;
        }
        EffectBase::clearLists();
    }
}

TEST_F(DartTest, HomingDartHitsItsFocusOnceAndGivesMyCharacterItsPendingHit) {
    GameScreen::dartTemplates = {dartKind(2, 2048, {1, 1})};
    struct Case {
        bool focusIsMine;
        int32_t hp;
    };
    for (const Case& c : {Case{false, 100}, Case{true, 60}}) {
        auto thrower = std::make_shared<Thrower>();
        thrower->cx = 0, thrower->cy = 0;
        const CharPtr focus = c.focusIsMine ? Char::getOwnCharacter() : std::make_shared<Char>();
        focus->cx = 150, focus->cy = 40, focus->hp = 100;
        // The pending hit is taken from my own character alone when the dart lands: 100 - 40 = 60.
        // Another player's hp stays at 100.
        focus->lastHitDamage = 40;
        thrower->charFocus = focus;
        thrower->homingDart = std::make_shared<HomingDart>(thrower, 0, nullptr, 0, 0);
        // This second pointer keeps the dart alive after the landing update clears
        // thrower->homingDart, so its last position can still be read.
        const auto dart = thrower->homingDart;
        thrower->skillPaint = std::make_shared<SkillPaint>();
        int32_t ticks = 0;
        while (thrower->homingDart && ticks < 200) {
            dart->update();
            ++ticks;
        }
        EXPECT_LT(ticks, 200);
        // The aim point is 10 px short of the focus and half its height up.
        EXPECT_LT(std::abs(dart->dx), 20);
        EXPECT_LT(std::abs(dart->dy), 20);
        EXPECT_NEAR(dart->x, 140, 20);
        EXPECT_EQ(thrower->attacks, 1);
        EXPECT_EQ(focus->hp, c.hp) << c.focusIsMine;
        EXPECT_FALSE(thrower->skillPaint);
        EXPECT_EQ(playsOf("/sound/17", 0.5f), 1u);
        audio.clearCalls();
        // Drops my character with its reduced hp and its pending damage before the next pass.
        Char::clearOwnCharacter();
    }
}

TEST_F(DartTest, HomingDartWithoutAFocusEndsOnItsFirstUpdateWithoutAHit) {
    auto thrower = std::make_shared<Thrower>();
    const auto mine = Char::getOwnCharacter();
    mine->hp = 100, mine->lastHitDamage = 40;
    thrower->homingDart = std::make_shared<HomingDart>(thrower, 0, nullptr, 0, 0);
    EXPECT_EQ(thrower->homingDart->angle, 0);
    thrower->homingDart->update();
    EXPECT_FALSE(thrower->homingDart);
    EXPECT_EQ(mine->hp, 100);

    // A released skill's dart flashes instead of sounding, and ends my charge.
    mine->impactFlash = true, mine->isCharging = true, mine->state = 1;
    mine->homingDart = std::make_shared<HomingDart>(mine, 5, nullptr, 0, 0);
    mine->homingDart->update();
    EXPECT_FALSE(mine->homingDart);
    EXPECT_FALSE(mine->impactFlash);
    EXPECT_FALSE(mine->isCharging);
    // Still one play after two darts: the first, without a focus, made the sound, and this one
    // flashed instead.
    EXPECT_EQ(playsOf("/sound/17", 0.5f), 1u);

    // An unknown kind hits its focus at once.
    thrower->mobFocus = std::make_shared<Mob>();
    thrower->mobFocus->x = 300;
    thrower->homingDart = std::make_shared<HomingDart>(thrower, 9, nullptr, 0, 0);
    thrower->homingDart->update();
    EXPECT_FALSE(thrower->homingDart);
    // The total covers both of this thrower's darts, so the one without a focus sent an attack as
    // well, though it took no hp.
    EXPECT_EQ(thrower->attacks, 2);
}
