/*
 * Paints parts of the HUD onto a recording surface and checks what was drawn, where and how large,
 * without a real display. A test calls enterMap, arranges the character and the static GameScreen
 * fields, creates a RecordingSurface and then runs a paint function; the helpers pick out the
 * recorded calls by picture or text. Generated pictures of known size replace the loaded ones, so
 * widths and corners can be worked out by hand. Tests that enter a map more than once reset the
 * client state in between, because the layout is kept in static fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "actors/BeanTreeNpc.h"
#include "actors/MobTemplate.h"
#include "actors/PartTemplate.h"
#include "actors/TouchPad.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/RecordStore.h"
#include "foundation/ScreenMetrics.h"
#include "foundation/TextTable.h"
#include "play/PlayScreenFixture.h"
#include "support/FakeClock.h"
#include "support/RecordingSurface.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

using testsupport::RecordingSurface;
using Call = RecordingSurface::Call;
using Kind = RecordingSurface::Kind;

namespace {

// Makes a filled grey picture with a texture of its own, so that drawsOf can recognise it by
// pointer. The pixels are written first and then applied to the texture.
PicturePtr solid(int32_t w, int32_t h) {
    auto picture = Picture::createImage(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) picture->texture->setPixel(x, y, 0xFF808080u);
    picture->texture->apply();
    return picture;
}

// Matches calls by texture pointer and keeps the paint order, so back() is the last draw. Whole
// and partial draws both count, so a check need not know which one the painter used. A null
// picture gives an empty list.
std::vector<Call> drawsOf(const RecordingSurface& surface, const PicturePtr& picture) {
    std::vector<Call> found;
    for (const Call& call : surface.calls)
        if ((call.kind == Kind::Texture || call.kind == Kind::TextureRegion) && picture &&
            call.texture == picture->texture.get())
            found.push_back(call);
    return found;
}

// The texts in paint order; the layers of one text (shadow, outline, face) count once.
std::vector<std::string> texts(const RecordingSurface& surface) {
    std::vector<std::string> found;
    // Only neighbours are merged: A, A, B, A gives A, B, A, while two separate labels with the
    // same text painted in a row come out as one.
    for (const Call& call : surface.callsOf(Kind::Text))
        if (found.empty() || found.back() != call.text) found.push_back(call.text);
    return found;
}

bool hasText(const RecordingSurface& surface, const std::string& text) {
    const auto all = texts(surface);
    return std::find(all.begin(), all.end(), text) != all.end();
}

// The client on a 480 x 320 canvas after its set-up and a map entry, with the HUD pictures generated.
class GameScreenHudTest : public playtest::PlayScreenFixture {
  protected:
    // Brings the client to the state that the tests start from. The order matters: the pad setting
    // is stored before the map is loaded, the HUD pictures are loaded before generated ones
    // replace them, and the shown values are set after the real ones so that the bars start
    // without lag.
    void enterMap(bool padOn) {
        if (padOn) RecordStore::saveInt("analog", 1);
        loadMap(30, 20, 480, 320);
        MainCanvas::isTouch = true;
        GameMath::initTables();
        BitmapFont::init();
        GameScreen::loadHudPictures();
        GameScreen::loadCamera(false, -1, -1);
        using GS = GameScreen;
        // The sizes enter the expected numbers: an hp bar of 66 at half hp is drawn 33 wide, and a
        // 40 x 40 button fills its box exactly.
        for (auto [slot, w, h] : std::initializer_list<std::tuple<PicturePtr*, int32_t, int32_t>>{
                 {&GS::statusPanelPicture, 160, 40}, {&GS::hpBarPicture, 66, 10},  {&GS::hpLostPicture, 66, 10},
                 {&GS::mpBarPicture, 59, 6},         {&GS::mpLostPicture, 59, 6},  {&GS::skillSlotPicture, 26, 26},
                 {&GS::skillSlotSelectedPicture, 26, 26}, {&GS::beanPicture, 40, 40},
                 {&GS::bean2Picture, 40, 40},        {&GS::fireButtonPicture, 40, 40},
                 {&GS::focusPicture, 40, 40},        {&GS::roundButtonPicture, 30, 30},
                 {&GS::roundButtonFocusPicture, 30, 30}, {&GS::compactFramePicture, 80, 40},
                 {&GS::hpStripPicture, 60, 8},       {&GS::analogBasePicture, 60, 60}})
            *slot = solid(w, h);
        me = Char::getOwnCharacter();
        me->name = "Me";
        me->hp = me->maxHp = 1000;
        me->mp = me->maxMp = 500;
        screen = GameScreen::getInstance();
        screen->shownHp = me->hp;
        screen->shownMp = me->mp;
        GameScreen::hudEnabled = true;
    }

    CharPtr me;
    std::shared_ptr<GameScreen> screen;
};

}  // namespace

TEST_F(GameScreenHudTest, LayoutFollowsThePadMode) {
    enterMap(false);
    EXPECT_EQ(GameScreen::skillSlotSize, 40);
    EXPECT_EQ(GameScreen::skillBarX, 17);
    ASSERT_EQ(GameScreen::skillX.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        // Two rows of five, counted from skillBarX: slots 0 to 4 lie at y 280, slots 5 to 9 above
        // them at 248. Slot 7 gets x 40 * (7 % 5) = 80.
        EXPECT_EQ(GameScreen::skillX[i], 40 * static_cast<int32_t>(i % 5)) << i;
        EXPECT_EQ(GameScreen::skillY[i], i < 5 ? 280 : 248) << i;
    }
    EXPECT_EQ(GameScreen::beanX, 435);
    EXPECT_EQ(GameScreen::beanY, 275);
    EXPECT_EQ(GameScreen::chatX, 440);
    EXPECT_EQ(GameScreen::chatY, 2);

    // The first layout lives in static fields, so it is cleared before the second entry with the
    // pad on.
    testsupport::HeadlessHost::resetClientState();
    enterMap(true);
    ASSERT_TRUE(GameScreen::padMode);
    ASSERT_TRUE(GameScreen::touchPad->isLarge);
    EXPECT_EQ(GameScreen::fireX, 435);
    EXPECT_EQ(GameScreen::fireY, 275);
    EXPECT_EQ(GameScreen::focusX, 435);
    // The focus button sits 45 above the fire button, and the bean button 45 to the left of the
    // fire button, at 390.
    EXPECT_EQ(GameScreen::focusY, 230);
    EXPECT_EQ(GameScreen::beanX, 390);
    EXPECT_EQ(GameScreen::beanY, 275);
    EXPECT_EQ(GameScreen::skillSlotSize, 35);
    // With the pad shown, the bar begins 20 to the right of the pad's region instead of at 17, and
    // its slots shrink from 40 to 35.
    EXPECT_EQ(GameScreen::skillBarX, GameScreen::touchPad->regionRight + 20);
    EXPECT_EQ(GameScreen::skillX[1] - GameScreen::skillX[0], 35);
}

TEST_F(GameScreenHudTest, FireFocusAndPadShowOnlyInPadMode) {
    for (const bool padOn : {false, true}) {
        SCOPED_TRACE(padOn);
        testsupport::HeadlessHost::resetClientState();
        enterMap(padOn);
        // Not passed to the paint function: an existing RecordingSurface catches the calls, so it
        // has to be created before painting. Made after enterMap, it holds no calls from the
        // set-up.
        RecordingSurface surface;
        DrawContext g;
        GameScreen::paintBottomHud(g);
        const auto fire = drawsOf(surface, GameScreen::fireButtonPicture);
        const auto focus = drawsOf(surface, GameScreen::focusPicture);
        EXPECT_EQ(drawsOf(surface, GameScreen::analogBasePicture).size(), padOn ? 1u : 0u);
        if (!padOn) {
            EXPECT_TRUE(fire.empty());
            EXPECT_TRUE(focus.empty());
            // The round bean picture at its corner.
            const auto bean = drawsOf(surface, GameScreen::beanPicture);
            ASSERT_EQ(bean.size(), 1u);
            EXPECT_EQ(bean[0].rect.x, 435);
            EXPECT_EQ(bean[0].rect.y, 275);
            continue;
        }
        // Both centred in their 40 x 40 boxes.
        ASSERT_EQ(fire.size(), 1u);
        EXPECT_EQ(fire[0].rect.x, 435);
        EXPECT_EQ(fire[0].rect.y, 275);
        ASSERT_EQ(focus.size(), 1u);
        EXPECT_EQ(focus[0].rect.y, 230);
    }
}

TEST_F(GameScreenHudTest, CooldownShowsTheWholeSecondsLeft) {
    testsupport::FakeClock clock;
    struct Case {
        int32_t msLeft;
        const char* shown;
    };
    for (const Case& c : {Case{1500, "1"}, Case{999, "0"}, Case{0, nullptr}}) {
        SCOPED_TRACE(c.msLeft);
        testsupport::HeadlessHost::resetClientState();
        enterMap(false);
        auto skill = std::make_shared<Skill>();
        skill->cooldownMs = 5000;
        // Places the last use so that msLeft of the 5000 remain: for 1500 it lies 3500 ms back.
        // The seconds are cut, not rounded, so 1500 shows 1 and 999 shows 0, while at 0 no number
        // is painted.
        skill->lastUsedAt = clock.now() - 5000 + c.msLeft;
        GameScreen::keySkills[7] = skill;
        RecordingSurface surface;
        DrawContext g;
        GameScreen::paintBottomHud(g);
        // Slot 7 lies in the upper row at x 17 + 80, y 248: its number at y 256, its key label above.
        const int32_t slotTop = 248;
        std::vector<std::string> inSlot;
        // Keeps the texts whose y is at least 248 and below 268. The key label above the slot
        // falls outside. x is not looked at, so the row's other slots must stay free of numbers.
        for (const Call& call : surface.callsOf(Kind::Text))
            if (call.rect.y >= slotTop && call.rect.y < slotTop + 20) inSlot.push_back(call.text);
        if (c.shown)
            EXPECT_EQ(inSlot, std::vector<std::string>{c.shown});
        else
            EXPECT_TRUE(inSlot.empty());
    }
}

TEST_F(GameScreenHudTest, CaptchaReplacesTheBottomBarWithTheLetterRow) {
    enterMap(false);
    // A skill in a slot gives the normal bar something to paint, so that its absence below is due
    // to the captcha.
    GameScreen::keySkills[0] = std::make_shared<Skill>();
    GameScreen::captchaMob = std::make_shared<Mob>();
    GameScreen::captchaLetters = "ABCD";
    // The marks run parallel to the letters: the 1 makes the second button use the focus picture,
    // and the three at -1 keep the plain one.
    GameScreen::captchaLetterMarks = {-1, 1, -1, -1};
    RecordingSurface surface;
    DrawContext g;
    GameScreen::paintBottomHud(g);
    EXPECT_TRUE(drawsOf(surface, GameScreen::skillSlotPicture).empty());
    EXPECT_TRUE(drawsOf(surface, GameScreen::beanPicture).empty());
    // The only fills are the companion's 50-wide bubble, which carries the server's text.
    for (const Call& fill : surface.callsOf(Kind::Fill)) EXPECT_LE(fill.rect.w, 50.0f);
    EXPECT_EQ(drawsOf(surface, GameScreen::roundButtonPicture).size(), 3u);
    const auto touched = drawsOf(surface, GameScreen::roundButtonFocusPicture);
    ASSERT_EQ(touched.size(), 1u);
    // Four letters of 40 centred on 480: the second's centre at 220, its 30-wide button from 205.
    EXPECT_EQ(touched[0].rect.x, 205);
    EXPECT_EQ(texts(surface), (std::vector<std::string>{GameScreen::captchaText, "A", "B", "C", "D"}));
}

TEST_F(GameScreenHudTest, AnOpenTalkHidesTheBottomHudLetterRowAndChatButton) {
    enterMap(false);
    GameScreen::keySkills[0] = std::make_shared<Skill>();
    RecordingSurface surface;
    DrawContext g;
    GameScreen::paintBottomHud(g);
    // Makes sure that the bean is painted without a talk; otherwise the empty results below would
    // say nothing.
    ASSERT_FALSE(drawsOf(surface, GameScreen::beanPicture).empty());

    NpcTextBubble::talk = std::make_shared<NpcTextBubble>();
    surface.clear();
    GameScreen::paintBottomHud(g);
    GameScreen::paintChatButton(g);
    EXPECT_TRUE(surface.callsOf(Kind::Texture).empty());
    EXPECT_TRUE(surface.callsOf(Kind::TextureRegion).empty());
    GameScreen::captchaMob = std::make_shared<Mob>();
    GameScreen::captchaLetters = "AB";
    GameScreen::paintBottomHud(g);
    EXPECT_TRUE(drawsOf(surface, GameScreen::roundButtonPicture).empty());
    NpcTextBubble::talk.reset();
}

TEST_F(GameScreenHudTest, StatusBarsLagBehindAndEmptyMaximumsShowNoBar) {
    enterMap(false);
    me->hp = 500;
    // The shown value stays behind the real one: the lag layer is 66 * 800 / 1000 = 52 wide after
    // integer division and the bar 33, so the 19 between them mark the hp just lost.
    screen->shownHp = 800;
    me->mp = 0;
    me->maxMp = 0;
    screen->shownMp = 0;
    RecordingSurface surface;
    DrawContext g;
    GameScreen::paintCharPanel(g, 1, me);
    const auto lost = drawsOf(surface, GameScreen::hpLostPicture);
    const auto bar = drawsOf(surface, GameScreen::hpBarPicture);
    ASSERT_EQ(lost.size(), 1u);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(lost[0].rect.w, 66 * 800 / 1000);
    EXPECT_EQ(bar[0].rect.w, 66 * 500 / 1000);
    // A maximum MP of 0 leaves both MP bars empty (only the blinking mark may show).
    for (const auto& call : drawsOf(surface, GameScreen::mpLostPicture)) EXPECT_LE(call.rect.w, 2);
    EXPECT_TRUE(drawsOf(surface, GameScreen::mpBarPicture).empty());

    // As the shown HP follows the real one, the lag layer shrinks to the bar.
    screen->shownHp = 500;
    surface.clear();
    GameScreen::paintCharPanel(g, 1, me);
    EXPECT_EQ(drawsOf(surface, GameScreen::hpLostPicture).at(0).rect.w, 33);
}

TEST_F(GameScreenHudTest, OpponentAndCompactPanelsTakeAMaximumOfZero) {
    enterMap(false);
    auto other = std::make_shared<Char>();
    other->name = "Rival";
    // The rival has 0 of 0, while mine becomes 1000 of 0 in the next line, so both an empty and a
    // filled value meet a maximum of zero, where a plain integer division would fail.
    other->hp = other->maxHp = other->mp = other->maxMp = 0;
    me->maxHp = me->maxMp = 0;
    RecordingSurface surface;
    DrawContext g;
    for (const CharPtr& c : {other, me}) {
        GameScreen::paintOpponentPanel(g, c);
        GameScreen::paintCompactPanel(g, 1, 1, c);
    }
    EXPECT_TRUE(drawsOf(surface, GameScreen::hpBarPicture).empty());
    EXPECT_TRUE(drawsOf(surface, GameScreen::mpBarPicture).empty());
    // The compact strips keep their 1-pixel minimum.
    const auto strips = drawsOf(surface, GameScreen::hpStripPicture);
    ASSERT_EQ(strips.size(), 4u);
    for (const auto& strip : strips) EXPECT_EQ(strip.rect.w, 1);
    EXPECT_TRUE(hasText(surface, "Rival"));
}

TEST_F(GameScreenHudTest, TargetLineNamesWhatIsInFocus) {
    struct Case {
        const char* what;
        std::vector<std::string> shown;
    };
    // Each list is the complete text of the top HUD, so leftover labels fail too. Numbers are
    // grouped by dots, as in 12345 to 12.345, the bean tree shows its beans over the maximum, and
    // without a focus my own name and power appear.
    for (const Case& c : {Case{"exit", {"Enter"}}, Case{"mob", {"Wolf", "12.345"}}, Case{"tree", {"Bean tree", "3/5"}},
                          Case{"char", {"Rival", "2.500"}}, Case{"none", {"Me", "1.234.567"}}}) {
        const std::string what = c.what;
        SCOPED_TRACE(what);
        testsupport::HeadlessHost::resetClientState();
        enterMap(false);
        me->power = 1234567;
        if (what == "exit") {
            // The box reaches 2000 in both directions from the map's corner, so the character is
            // inside it without being placed.
            TileMap::waypoints.push_back(std::make_shared<Waypoint>(0, 0, 2000, 2000, true, false));
        } else if (what == "mob") {
            auto t = std::make_shared<MobTemplate>();
            t->name = "Wolf";
            // Index 2 has to match the mob's templateId, which is how the name Wolf is found.
            Mob::templates = {nullptr, nullptr, t};
            me->mobFocus = std::make_shared<Mob>();
            me->mobFocus->templateId = 2;
            me->mobFocus->hp = 12345;
        } else if (what == "tree") {
            auto t = std::make_shared<NpcTemplate>();
            t->npcTemplateId = 4;
            t->name = "Bean tree";
            Npc::templates[4] = t;
            GameScreen::beanTree = std::make_shared<BeanTreeNpc>(0, 0, 100, 100, 4, 0);
            GameScreen::beanTree->beans = 3;
            GameScreen::beanTree->maxBeans = 5;
            me->npcFocus = GameScreen::beanTree;
        } else if (what == "char") {
            me->charFocus = std::make_shared<Char>();
            me->charFocus->name = "Rival";
            me->charFocus->hp = 2500;
        }
        RecordingSurface surface;
        DrawContext g;
        GameScreen::paintTopHud(g);
        EXPECT_EQ(texts(surface), c.shown);
    }
}

TEST_F(GameScreenHudTest, ArenaDuelShowsMyHeadLeftAndTheFocusedOneRight) {
    enterMap(false);
    TileMap::mapId = 51;
    me->typePk = 1;
    me->charFocus = std::make_shared<Char>();
    me->charFocus->name = "Rival";
    GameScreen::partTemplates.assign(4, nullptr);
    SmallImageStore::images.assign(3000, nullptr);
    const std::vector<std::pair<CharPtr, int16_t>> heads{{me, 1}, {me->charFocus, 2}};
    std::vector<PicturePtr> pictures;
    for (const auto& [c, part] : heads) {
        auto head = std::make_shared<PartTemplate>(0);
        // Every image of a part gets the same id, 2001 for mine and 2002 for the rival's, so the
        // right picture turns up whichever image the painter selects.
        for (auto& image : *head->images) image.imageId = static_cast<int16_t>(2000 + part);
        GameScreen::partTemplates[static_cast<size_t>(part)] = head;
        c->head = part;
        pictures.push_back(solid(8, 8));
        SmallImageStore::setImage(2000 + part, pictures.back());
    }
    RecordingSurface surface;
    DrawContext g;
    GameScreen::paintTopHud(g);
    const auto mine = drawsOf(surface, pictures[0]), theirs = drawsOf(surface, pictures[1]);
    ASSERT_FALSE(mine.empty());
    ASSERT_FALSE(theirs.empty());
    // 240 is the middle of the 480-wide canvas; back() takes the last draw of each head.
    EXPECT_LT(mine.back().rect.x, 240);
    EXPECT_GT(theirs.back().rect.x, 240);
    GameScreen::partTemplates.clear();
    SmallImageStore::images.clear();
}

TEST_F(GameScreenHudTest, NoticeLineDrawsTheFirstNoticeOverAHalfOpaqueStrip) {
    enterMap(false);
    GameScreen::serverNotices = {"First notice", "Second notice"};
    GameScreen::noticeX = 120;
    RecordingSurface surface;
    DrawContext g;
    GameScreen::paintNoticeLine(g);
    const auto fills = surface.callsOf(Kind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect.y, 0);  // inside the strip's clip, which starts at y 307
    EXPECT_EQ(fills[0].rect.w, 480);
    EXPECT_EQ(fills[0].rect.h, 15);
    EXPECT_NEAR(fills[0].color.a, 0.5f, 0.01f);
    const auto clips = surface.callsOf(Kind::BeginClip);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips[0].rect.y, 307);
    // The face and its shadow within a pixel of noticeX.
    int32_t layers = 0;
    for (const Call& call : surface.callsOf(Kind::Text)) {
        // Shadow and face are separate calls at slightly different places, so each layer is
        // checked and counted. The count guards against a loop that never found the text.
        if (call.text != "First notice") continue;
        ++layers;
        EXPECT_NEAR(call.rect.x, 120, 1);
    }
    EXPECT_GT(layers, 0);
    EXPECT_FALSE(hasText(surface, "Second notice"));

    GameScreen::showNotices = false;
    surface.clear();
    GameScreen::paintNoticeLine(g);
    // Switched off, nothing is recorded at all, not even the strip or its clip.
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(GameScreenHudTest, LuckyNumberBoxShowsTheDrawnDigits) {
    enterMap(false);
    screen->letterTicks = 3;
    screen->letterTargets = {1, 2, 3};
    // The values differ from the targets, so the text shows that the values are painted. A 0 is
    // shown like the other digits, and each digit is followed by a blank, the last one included.
    screen->letterValues = {7, 0, 4};
    RecordingSurface surface;
    DrawContext g;
    GameScreen::paintLuckyNumber(g);
    EXPECT_TRUE(hasText(surface, TextTable::luckyNumberTitle));
    EXPECT_TRUE(hasText(surface, "7 0 4 "));
}

TEST_F(GameScreenHudTest, ALongNameOfMineStaysInsideTheWindow) {
    enterMap(false);
    const auto& font = BitmapFont::tahoma_7b_green2;
    ASSERT_TRUE(font);
    struct Case {
        std::string name;
        bool onThePanel;  // centred on the panel, as a short name is
    };
    for (const Case& c : {Case{"Me", true}, Case{"Chiến Binh Rồng Thiêng Vũ Trụ Bất Tận", false}}) {
        SCOPED_TRACE(c.name);
        me->name = c.name;
        RecordingSurface surface;
        DrawContext g;
        GameScreen::paintTopHud(g);
        const auto drawn = surface.callsOf(Kind::Text);
        const auto call =
            std::find_if(drawn.begin(), drawn.end(), [&](const Call& d) { return d.text == c.name; });
        ASSERT_NE(call, drawn.end());
        // A centred label is placed half a canvas, and the pixel every label keeps, left of its centre.
        const float centre = call->rect.x / static_cast<float>(DrawContext::zoomLevel) +
                             static_cast<float>(ScreenMetrics::canvasW / 2 + 1);
        // The left edge is the centre minus half the width. The short name may stay centred on the
        // panel, but a long one has to move right if centring it there would put its start below
        // 0.
        EXPECT_GE(centre - static_cast<float>(font->getWidth(c.name)) / 2, 0.0f);
        if (c.onThePanel) {
            EXPECT_FLOAT_EQ(centre, static_cast<float>(screen->hudPanelWidth / 2));
        }
    }
}

// The bean count stays inside the bean button's box, also for counts above 999.
TEST_F(GameScreenHudTest, BeanCountStaysInsideTheBeanButton) {
    enterMap(false);
    const float zoom = static_cast<float>(DrawContext::zoomLevel);
    // The white box behind the count: 22 px from beanX + 9.
    const float left = static_cast<float>(GameScreen::beanX + 9) * zoom, right = left + 22 * zoom;
    struct Case {
        int32_t count;
        std::string shown;
    };
    // From 1000 on the count is given in whole thousands, cut off: 25400 gives 25k. It stops at
    // 99k, which is what 500000 shows, so the text stays within three characters.
    for (const Case& c :
         {Case{47, "47"}, Case{999, "999"}, Case{1000, "1k"}, Case{25400, "25k"}, Case{500000, "99k"}}) {
        GameScreen::beanCount = c.count;
        RecordingSurface surface;
        DrawContext g;
        GameScreen::paintBottomHud(g);
        // The count is centred: its label starts half a canvas left of the centre; a call in a clip is
        // relative to the clip.
        std::optional<float> centre;
        float clipX = 0;
        for (const Call& call : surface.calls) {
            if (call.kind == Kind::BeginClip) clipX = call.rect.x;
            if (call.kind == Kind::EndClip) clipX = 0;
            // A later layer with the same text overwrites the centre, so the last one painted is
            // measured.
            if (call.kind == Kind::Text && call.text == c.shown)
                centre = clipX + call.rect.x + static_cast<float>(ScreenMetrics::canvasW) * zoom / 2;
        }
        ASSERT_TRUE(centre) << c.count;
        const float half = static_cast<float>(BitmapFont::tahoma_7_red->getWidth(c.shown)) * zoom / 2;
        EXPECT_GE(*centre - half, left) << c.count;
        EXPECT_LE(*centre + half, right) << c.count;
    }
    GameScreen::beanCount = 0;
}
