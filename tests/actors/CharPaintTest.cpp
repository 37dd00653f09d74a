/*
 * Checks what a character paints by comparing the recorded rectangles, pictures, texts and colours
 * with fixed numbers. Parts and icons are recognised by small image id through drawn and count,
 * while strips, mount pictures and effect sheets are found by texture through callsWith. Animation
 * moves on by setting gameTick, advancing the fake clock or repeating a call, not by waiting.
 * Several tests fill static caches that the fixture leaves alone and empty them at their end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/AttackTarget.h"
#include "actors/BossMonster.h"
#include "actors/CharPaintFixture.h"
#include "actors/ChatPopup.h"
#include "actors/ClanImage.h"
#include "actors/Effect.h"
#include "actors/SkillPaint.h"
#include "actors/EffectManager.h"
#include "actors/EffectTemplate.h"
#include "actors/GiantMob.h"
#include "actors/MobFixture.h"
#include "actors/TwoFormBoss.h"
#include "app/SmallImage.h"
#include "foundation/NamedImageCache.h"
#include "foundation/SpriteSheet.h"
#include "support/CapturingSession.h"

using charpaint::CharPaintTest;
using charpaint::kBodyBase;
using charpaint::kHeadBase;
using charpaint::kLegBase;
using testsupport::RecordingSurface;

namespace {

// One 10 x 12 piece of the sheet picture in one frame.
const std::vector<uint8_t> kSheetData{0x01, 0x00, 0x00, 0x00, 0x0A, 0x0C, 0x00, 0x01,
                                      0x01, 0xFF, 0xFB, 0xFF, 0xF4, 0x00, 0x00, 0x00};

// A strip of four 10 x 10 frames under a name of the named picture cache.
PicturePtr putStrip(const std::string& name) {
    auto picture = Picture::createImage(10, 40);
    NamedImageCache::put(name, picture, 4);
    // The picture is handed back so that a test can look for its texture; the cache keeps its
    // entry until the table is cleared.
    return picture;
}

// An effect of that layer drawn from its own sheet; isStand 0 shows only while its character stands.
std::shared_ptr<Effect> effectOnLayer(int32_t id, int32_t layer, int32_t isStand) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->id = id;
    sheet->loadData(std::vector<int8_t>(kSheetData.begin(), kSheetData.end()));
    sheet->image = Picture::createImage(10, 12);
    // The sheet is registered before the effect with the same id is made, and Effect::findData(id)
    // later leads a test to its picture.
    Effect::addData(sheet);
    auto effect = std::make_shared<Effect>(id, 200, 150, layer, -1, 1);
    effect->isStand = isStand;
    return effect;
}

}  // namespace

TEST_F(CharPaintTest, FacingLeftMirrorsEachPartAndAnchorsItAtItsRightEdge) {
    // Pose 0's head row has dx -13; the head's frame 0 gets dx 3.
    (*GameScreen::partTemplates[charpaint::kHead]->images)[0].dx = 3;
    // Facing right, the head's left edge is 200 - 13 + 3 = 190. Facing left, the same offset goes
    // to the other side, 200 + 13 - 3 = 210, and marks the right edge instead.
    for (const int32_t dir : {1, -1}) {
        SCOPED_TRACE(dir);
        const CharPtr c = standing(200, 150);
        c->dir = dir;
        paint(*c);
        const auto parts = drawn();
        const auto head = std::find_if(parts.begin(), parts.end(), [](const auto& d) { return d.id == kHeadBase; });
        // This has to be an ASSERT, because the iterator is dereferenced below.
        ASSERT_NE(head, parts.end());
        if (dir == 1) {
            EXPECT_EQ(head->left(), 190);
        } else {
            EXPECT_EQ(head->right(), 210);
        }
        for (const auto& d : parts) EXPECT_EQ(d.mirrored(), dir == -1) << d.id;
    }
}

TEST_F(CharPaintTest, PoseTableAndHatOffsetsPlaceTheParts) {
    // Frame k of a part has dx k % 3 and dy k % 5; the hat strip is 10 x 10 per frame.
    putStrip("hat_sau_5");
    putStrip("hat_truoc_5");
    putStrip("hat_sau_ngang_5");
    putStrip("hat_truoc_ngang_5");
    struct Case {
        int32_t pose;
        int32_t headX, headY, legX, legY, bodyX, bodyY;
        bool hat;
        float hatCentreX, hatBottom;
    };
    // The character stands at (200, 150) facing right.
    const Case cases[] = {
        {0, 187, 116, 193, 141, 192, 135, true, 205, 128},
        {3, 191, 119, 188, 143, 189, 138, true, 205, 131},
        {11, 186, 116, 192, 131, 193, 123, true, 204, 131},
        {25, 193, 116, 196, 136, 190, 126, true, 209, 121},
        {32, 184, 118, 197, 140, 192, 125, false, 0, 0},
    };
    // Pose 0 takes the head's frame 0, whose own offsets are 0, so the row's dx of -13 alone gives
    // headX 200 - 13 = 187.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pose);
        const CharPtr c = standing(200, 150);
        c->hatId = 5;
        c->frame = k.pose;
        c->state = 6;
        paint(*c);  // makes the strips
        // The record is emptied first, so only this second painting is judged.
        paint(*c);
        int32_t hats = 0;
        for (const auto& call : surface.callsOf(RecordingSurface::Kind::TextureRegion)) {
            // Part images are registered in ids and skipped; the hat strips are not, so what
            // remains are the hat's back and front pieces.
            if (ids.count(call.texture)) continue;
            ++hats;
            // The centre and the bottom edge fix a 10 x 10 frame: in pose 0, centre 205 and bottom
            // 128 mean x 200 to 210 and y 118 to 128.
            EXPECT_EQ(call.rect.x + call.rect.w / 2, k.hatCentreX);
            EXPECT_EQ(call.rect.y + call.rect.h, k.hatBottom);
        }
        // Pose 32 is drawn without a hat even though hatId is set.
        EXPECT_EQ(hats, k.hat ? 2 : 0);
        for (const auto& d : drawn()) {
            // Both coordinates go into one number, so a failure shows them together: 187 and 116
            // become 187116. This stays readable while top is within 0 to 999.
            const float at = d.left() * 1000 + d.top();
            if (d.id / 100 == kHeadBase / 100) {
                EXPECT_EQ(at, k.headX * 1000 + k.headY);
            } else if (d.id / 100 == kLegBase / 100) {
                EXPECT_EQ(at, k.legX * 1000 + k.legY);
            } else if (d.id / 100 == kBodyBase / 100) {
                EXPECT_EQ(at, k.bodyX * 1000 + k.bodyY);
            }
        }
    }
    // The cache is static, so strips left in it could be found by a later test.
    NamedImageCache::table.clear();
}

TEST_F(CharPaintTest, HiddenOrArrivingCharacterShowsOnlyItsBackLayers) {
    icon(7676, 20, 40);
    icon(7599, 20, 40);
    const PicturePtr setBack = putStrip("set_eff_3_0"), setFront = putStrip("set_eff_3_1");
    Char::mountPictures[2] = Picture::createImage(50, 40);  // kind 1: back, front
    Char::mountPictures[3] = Picture::createImage(50, 40);
    // Layer 0 lies behind the character and layer 1 in front of it. Effect 903 differs from 901
    // only in isStand, so it alone should vanish when the character is not standing.
    const auto back = effectOnLayer(901, 0, 1), backStanding = effectOnLayer(903, 0, 0);
    const auto front = effectOnLayer(902, 1, 1);
    icon(4500, 32, 96);
    // The arriving character keeps state 1 from standing, while the hidden one gets state 15. That
    // is why the layers bound to standing, image 7676 and effect 903, are expected in the arriving
    // case only.
    for (const bool arriving : {false, true}) {
        SCOPED_TRACE(arriving);
        const CharPtr c = standing(200, 150);
        c->follower = std::make_shared<ChatPopup>(4500);
        c->mountKind = 1, c->mountShown = true, c->mountX = 200;
        for (const auto& e : {back, backStanding, front}) c->effects.add(e);
        if (arriving)
            c->teleportIn = std::array<int16_t, 3>{3, 0, 0};
        else
            c->state = 15;
        c->powerLevel = 19;
        c->setEffectId = 3;
        c->ghostFrames = 8;
        c->isBinding = true;
        // The target is 60 to the right and 30 higher, which makes the bind line slanted; the
        // count of lines below relies on how slanted lines are drawn.
        c->bindTargetChar = standing(260, 120);
        MainCanvas::gameTick = 2;
        paint(*c);  // makes the set-effect strips
        paint(*c);
        // The afterimage (pose 25), the bind line, the back layers; nothing in front, no body, no name.
        EXPECT_EQ(count(kBodyBase + 16), 1);
        // Body frame 16 belongs to the afterimage's pose and frame 1 to the standing pose, so the
        // two counts tell the ghost from the real body.
        EXPECT_EQ(count(kBodyBase + 1), 0);
        // Only red, green and blue are compared: alpha is replaced by 1, and each matching call
        // adds 1 to the count.
        size_t lines = 0;  // slanted lines are drawn as a texture of their colour
        for (const auto& call : surface.calls)
            lines += DrawContext::toRgb(platform::Color{call.color.r, call.color.g, call.color.b, 1}) == 0xF6F900;
        EXPECT_EQ(lines, 1u);
        EXPECT_EQ(count(7676), arriving ? 1 : 0);  // the auras show only while standing
        EXPECT_EQ(count(7599), 0);
        EXPECT_EQ(callsWith(setBack).size(), 1u);
        EXPECT_EQ(callsWith(setFront).size(), 0u);
        EXPECT_EQ(count(4500), 1);  // the follower
        EXPECT_EQ(callsWith(Char::mountPictures[2]).size(), 1u);
        EXPECT_EQ(callsWith(Char::mountPictures[3]).size(), 0u);
        EXPECT_EQ(callsWith(Effect::findData(901)->image).size(), 1u);
        EXPECT_EQ(callsWith(Effect::findData(903)->image).size(), arriving ? 1u : 0u);
        EXPECT_EQ(callsWith(Effect::findData(902)->image).size(), 0u);
    }
    NamedImageCache::table.clear();
    Effect::dataCache.clear();
}

TEST_F(CharPaintTest, CharacterIsPaintedDownToThirtyBelowTheCameraBottom) {
    // The camera covers y 100 to 400, so 100 + 300 + 30 = 430 is still painted and 431 is not.
    // There is no such margin at the top: 100 is painted, 99 is not.
    GameScreen::cmy = 100;
    for (const auto& [y, shown] : {std::pair{430, true}, std::pair{431, false}, std::pair{100, true},
                                   std::pair{99, false}}) {
        SCOPED_TRACE(y);
        const CharPtr c = standing(200, y);
        c->state = 6;
        paint(*c);
        EXPECT_EQ(count(kBodyBase + 1) == 1, shown);
    }
    const CharPtr other = standing(200, 200);
    // The flag leaves out other characters only; my own is still painted at the same point.
    GameScreen::hideOtherChars = true;
    paint(*other);
    EXPECT_TRUE(drawn().empty());
    paint(*standing(200, 200, true));
    EXPECT_FALSE(drawn().empty());
}

TEST_F(CharPaintTest, AnimatedHeadAlternatesEveryFourCountsAndStandingCharactersBlink) {
    addPart(542, 0, 3000);
    // The character's head stays 542; this second part has to exist because the animation takes
    // its alternate picture from it.
    addPart(543, 0, 3100);
    const CharPtr c = standing(200, 150);
    c->head = 542;
    c->state = 6;
    for (int32_t tick = 0; tick < 16; ++tick) {
        c->headAnimTick = tick;
        paint(*c);
        // Ticks 0 to 3 show 3000, 4 to 7 show 3100, and so on. Tick 9 gives 9 / 4 = 2, which is
        // even, so 3000 again.
        EXPECT_EQ(count(tick / 4 % 2 == 0 ? 3000 : 3100), 1) << tick;
    }

    Char::blinkPictures[0] = Picture::createImage(6, 4);
    const auto blinks = [&](const CharPtr& ch) {
        std::vector<int32_t> ticks;
        // Ninety ticks hold three blink periods of 30, so the result shows both the tick within a
        // period and that it repeats: 23, 53 and 83 all leave 23 when divided by 30.
        for (int32_t tick = 0; tick < 90; ++tick) {
            MainCanvas::gameTick = tick;
            paint(*ch);
            if (!callsWith(Char::blinkPictures[0]).empty()) ticks.push_back(tick);
        }
        return ticks;
    };
    const CharPtr plain = standing(200, 150);
    EXPECT_EQ(blinks(plain), (std::vector<int32_t>{23, 53, 83}));
    const CharPtr withBag = standing(200, 150);
    withBag->bag = 3;
    // The set is entered without giving it image ids: wearing a back item is enough to stop the
    // blinking, even with no picture of it to show.
    ClanImage::bagImageSets["3"] = std::make_shared<ClanImage>();
    EXPECT_TRUE(blinks(withBag).empty());
}

TEST_F(CharPaintTest, PowerAndServerAurasByLevelAndOwner) {
    // No case expects 7677, but it is registered too, so drawing it would turn up as an extra
    // entry in the list.
    icon(7598, 20, 40), icon(7599, 20, 40), icon(7676, 20, 40), icon(7677, 20, 40);
    for (auto& p : MainCanvas::blueImages) p = Picture::createImage(30, 30);
    const PicturePtr serverBack = putStrip("aura_5_0"), serverFront = putStrip("aura_5_1");
    struct Case {
        const char* name;
        // The neighbouring levels 14 and 15 mark a boundary: 14 has the blue pictures and 15 has
        // no aura at all. Level 16 shows icons 7598 and 7599, level 19 shows 7676 and 7599.
        int32_t level;
        bool mine, paintAura;
        int16_t auraId;
        std::vector<int32_t> icons;  // aura small images, in paint order
        bool blue, server;
    };
    const Case cases[] = {
        {"level 15", 15, false, true, -1, {}, false, false},
        {"level 14", 14, false, true, -1, {}, true, false},
        {"level 19", 19, false, true, -1, {7676, 7599}, false, false},
        {"level 16", 16, false, true, -1, {7598, 7599}, false, false},
        {"mine, server aura painted", 19, true, true, 5, {}, false, true},
        {"mine, server aura off", 19, true, false, 5, {7676, 7599}, false, false},
        {"other, server aura off", 19, false, false, 5, {}, false, true},
    };
    // A server aura replaces the one for the level, so at level 19 with auraId 5 no icons are
    // expected. Turning isPaintAura off matters for my own character only, which falls back to
    // 7676 and 7599; another character keeps its server aura.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const CharPtr c = standing(200, 150, k.mine);
        c->powerLevel = k.level;
        c->auraId = k.auraId;
        Char::isPaintAura = k.paintAura;
        paint(*c);
        // The part images start at 1000, 1100 and 1200, far below the limit of 7000, so only aura
        // images are collected, in paint order.
        std::vector<int32_t> auras;
        for (const int32_t id : drawnIds())
            if (id >= 7000) auras.push_back(id);
        EXPECT_EQ(auras, k.icons);
        EXPECT_EQ(callsWith(MainCanvas::blueImages[0]).size(), k.blue ? 1u : 0u);
        EXPECT_EQ(callsWith(serverBack).size() + callsWith(serverFront).size(), k.server ? 2u : 0u);
        // Drops my character, so the next case with mine does not start from what this one left in
        // it.
        Char::clearOwnCharacter();
    }
    NamedImageCache::table.clear();
}

TEST_F(CharPaintTest, AurasHideAfterAWalkAndDustComesBeforeTheyReturn) {
    const PicturePtr serverFront = putStrip("aura_5_1");
    putStrip("aura_5_0");
    for (auto& p : MainCanvas::blueImages) p = Picture::createImage(30, 30);
    const auto landingDusts = [] {
        int32_t n = 0;
        // Slots in the list can be empty, hence the check before the id is read.
        for (const auto& e : EffectManager::effects)
            if (e && e->id == 19) ++n;
        return n;
    };
    for (const bool server : {false, true}) {
        SCOPED_TRACE(server);
        EffectManager::effects.clear();
        const CharPtr c = standing(200, 150);
        c->powerLevel = server ? 16 : 14;
        c->auraId = server ? 5 : -1;
        c->state = 2;
        // The clock stands still between this painting and the first one in the loop, so ms is the
        // time since the last walking frame.
        paint(*c);  // the last walking frame
        c->state = 1;
        std::vector<int64_t> dustAt;
        int64_t back = -1;
        for (int64_t ms = 0; ms <= 1700; ms += 100) {
            // Comparing the count before and after a single painting shows which painting made the
            // dust.
            const int32_t before = landingDusts();
            paint(*c);
            if (landingDusts() > before) dustAt.push_back(ms);
            // One sum serves both runs: the server aura is a single strip, while the blue aura may
            // show any picture of its array.
            size_t shown = callsWith(serverFront).size();
            for (const auto& p : MainCanvas::blueImages) shown += callsWith(p).size();
            if (back < 0 && shown > 0) back = ms;
            clock.advance(100);
        }
        // With steps of 100 ms, 1600 means that the aura was still hidden at 1500. The server aura
        // has dust at 600 and 1100, before it returns; the blue one has it once, in the very
        // painting that brings the aura back.
        EXPECT_EQ(back, 1600);
        EXPECT_EQ(dustAt, server ? (std::vector<int64_t>{600, 1100}) : (std::vector<int64_t>{1600}));
    }
    NamedImageCache::table.clear();
}

TEST_F(CharPaintTest, GaugeRowFollowsThePercentOfHp) {
    Mob::hpBarPicture = Picture::createImage(9, 60);
    struct Case {
        int32_t hp, maxHp;
        // Top of the gauge row, counted from the top of the 60 high picture. A row is 6 high, so a
        // recorded uv.y of 0.4 gives 60 * (1 - 0.4) - 6 = 30.
        long rowY;
    };
    // Few hp give the bottom row 54 and full hp the top row 0. A maxHp of 0 must also end in row
    // 54 instead of dividing by zero. With 30,000,000 hp a product with 100 would be
    // 3,000,000,000, more than 32 signed bits hold, yet half must still give row 30.
    for (const Case& k : {Case{5, 100, 54}, Case{100, 100, 0}, Case{50, 0, 54}, Case{30'000'000, 60'000'000, 30},
                          Case{65, 100, 24}}) {
        SCOPED_TRACE(k.hp);
        const CharPtr c = standing(200, 150);
        c->hp = k.hp, c->maxHp = k.maxHp;
        surface.clear();
        c->paintHpBar(g, 100, 100);
        const auto calls = callsWith(Mob::hpBarPicture);
        ASSERT_EQ(calls.size(), 1u);
        // Texture regions are recorded bottom-up in parts of the picture's height.
        EXPECT_EQ(std::lround(60 * (1 - calls[0].uv.y) - 6), k.rowY);
    }
}

TEST_F(CharPaintTest, NamesShadowsAndHitMarks) {
    // A "$" name loses its mark for good and shows in the light-blue font.
    const CharPtr dollar = standing(200, 150);
    dollar->name = "$Kami";
    paint(*dollar);
    // Painting itself changes the name; isDollarName keeps the fact, so the mark is not needed
    // again for later paintings.
    EXPECT_EQ(dollar->name, "Kami");
    EXPECT_TRUE(dollar->isDollarName);
    const auto texts = surface.callsOf(RecordingSurface::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Kami");
    const auto& blue = BitmapFont::tahoma_7_blue1->color;
    EXPECT_EQ(std::tie(texts[0].color.r, texts[0].color.g, texts[0].color.b), std::tie(blue.r, blue.g, blue.b));

    // Map 113 drops the names from y 360 down.
    TileMap::mapId = 113;
    // At the fixture's height of 300 painting ends at y 330, and neither 359 nor 360 would show.
    // With 600 both are in view, and only the map's rule tells them apart.
    GameScreen::screenHeight = 600;
    for (const auto& [y, named] : {std::pair{359, true}, std::pair{360, false}}) {
        const CharPtr c = standing(200, y);
        c->name = "Goku";
        paint(*c);
        EXPECT_EQ(surface.callsOf(RecordingSurface::Kind::Text).size(), named ? 1u : 0u) << y;
    }

    // No shadow for head 377 or leg 471; maps 114 to 120, 127 and 128 draw it unclipped.
    TileMap::shadowPicture = Picture::createImage(20, 6);
    // Off any ground the shadow keeps to the 100 x 100 box from its cell (x 192); unclipped it starts at 190.
    struct ShadowCase {
        int32_t map, head, leg;
        size_t shadows;
        // The 20 wide shadow centred on x 200 begins at 190; where the clip applies, its first 2
        // pixels are cut off and it begins at 192.
        float left;
    };
    for (const ShadowCase& k : {ShadowCase{1, charpaint::kHead, charpaint::kLeg, 1, 192},
                                ShadowCase{1, 377, charpaint::kLeg, 0, 0}, ShadowCase{1, charpaint::kHead, 471, 0, 0},
                                ShadowCase{114, charpaint::kHead, charpaint::kLeg, 1, 190},
                                ShadowCase{128, charpaint::kHead, charpaint::kLeg, 1, 190}}) {
        SCOPED_TRACE(k.map * 1000 + k.head);
        TileMap::mapId = k.map;
        const CharPtr c = standing(200, 150);
        c->head = k.head, c->leg = k.leg;
        c->groundX = 200, c->groundY = 150;
        surface.clear();
        // Each case gets its own context, so a clip set for one shadow cannot carry over to the
        // next.
        DrawContext fresh;
        c->paintShadow(fresh);
        const auto shadows = callsWith(TileMap::shadowPicture);
        ASSERT_EQ(shadows.size(), k.shadows);
        if (k.shadows == 1) {
            EXPECT_EQ(shadows[0].rect.x, k.left);
        }
    }

    // Hit marks stand higher over the boss kinds.
    TileMap::mapId = 1;
    auto mark = std::make_shared<EffectTemplate>();
    mark->frames.push_back(EffectFrame{4321, 0, 0});
    icon(4321, 10, 10);
    const std::shared_ptr<Mob> mobs[] = {std::make_shared<TwoFormBoss>(0, 100, 200, 70, 10, 10, 0),
                                         std::make_shared<BossMonster>(1, 100, 200, 72, 10, 10, 0),
                                         std::make_shared<GiantMob>(2, 100, 200, 71, 10, 10, 0),
                                         std::make_shared<Mob>()};
    // Bottom edges of the marks for mobs at y 200: 60, 50 and 40 above that point for the three
    // boss kinds, and exactly on it for a plain mob.
    const float bottoms[] = {140, 150, 160, 200};
    for (size_t k = 0; k < 4; ++k) {
        // The plain mob was built without a position, so all four are put on the same point here.
        mobs[k]->x = 100, mobs[k]->y = 200;
        const CharPtr c = standing(200, 150);
        auto target = std::make_shared<AttackTarget>();
        target->mob = mobs[k];
        target->template_ = mark;
        // The list can hold empty entries, and painting has to get past the second one.
        c->attackTargets = {target, nullptr};
        paint(*c);
        const auto marks = callsWith(SmallImageStore::imageAt(4321)->image);
        ASSERT_EQ(marks.size(), 1u) << k;
        EXPECT_EQ(marks[0].rect.y + marks[0].rect.h, bottoms[k]) << k;
    }
}

TEST_F(CharPaintTest, PaintKeepsGameStateAndAsksForABackItemOnce) {
    testsupport::CapturingSession session;
    const CharPtr c = standing(200, 150);
    c->bag = 44;
    c->state = 2;
    c->frame = 3;
    c->hp = 70;
    c->name = "Vegeta";
    c->powerLevel = 19;
    for (int32_t k = 0; k < 5; ++k) {
        MainCanvas::gameTick = k;
        paint(*c);
    }
    // Packed values check two fields at once: 200 * 1000 + 150 = 200150, and below 2 * 100 + 3 =
    // 203.
    EXPECT_EQ(c->cx * 1000 + c->cy, 200150);
    EXPECT_EQ(c->state * 100 + c->frame, 203);
    EXPECT_EQ(c->hp, 70);
    EXPECT_EQ(session.withCommand(-63).size(), 1u);
    // The entry is there after the request even though no reply was handled, so its presence does
    // not mean that the pictures are known.
    ASSERT_TRUE(ClanImage::bagImageSets.count("44"));

    // Once the pictures are known the back item shows behind the body.
    ClanImage::bagImageSets["44"]->idImage = {6001, 6002};
    icon(6001), icon(6002);
    paint(*c);
    const auto order = drawnIds();
    ASSERT_FALSE(order.empty());
    // Which of the two pictures shows is left open. Being first in the order means that it was
    // drawn before the body and so lies behind it.
    EXPECT_TRUE(order[0] == 6001 || order[0] == 6002);
}

TEST_F(CharPaintTest, SpriteMountLoadsTemplateFiftyOrAsksTheServer) {
    testsupport::CapturingSession session;
    // Template 50 needs a table of 51 entries.
    Mob::templates.assign(51, nullptr);
    Mob::templates[50] = std::make_shared<MobTemplate>();
    const CharPtr c = standing(200, 150);
    c->isSpriteMount = true;
    c->mountShown = true;
    c->mountX = 200;
    // The first call finds no packaged sheet, sends the request and sets spriteSheet. The next two
    // find it set, so they do not ask again, and nothing is drawn while it has no picture.
    for (int32_t k = 0; k < 3; ++k) {
        surface.clear();
        c->paintMountFront(g);
        EXPECT_TRUE(surface.calls.empty());
    }
    EXPECT_EQ(session.withCommand(11).size(), 1u);
    ASSERT_TRUE(Mob::templates[50]->spriteSheet);
    EXPECT_EQ(*Mob::loadedTemplateIds.last(), "50");

    // A packaged sheet is read instead, and no request goes out.
    session.clear();
    // Without a sheet the next call has to load again, and this time the packaged data is there to
    // be found.
    Mob::templates[50]->spriteSheet.reset();
    mobtest::writePackaged("Mob/50/data", kSheetData);
    surface.clear();
    c->paintMountFront(g);
    EXPECT_TRUE(session.withCommand(11).empty());
    ASSERT_TRUE(Mob::templates[50]->spriteSheet);
    EXPECT_EQ(Mob::templates[50]->spriteSheet->frames.size(), 1u);
    Mob::templates.clear();
    Mob::loadedTemplateIds.clear();
}

TEST_F(CharPaintTest, SkillAnimationFramePaintsTheBackItemAndSkipsPosesOutsideTheTable) {
    struct Case {
        int32_t pose;
        bool bodyDrawn;
    };
    for (const Case& k : std::vector<Case>{{0, true}, {40, false}, {-3, false}}) {
        SCOPED_TRACE(k.pose);
        const CharPtr c = standing(200, 150);
        c->bag = 44;
        auto set = std::make_shared<ClanImage>();
        set->idImage = {6001};
        ClanImage::bagImageSets["44"] = set;
        icon(6001);
        auto animation = std::make_shared<SkillPaint>();
        animation->frames.resize(2);
        // The first value of an animation frame is the pose to paint; 40 and -3 have no row in the
        // pose table.
        for (auto& f : animation->frames) f.values[0] = k.pose;
        c->skillPaint = c->skillPaintData = animation;
        for (int32_t step = 1; step <= 2; ++step) {
            surface.clear();
            EXPECT_NO_THROW(c->useSkillAnimation(g));
            // The animation moves on by one frame with each call, even when the pose cannot be
            // drawn; otherwise it would hang on such a frame.
            EXPECT_EQ(c->skillFrame, step);
        }
        // The record was cleared before each step, so this holds the images of the second step
        // only.
        const auto all = drawnIds();
        const bool partDrawn = std::any_of(all.begin(), all.end(), [](int32_t id) { return id >= kHeadBase && id < kLegBase + 100; });
        EXPECT_EQ(partDrawn, k.bodyDrawn);
        if (!k.bodyDrawn) continue;
        ASSERT_EQ(count(6001), 1);
        // Its centre sits at (x + 1, y - 17) while the animation runs.
        const auto bag = drawn().front();
        EXPECT_EQ(bag.id, 6001);
        // The icon is 8 x 8, so its centre is 4 from its edges: 200 + 1 = 201 across and 150 - 17
        // = 133 down.
        EXPECT_FLOAT_EQ(bag.left() + 4, 201);
        EXPECT_FLOAT_EQ(bag.top() + 4, 133);
    }
}
