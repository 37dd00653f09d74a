/*
 * Paints the assistant's overlay once per call into a recording surface and checks what was drawn
 * from the recorded text, fill and texture calls. The tests switch static toggles on
 * AutoAssistant, set up my character, the map and the character list, then paint and look labels
 * up by text or by row. Painting is more than drawing: it also picks my focus, fills the player
 * rows a tap selects from, and drives the lucky spin, so some tests check state and requests after
 * a paint. Timed steps follow the fixture's clock, which the tests move by hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/BossNotice.h"
#include "assistant/TradingFixture.h"
#include "assistant/TravelRunner.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "support/RecordingSurface.h"
#include "world/TileMap.h"

namespace {

using AA = AutoAssistant;
using Kind = AssistantTasks::Kind;
using testsupport::RecordingSurface;
using Call = RecordingSurface::Call;

// The overlay on the play screen of a 480 x 320 canvas, painted into a recording surface.
class AssistantOverlayTest : public assistanttest::TradingFixture {
  protected:
    // The base set-up runs first because the lines after it use the character it prepares. The
    // play screen has to be current, as the info block is left out without it. The slotted skill
    // must be in my skill list before at(0) reads it, since at throws on an empty list.
    void SetUp() override {
        TradingFixture::SetUp();
        BitmapFont::init();
        MainCanvas::currentScreen = GameScreen::getInstance();
        slotSkill(1, 1, 0);
        me->currentSkill = me->skills.at(0);
    }
    // Clears the surface first, so the recorded calls belong to this paint alone. Without that, a
    // second paint in the same test would add to the first one's counts.
    void paint() {
        surface.clear();
        DrawContext g;
        AA::paintOverlay(g);
    }
    // The first label of the text (a shadow or outline layer shares its place within a pixel).
    std::optional<Call> textCall(const std::string& text) const {
        for (const auto& call : surface.callsOf(RecordingSurface::Kind::Text))
            if (call.text == text) return call;
        // An empty result lets a test check with one expression that a label is there, or that it
        // is missing.
        return std::nullopt;
    }
    // Lists the labels in the order they were painted. Neighbours with the same text count once,
    // so a label with its shadow layers is one entry; the same text painted again after another
    // label is a new entry.
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        for (const auto& call : surface.callsOf(RecordingSurface::Kind::Text))
            if (found.empty() || found.back() != call.text) found.push_back(call.text);
        return found;
    }
    // Texts whose label top lies at y (within a pixel).
    std::vector<std::string> textsAt(float y) const {
        std::vector<std::string> found;
        // The one-pixel tolerance takes in shadow and outline layers, which are then folded into
        // one entry as in texts(). Comparing the result with a one-element list also proves that
        // no other label shares the row.
        for (const auto& call : surface.callsOf(RecordingSurface::Kind::Text))
            if (std::abs(call.rect.y - y) <= 1 && (found.empty() || found.back() != call.text))
                found.push_back(call.text);
        return found;
    }
    // A character of the map; attackable through the boss kind or a flag against my flag 8.
    static CharPtr addChar(int32_t id, const std::string& name, int8_t typePk = 0) {
        auto c = std::make_shared<Char>();
        c->id = id, c->name = name, c->typePk = typePk;
        // Above my feet, so a line to it is not a plain fill.
        c->cx = 700, c->cy = kGroundY - 50;
        c->hp = c->maxHp = 2000;
        // Characters join the end of the list, so the order of the addChar calls decides the order
        // of the overlay's rows.
        GameScreen::chars.add(c);
        return c;
    }
    // A missing label gives -1000, far off the canvas, so a test that requires a positive value
    // stops there instead of measuring rows from a label that was not drawn.
    float baseline(const std::string& text) const {
        const auto call = textCall(text);
        return call ? call->rect.y : -1000;
    }

    RecordingSurface surface;
};

// Checks the least the overlay draws: two figures for hp and mp plus the lines of the info block,
// with no fills or textures.
TEST_F(AssistantOverlayTest, WithEveryToggleOffItDrawsMyFiguresAndTheInfoBlock) {
    AA::isReviveWithGems = true;
    me->hp = 1234, me->mp = 56789;
    TileMap::mapName = "Đảo Gió";
    // The current map's name stands at index 1 in other letter case, and the map line is expected
    // to show [1].
    TileMap::mapNames = {"Làng Đá", "đảo gió"};
    TileMap::zoneId = 3;
    paint();
    const auto hp = textCall("1.234"), mp = textCall("56.789");
    ASSERT_TRUE(hp && mp);
    // The hp label is the reference for the other heights, so the test doesn't depend on where the
    // font puts a glyph. With top 5 above that label, the mp label at 17 lies 12 pixels below it
    // and the map line at 140 lies 135 below it.
    const float top = baseline("1.234") - 5;  // the font's label offset
    EXPECT_NEAR(hp->rect.x, 90, 1);
    EXPECT_NEAR(mp->rect.x, 90, 1);
    EXPECT_NEAR(mp->rect.y - top, 17, 1);
    const std::vector<std::pair<std::string, int32_t>> lines{
        {"Map : Đảo Gió [1]  - Khu : 3", 140},
        {"Tọa độ X : 600 - Y : 240", 150},
        {"Auto hồi sinh : Bật", 160},
    };
    for (const auto& [text, y] : lines) {
        const auto call = textCall(text);
        ASSERT_TRUE(call) << text;
        EXPECT_NEAR(call->rect.x, 10, 1) << text;
        EXPECT_NEAR(call->rect.y - top, y, 1) << text;
    }
    const auto all = texts();
    // The time line changes with the clock, so it is found by its prefix and only its shape is
    // checked.
    const auto time = std::find_if(all.begin(), all.end(), [](const std::string& t) { return t.rfind("Time : ", 0) == 0; });
    ASSERT_NE(time, all.end());
    EXPECT_TRUE(std::regex_match(*time, std::regex(R"(Time : \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << *time;
    // The six are the hp and mp figures, the map, position and revive lines, and the time.
    EXPECT_EQ(all.size(), 6u) << "nothing but my figures and the info block";
    EXPECT_TRUE(surface.callsOf(RecordingSurface::Kind::Texture).empty());
    EXPECT_TRUE(surface.callsOf(RecordingSurface::Kind::Fill).empty());

    // Off the play screen the info block goes.
    MainCanvas::currentScreen = nullptr;
    paint();
    // The four info lines are gone, which leaves the hp and mp figures.
    EXPECT_EQ(texts().size(), 2u);
}

TEST_F(AssistantOverlayTest, TheGoldBlockNamesTheGoldNpcOrItsNumber) {
    AA::isSellGold = true;
    me->gold = 1'500'000;
    // Two stacks of the same template, 3 and 4, must add up to the 7 in the gold line.
    putInBag(457, 0, 3);
    putInBag(457, 1, 4);
    paint();
    for (const std::string text : {"Vàng : 1.500.000 Thỏi Vàng : 7", "Nhận vàng : Tắt", "NPC nhận vàng : -1",
                                   "Item sẽ bán khi hết vàng : 457", "Bán vàng khi vàng < 200.000.000"})
        EXPECT_TRUE(textCall(text)) << text;
    EXPECT_FALSE(textCall("Chưa Có")) << "the upgrade block is the upgrade's own";
    addNpc(30, 100, "Bà Mai");
    // The name comes from an NPC present on the map; for a number with no such NPC the number
    // itself is the text.
    EXPECT_EQ(AA::npcNameOf(30), "Bà Mai");
    EXPECT_EQ(AA::npcNameOf(31), "31");
}

TEST_F(AssistantOverlayTest, BossNoticesAreBoxedRightAlignedInStepsOfTen) {
    AA::isBossNotices = true;
    for (const char* text : {"xx - Garok vừa xuất hiện tại Làng Đá khu vực 2", "xx - Melun vừa xuất hiện tại Rừng khu vực 1"})
        AA::bossNoticeList.add(BossNotice::parse(text));
    paint();
    const auto fills = surface.callsOf(RecordingSurface::Kind::Fill);
    ASSERT_EQ(fills.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The box starts at x 457 and is 25 wide, so it ends at 482, past the canvas's right edge.
        // Rows start at y 37 and 47, and a height of 9 leaves one free pixel between them.
        EXPECT_EQ(fills[i].rect.x, 480 - 23);
        EXPECT_EQ(fills[i].rect.y, 37 + 10 * static_cast<float>(i));
        EXPECT_EQ(fills[i].rect.w, 25);
        EXPECT_EQ(fills[i].rect.h, 9);
        EXPECT_NEAR(fills[i].color.a, 0.5f, 0.01f);
    }
    EXPECT_TRUE(textCall(AA::bossNoticeList.at(0)->rowText()));
    EXPECT_TRUE(textCall(AA::bossNoticeList.at(1)->rowText()));
}

// The stun is set before the shield here, yet the shield's row comes first: the overlay has its
// own fixed order, ten pixels a row below the title line.
TEST_F(AssistantOverlayTest, FocusStatusListsItsStatesInOrder) {
    AA::isShowFocusStatus = true;
    const auto focus = addChar(12, "Tavo");
    // The planet picks the tag at the end of the title: 1 gives [NM], while characters left at the
    // default show TD in the other tests.
    focus->planet = 1;
    focus->isStunned = true, focus->stunSeconds = 4;
    focus->hasShield = true, focus->shieldSeconds = 9;
    focus->whistleSeconds = 2;
    me->charFocus = focus;
    paint();
    const float top = baseline("Tavo [2.000 / 2.000] [NM]");
    ASSERT_GT(top, 0);
    EXPECT_EQ(textsAt(top + 10), std::vector<std::string>{"Đang khiên: 9"});
    EXPECT_EQ(textsAt(top + 20), std::vector<std::string>{"Bị choáng: 4"});
    EXPECT_EQ(textsAt(top + 30), std::vector<std::string>{"Có huýt sáo: 2"});
}

TEST_F(AssistantOverlayTest, FightersGetRedLinesAndMyFocusAGreenOneLast) {
    AA::isShowFightersInZone = true;
    addChar(20, "Quen");
    const auto boss = addChar(-300, "Grumok", 5);
    const auto flagged = addChar(21, "Hira");
    // The two different flags make Hira attackable. Quen keeps the default flag and kind, so he
    // gets neither a line nor a row.
    me->flagId = 8, flagged->flagId = 2;
    AA::isFollowTarget = true;
    me->charFocus = boss;
    paint();
    // A slanted line is a one-pixel strip of its colour, turned.
    const auto lines = surface.callsOf(RecordingSurface::Kind::Texture);
    // Two red lines go to the attackable characters and one green line goes to my focus. The boss
    // is both, so he has a line of each colour, and the green one is painted last so that it lies
    // on top.
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(lines[i].color.r, 1) << i;
        EXPECT_FLOAT_EQ(lines[i].color.g, 0) << i;
    }
    EXPECT_FLOAT_EQ(lines[2].color.r, 0);
    EXPECT_FLOAT_EQ(lines[2].color.g, 1);
    EXPECT_TRUE(textCall("1 - Grumok[2.000 / 2.000 ] [ BOSS ]"));
    EXPECT_TRUE(textCall("2 - Hira[2.000 / 2.000 ] [ TD ]"));
    EXPECT_FALSE(textCall("0 - Quen[2.000 / 2.000 ] [ TD ]"));
    EXPECT_EQ(me->charFocus, boss) << "a follow target keeps my focus";

    // Without one, the first player I may attack with an id of 0 or more and no marks.
    AA::isFollowTarget = false;
    me->charFocus = nullptr;
    // This paint is expected to change my focus. Quen can't be attacked and the boss has the id
    // -300, which leaves Hira.
    paint();
    EXPECT_EQ(me->charFocus, flagged);
}

// The full list holds each character that isn't null, in list order; the second list also leaves
// out the ids -20 and -5 but keeps the boss with -300.
TEST_F(AssistantOverlayTest, PlayerListsFillTheirRowsAndATapReachesTheCharacter) {
    AA::isShowPlayersInfo = true;
    AA::isShowPlayersInfoNoDisciples = true;
    addChar(20, "Quen");
    addChar(-20, "Đệ tử");
    addChar(-300, "Grumok", 5);
    addChar(-5, "Bóng");
    GameScreen::chars.add(nullptr);
    const auto last = addChar(22, "Lumi");
    for (int32_t i = 0; i < 60; ++i) addChar(100 + i, "Ka" + std::to_string(i));
    paint();
    EXPECT_EQ(AA::overlayPlayers[0]->name, "Quen");
    EXPECT_EQ(AA::overlayPlayers[4], last) << "a null entry takes no row";
    // Five named characters come before Ka0, so Ka0 is at index 5 and Ka44 at 49. In the shorter
    // list three come before it, so Ka26 is at index 29.
    EXPECT_EQ(AA::overlayPlayers[49]->name, "Ka44");
    EXPECT_EQ(AA::overlayPlayersNoDisciples[0]->name, "Quen");
    EXPECT_EQ(AA::overlayPlayersNoDisciples[1]->name, "Grumok");
    EXPECT_EQ(AA::overlayPlayersNoDisciples[2], last);
    EXPECT_EQ(AA::overlayPlayersNoDisciples[29]->name, "Ka26");
    // The label counts from one, so the row at index 4 reads 5.
    EXPECT_TRUE(textCall("5.Lumi[ 2.000 ] [ TD ]"));

    AA::isShowPlayersInfoNoDisciples = false;
    // The test kit's reset leaves the screen size flag alone, so it goes back as it was.
    const bool wasMedium = MainCanvas::isMediumScreen;
    MainCanvas::isTouch = true, MainCanvas::isMediumScreen = true;
    GameScreen::getInstance()->resetScreenState();
    MainCanvas::pointerPressed(400, 96 + 40);
    MainCanvas::pointerReleased(400, 96 + 40);
    GameScreen::getInstance()->updateTouchHud();
    MainCanvas::isMediumScreen = wasMedium;
    EXPECT_EQ(me->charFocus, last);
    EXPECT_EQ(me->cx, last->cx);
}

TEST_F(AssistantOverlayTest, FindMapByNameIgnoresCaseAndTakesTheLastEqualEntry) {
    // Entry 2 differs from entry 0 in letter case and has spaces at both ends, yet both count as
    // equal to the name asked for, so the result is 2 and not 0.
    TileMap::mapNames = {"Làng Đá", "Rừng", " làng đá ", "Biển"};
    EXPECT_EQ(AA::findMapByName("LÀNG ĐÁ"), 2);
    EXPECT_EQ(AA::findMapByName("rừng"), 1);
    EXPECT_EQ(AA::findMapByName("Hang"), -1);
}

// The spin's steps run from paint, at least 1,000 ms apart. On another map a step starts the
// journey to map 45; there it spins if my gold is above 175,000,000, and otherwise starts a task
// to get gold.
TEST_F(AssistantOverlayTest, LuckySpinTravelsSpinsOrGetsGold) {
    AA::isAutoLuckySpin = true;
    TileMap::mapId = 3;
    paint();
    EXPECT_EQ(TravelRunner::targetMapId.load(), 45);
    // Ends the journey the first paint began, so that isTravelling can show whether a later paint
    // starts a new one.
    TravelRunner::stop();
    clock.advance(999);
    paint();
    EXPECT_FALSE(AutoTravel::isTravelling) << "within 1,000 ms of the last step";
    clock.advance(1);
    paint();
    EXPECT_TRUE(AutoTravel::isTravelling);
    TravelRunner::stop();

    TileMap::mapId = 45;
    addNpc(19, 100);
    // One more than the limit, the smallest amount that still spins; the cases below use exactly
    // the limit and must not.
    me->gold = 175'000'001;
    clock.advance(1000);
    paint();
    note();
    EXPECT_EQ(me->cx, 100);
    std::vector<std::string> whats;
    for (const auto& s : sent) whats.push_back(s.what);
    // Comparing the whole list fixes the order, with NPC 19 addressed before the spin request, and
    // proves that nothing else was sent.
    EXPECT_EQ(whats, (std::vector<std::string>{"33 0 19", "-127 2 7"}));

    struct Case {
        bool claim, busy;
        Kind kind;
        bool started;
    };
    // With claiming off the sell task starts, with claiming on the claim task does, and with the
    // busy flag set the claim task stays out.
    for (const auto c : {Case{false, false, Kind::SellGold, true}, Case{true, false, Kind::ClaimGold, true},
                         Case{true, true, Kind::ClaimGold, false}}) {
        SCOPED_TRACE(std::to_string(c.claim) + std::to_string(c.busy));
        me->gold = 175'000'000;
        AA::isClaimGold = c.claim;
        AA::isSellGoldBusy = c.busy;
        clock.advance(1000);
        paint();
        EXPECT_EQ(AssistantTasks::isRunning(c.kind), c.started);
        // Tasks and the busy flag are static, so both are cleared here; a task left from one case
        // would make the next one look started.
        AssistantTasks::dropAll();
        AA::isSellGoldBusy = false;
    }

    platform::HeldKeys::press(platform::Key::Q);
    // The period must have passed here too, so that a step is due and can see the held key.
    clock.advance(1000);
    paint();
    EXPECT_EQ(infoLines().back(), "Auto đã tắt");
    EXPECT_FALSE(AA::isAutoLuckySpin);
}

}  // namespace
