/*
 * Paints frames of the play screen onto a recording surface and checks which layers run, in which
 * order and under which translation. While painting, the screen calls a hook at its steps, and the
 * fixture stores the step's name with the context's translation; the surface keeps the fills and
 * picture draws of the same frame. A test sets game state, calls paintFrame and then asks painted,
 * stepNamed or isWhiteFrame about that frame, since the next paintFrame wipes both records. Much
 * of the state is static and outlives a test, so two tests run SetUp and TearDown again around
 * their cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/EffectManager.h"
#include "actors/Npc.h"
#include "actors/Task.h"
#include "assistant/AutoAssistant.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/PlayScreenFixture.h"
#include "support/RecordingSurface.h"
#include "support/SeededRandom.h"
#include "world/NpcTextBubble.h"

namespace {
using testsupport::RecordingSurface;

// With these values the three kinds of translation can be told apart: world layers land at (-100,
// -40), layers lowered by the ground offset at (-100, -28) and layers fixed to the screen at (0,
// 0).
constexpr int32_t kCamX = 100, kCamY = 40, kGround = 12;

struct Step {
    std::string name;
    int32_t tx, ty;
};

// A character that counts its paints.
class CountingChar : public Char {
  public:
    int32_t painted = 0;
    void paint(DrawContext&) override { ++painted; }
};

class GameScreenPaintTest : public playtest::PlayScreenFixture {
  protected:
    // The camera is set after showPlayScreen, so it replaces whatever position the screen starts
    // with. Tests that loop over cases call this again with no TearDown after gtest's own call, so
    // it has to stay repeatable.
    void SetUp() override {
        PlayScreenFixture::SetUp();
        screen = showPlayScreen();
        GameScreen::cmx = kCamX, GameScreen::cmy = kCamY;
        MainCanvas::groundOffset = kGround;
        GameScreen::onPaintStep = [this](const std::string& name, const DrawContext& g) {
            steps.push_back({name, g.getTranslateX(), g.getTranslateY()});
        };
    }
    void TearDown() override {
        MainCanvas::groundOffset = 0;
        PlayScreenFixture::TearDown();
    }

    // Clearing both records first makes them belong to a single frame. The names come back in
    // paint order, while the steps with their translations stay in the member for stepNamed.
    std::vector<std::string> paintFrame() {
        steps.clear();
        surface.clear();
        screen->paint(g);
        std::vector<std::string> names;
        for (const auto& s : steps) names.push_back(s.name);
        return names;
    }
    bool painted(const std::string& name) const {
        return std::any_of(steps.begin(), steps.end(), [&](const Step& s) { return s.name == name; });
    }
    // Gives the first step of that name, or null if the frame had none. The pointer goes into the
    // steps vector, so it holds only until the next paintFrame clears it.
    const Step* stepNamed(const std::string& name) const {
        for (const auto& s : steps)
            if (s.name == name) return &s;
        return nullptr;
    }
    // A fill of the whole canvas in white.
    bool isWhiteFrame() const {
        // The colour must match exactly and the size must be 480 by 320; the fill's position and
        // opacity are not looked at.
        return std::any_of(surface.calls.begin(), surface.calls.end(), [](const RecordingSurface::Call& c) {
            return c.kind == RecordingSurface::Kind::Fill && c.color.r == 1 && c.color.g == 1 && c.color.b == 1 &&
                   c.rect.w == 480 && c.rect.h == 320;
        });
    }
    static std::shared_ptr<CountingChar> addChar(int8_t typePk, const std::string& name) {
        auto c = std::make_shared<CountingChar>();
        c->typePk = typePk, c->name = name;
        GameScreen::chars.add(c);
        return c;
    }
    // The arrow's region drawn on screen with that transform at (x, y).
    RecordingSurface::Call referenceArrow(int32_t transform, int32_t x, int32_t y) {
        RecordingSurface::Call call;
        {
            // The draw is read from reference.calls, so this second surface receives it in place
            // of the fixture's. The call is copied out before the scope ends, and surface is made
            // current again afterwards, or later paints would miss the fixture's record.
            RecordingSurface reference;
            DrawContext rg;
            GameScreen::resetTranslate(rg);
            rg.drawRegion(GameScreen::targetArrowPicture, 0, 0, 13, 16, transform, x, y, 3);
            call = reference.calls.at(0);
        }
        platform::DrawSurface::setCurrent(&surface);
        return call;
    }
    // An arrow in the right place but turned the wrong way is no match, because the six numbers of
    // the transform are compared too. The colour is not.
    static bool sameDraw(const RecordingSurface::Call& a, const RecordingSurface::Call& b) {
        const auto &s = a.transform, &t = b.transform;
        return a.texture == b.texture && a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w &&
               a.rect.h == b.rect.h && s.a == t.a && s.b == t.b && s.c == t.c && s.d == t.d && s.tx == t.tx &&
               s.ty == t.ty;
    }
    static void openShop() {
        MainCanvas::panel = std::make_shared<TabPanel>();
        MainCanvas::panel->kind = TabPanel::PANEL_SHOP;
        MainCanvas::panel->isShow = true;
    }

    RecordingSurface surface;
    DrawContext g;
    std::shared_ptr<GameScreen> screen;
    std::vector<Step> steps;
};

TEST_F(GameScreenPaintTest, AFrameFollowsTheLayerOrderUnderTheCameraThenTheOverlaysOnScreen) {
    addChar(0, "other");
    // low is the world translation moved down by the ground offset: -40 + 12 = -28. In the table
    // it holds from charShadows through items; markers go back to -40, and from topHud on the
    // translation is 0.
    const int32_t x = -kCamX, y = -kCamY, low = y + kGround;
    const std::vector<Step> expected{
        {"background", 0, 0},           {"backgroundBack", x, y},      {"effectsLayer1", x, y},
        {"tiles", x, y},                {"backgroundItems2", x, y},    {"backgroundMiddle", x, y},
        {"groundEffects", x, y},        {"shipsUnder", x, y},          {"npcShadows", x, y},
        {"npcs", x, y},                 {"charShadows", x, low},       {"myShadow", x, low},
        {"effectsLayer2", x, low},      {"mobs", x, low},              {"ships", x, low},
        {"chars", x, low},              {"myChar", x, low},            {"mySkillAnimation", x, low},
        {"skillAnimations", x, low},    {"items", x, low},             {"markers", x, y},
        {"upperEffects", x, y},         {"pictureEffects1", x, y},     {"npcNames", x, y},
        {"chatBubbles", x, y},          {"backgroundFront", x, y},     {"backgroundItemsFront", x, y},
        {"infoBubbles", x, y},          {"foregroundStrip", x, y},     {"flyTexts", x, y},
        {"topHud", 0, 0},               {"assistantOverlay", 0, 0},    {"banner", 0, 0},
        {"bottomHud", 0, 0},            {"chatButton", 0, 0},          {"noticeLine", 0, 0},
        {"softKeys", 0, 0},             {"itemTimers", 0, 0},          {"luckyNumber", 0, 0},
        {"clock", 0, 0},                {"battleBar", 0, 0},           {"pictureEffects0", 0, 0}};
    paintFrame();
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(steps[i].name, expected[i].name) << i;
        EXPECT_EQ(steps[i].tx, expected[i].tx) << expected[i].name;
        EXPECT_EQ(steps[i].ty, expected[i].ty) << expected[i].name;
    }
}

TEST_F(GameScreenPaintTest, EachLayerOnlyUnderItsConditions) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<std::string> shown, hidden;
    };
    // The info text row captures this and not the screen, because SetUp assigns screen again just
    // before set runs. The two clan news rows differ in the tick alone: shown on tick 1, left out
    // on tick 4. Layers in neither list of a row are not checked.
    const std::vector<Case> cases{
        {"plain frame", [] {}, {"chars", "topHud", "softKeys"}, {"darkOverlay", "headsOnly", "bossBar", "infoText"}},
        {"shop open", openShop, {"myShadow", "myChar", "mySkillAnimation"},
         {"charShadows", "chars", "skillAnimations", "topHud", "softKeys"}},
        {"dark map", [] { GameScreen::darkOverlay = true; }, {"darkOverlay"}, {}},
        {"dark map of background 3", [] { GameScreen::noticeDark = true, TileMap::bgId = 3; }, {}, {"darkOverlay"}},
        {"map 128 with its boss", [] { TileMap::mapId = 128, GameScreen::bossBarPercent = 30; },
         {"headsOnly", "bossBar"}, {}},
        {"monsters hidden", [] { AutoAssistant::isHideMobs = true; }, {}, {"mobs"}},
        {"players hidden", [] { AutoAssistant::isHidePlayers = true; }, {"myChar"}, {"chars", "bosses"}},
        {"items hidden", [] { AutoAssistant::isHideItems = true; }, {}, {"items"}},
        {"terrain hidden", [] { AutoAssistant::isHideTerrain = true; }, {}, {"backgroundItemsFront"}},
        {"talk command", [] { Char::getOwnCharacter()->menuButton = std::make_shared<Command>("", 11111); },
         {"talkCommand"}, {}},
        {"talk open", [] { NpcTextBubble::talk = std::make_shared<NpcTextBubble>(); }, {}, {"softKeys"}},
        {"clan news", [] { GameScreen::clanNews = true, MainCanvas::gameTick = 1; }, {"clanNews"}, {}},
        {"clan news on a quiet tick", [] { GameScreen::clanNews = true, MainCanvas::gameTick = 4; }, {},
         {"clanNews"}},
        {"Vietnamese", [] { TextTable::language = 0; }, {}, {"clock"}},
        {"info text", [this] { screen->infoText = "a", screen->infoLines = {"a"}; }, {"infoText"}, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        c.set();
        paintFrame();
        for (const auto& name : c.shown) EXPECT_TRUE(painted(name)) << c.what << ": " << name;
        for (const auto& name : c.hidden) EXPECT_FALSE(painted(name)) << c.what << ": " << name;
        TearDown();
    }
}

TEST_F(GameScreenPaintTest, WithTheHudHiddenOnlyTheBattleBarAndScreenEffectsFollowTheAssistantsTexts) {
    GameScreen::hideHud = true;
    const auto names = paintFrame();
    const auto at = std::find(names.begin(), names.end(), "assistantOverlay");
    // Must hold before the range below is built, as at + 1 is not valid when the step is missing.
    ASSERT_NE(at, names.end());
    EXPECT_EQ(std::vector<std::string>(at + 1, names.end()),
              (std::vector<std::string>{"battleBar", "pictureEffects0"}));
    EXPECT_FALSE(painted("topHud"));
}

TEST_F(GameScreenPaintTest, AnOpenShopHidesOtherCharactersButNeverMine) {
    const auto other = addChar(0, "other");
    openShop();
    paintFrame();
    EXPECT_EQ(other->painted, 0);
    EXPECT_TRUE(painted("myChar"));
    MainCanvas::panel->isShow = false;
    paintFrame();
    // The count adds up over frames, so a paint during the shop frame would make this read 2.
    EXPECT_EQ(other->painted, 1);
}

TEST_F(GameScreenPaintTest, BossesOnlyPaintsTheMarkedBossKind) {
    // markLost goes into isDollarName, which makes up for a name without $ or #: a type 5
    // character named Boss is shown with it and hidden without it. The mark alone is not enough,
    // as types 0 and 3 stay hidden.
    struct Case {
        int8_t typePk;
        const char* name;
        bool markLost;
        bool shown;
    };
    AutoAssistant::isShowBossesOnly = true;
    openShop();  // bosses show even while a shop is open
    std::vector<std::pair<Case, std::shared_ptr<CountingChar>>> chars;
    for (const Case c : {Case{5, "$Boss", false, true}, Case{5, "#Boss", false, true}, Case{5, "Boss", false, false},
                         Case{5, "Boss", true, true}, Case{0, "$Boss", false, false}, Case{3, "#Boss", false, false}}) {
        auto ch = addChar(c.typePk, c.name);
        ch->isDollarName = c.markLost;
        chars.emplace_back(c, ch);
    }
    paintFrame();
    // The cast keeps the type readable, since a stream writes an int8_t as a character.
    for (const auto& [c, ch] : chars) EXPECT_EQ(ch->painted, c.shown ? 1 : 0) << int(c.typePk) << c.name;
}

TEST_F(GameScreenPaintTest, TheTransitionFlashWhitensByItsCountAndTick) {
    // 12 is a multiple of both 4 and 3, 4 just of the first, 9 just of the second and 5 of
    // neither, so the rows cover the four pairings of an early and a late answer.
    struct Case {
        int32_t tick;
        bool whiteEarly, whiteLate;  // counts 1..29, 30..50
    };
    GameScreen::flashOn = true;
    for (const Case c : {Case{12, true, true}, Case{4, true, false}, Case{9, false, true}, Case{5, false, false}}) {
        MainCanvas::gameTick = c.tick;
        for (int32_t count = 1; count <= 50; ++count) {
            // A frame raises the count by one whether it is white or not, so count - 1 goes in to
            // get the answer for count. 29 is the last early count and 30 the first late one.
            screen->flashCount = count - 1;
            const auto names = paintFrame();
            const bool white = count < 30 ? c.whiteEarly : c.whiteLate;
            EXPECT_EQ(isWhiteFrame(), white) << "tick " << c.tick << " count " << count;
            // A white frame is the whole frame.
            EXPECT_EQ(names.size() == 1, white) << "tick " << c.tick << " count " << count;
            EXPECT_EQ(screen->flashCount, count);
        }
    }
}

TEST_F(GameScreenPaintTest, TheFiftyFirstFrameEndsTheTransitionWithMyCharacterAndTheHudOverTheWhite) {
    for (const bool toDragon : {false, true}) {
        SetUp();
        GameScreen::flashOn = true, GameScreen::flashToDragon = toDragon;
        GameScreen::darkOverlay = true;
        EffectManager::addEffect(std::make_shared<Effect>(17, 0, 0, 2, -1, 1));
        // The frame takes the count from 50 to 51, which ends the transition. Tick 5 whitens none
        // of the counts up to 50, so the white seen here comes from the ending and not from the
        // blinking.
        screen->flashCount = 50;
        screen->dragonX = 300, screen->dragonY = 200;
        MainCanvas::gameTick = 5;
        const auto names = paintFrame();
        EXPECT_TRUE(isWhiteFrame());
        EXPECT_EQ(names, (std::vector<std::string>{"whiteFrame", "topHud", "myChar", "flyTexts", "bottomHud"}));
        EXPECT_EQ(stepNamed("myChar")->tx, -kCamX);
        EXPECT_EQ(stepNamed("myChar")->ty, -kCamY + kGround);
        EXPECT_EQ(stepNamed("bottomHud")->ty, 0);
        EXPECT_FALSE(GameScreen::flashOn);
        EXPECT_EQ(screen->flashCount, 0);
        // The dragon keeps the screen dark; otherwise the darkening and its effect end.
        EXPECT_EQ(GameScreen::darkOverlay, toDragon) << toDragon;
        EXPECT_EQ(EffectManager::findEffect(17) != nullptr, toDragon) << toDragon;
        // The summoned effect is recognised by its place alone, 77 px above the dragon's point:
        // 200 - 77 = 123. Empty list entries are skipped.
        const bool summoned = std::any_of(EffectManager::effects.begin(), EffectManager::effects.end(),
                                          [](const auto& e) { return e && e->x == 300 && e->y == 200 - 77; });
        EXPECT_EQ(summoned, toDragon) << toDragon;
        TearDown();
    }
}

TEST_F(GameScreenPaintTest, TheTransitionWaitsWhileAnNpcTalks) {
    GameScreen::flashOn = true;
    screen->flashCount = 10;
    // At tick 12 a count of 11 would give a white frame, so its absence here is due to the open
    // talk.
    MainCanvas::gameTick = 12;
    NpcTextBubble::talk = std::make_shared<NpcTextBubble>();
    paintFrame();
    EXPECT_FALSE(isWhiteFrame());
    EXPECT_TRUE(painted("myChar"));
    EXPECT_EQ(screen->flashCount, 10);
}

TEST_F(GameScreenPaintTest, AShakeOfThirtyShakesThirtyFramesByItsCountModuloFour) {
    GameScreen::shakeCount = 30;
    // s is the count before the frame, so the first frame uses entry 30 % 4 = 2, then come 1, 0
    // and 3. The pass with s = 0 is a 31st frame, which must be steady and leave the count at 0.
    for (int32_t s = 30; s >= 0; --s) {
        paintFrame();
        const auto* tiles = stepNamed("tiles");
        ASSERT_TRUE(tiles);
        const int32_t dx = s > 0 ? GameScreen::shakeDx[static_cast<size_t>(s % 4)] : 0;
        const int32_t dy = s > 0 ? GameScreen::shakeDy[static_cast<size_t>(s % 4)] : 0;
        EXPECT_EQ(tiles->tx, dx - kCamX) << s;
        EXPECT_EQ(tiles->ty, dy - kCamY) << s;
    }
    EXPECT_EQ(GameScreen::shakeCount, 0);
}

TEST_F(GameScreenPaintTest, TheBlastFlashWhitensWhileItGrowsThenFadesOverNineteenFrames) {
    screen->startWhiteFlash(GameScreen::cmx + 200, 100);
    int32_t white = 0, frames = 0;
    bool fading = false;
    // The bound of 200 ends the loop if the flash does not, so the test fails instead of hanging.
    while (GameScreen::whiteFlash && frames < 200) {
        MainCanvas::gameTick = frames;
        paintFrame();
        // The camera trembles by 3 px while the flash runs.
        EXPECT_EQ(stepNamed("tiles")->tx, -kCamX + (frames % 3 == 0 ? 3 : -3)) << frames;
        ++frames;
        if (isWhiteFrame()) {
            EXPECT_FALSE(fading) << "white again after the fade began";
            ++white;
        } else {
            fading = true;
        }
    }
    EXPECT_FALSE(GameScreen::whiteFlash);
    // 5, 15, 30 ... grows past the 960-px map on its twentieth step.
    EXPECT_EQ(white, 19);
    // The twentieth growth step is no longer white and nineteen fading frames follow, 39 frames in
    // all.
    EXPECT_EQ(frames - white, 1 + 19);
    EXPECT_EQ(GameScreen::whiteFlashRadius, 0);
    EXPECT_EQ(GameScreen::whiteFlashStep, 0);
}

TEST_F(GameScreenPaintTest, TheTaskArrowPointsToAnOffScreenTaskNpcAndBlinks) {
    Npc::templates[7] = std::make_shared<NpcTemplate>();
    Npc::templates[7]->npcTemplateId = 7;
    GameScreen::targetArrowPicture = Picture::createImage(13, 16);
    GameScreen::taskNpcTable = {7};
    const auto me = Char::getOwnCharacter();
    me->task = std::make_shared<Task>(int16_t{1}, int8_t{0}, "task", "detail",
                                      std::vector<std::optional<std::string>>{"step"}, std::vector<int16_t>{-1}, 0,
                                      std::vector<std::optional<std::string>>(1));
    // With the camera at (100, 40) and a 480 by 320 screen, this is the middle of the view, so the
    // rows below can be read as offsets from it.
    me->cx = 340, me->cy = 200;
    struct Case {
        int32_t npcX, npcY, tick;
        bool shown;
        int32_t transform, x, y;
    };
    const int32_t sw = GameScreen::screenWidth, sh = GameScreen::screenHeight;
    // The Npc at (40, -900) is off to the left and above; 1100 px up outweighs 300 px sideways, so
    // the arrow points up. The last two rows hide it for different reasons: tick 4 falls in the
    // blink's gap, and (300, 200) is inside the view. Their zeros are not read.
    for (const Case c : {Case{340, 700, 5, true, 5, sw / 2, sh - 10}, Case{340, -300, 9, true, 6, sw / 2, 10},
                         Case{900, 210, 5, true, 0, sw - 10, sh / 2 + 10}, Case{20, 300, 5, true, 3, 10, sh / 2 + 10},
                         Case{40, -900, 5, true, 6, sw / 2, 10}, Case{340, 700, 4, false, 0, 0, 0},
                         Case{300, 200, 5, false, 0, 0, 0}}) {
        GameScreen::npcs.clear();
        GameScreen::npcs.add(std::make_shared<Npc>(1, 0, c.npcX, c.npcY, 7, 0));
        MainCanvas::gameTick = c.tick;
        paintFrame();
        ASSERT_EQ(painted("taskArrow"), c.shown) << c.npcX << "," << c.npcY << " tick " << c.tick;
        if (!c.shown) continue;
        const auto expected = referenceArrow(c.transform, c.x, c.y);
        const auto arrows = surface.callsOf(RecordingSurface::Kind::TextureRegion);
        EXPECT_TRUE(std::any_of(arrows.begin(), arrows.end(), [&](const auto& a) { return sameDraw(a, expected); }))
            << c.npcX << "," << c.npcY;
    }
}

TEST_F(GameScreenPaintTest, Map120ShowsItsProgressUntilFullAndRunsTheFallingShow) {
    TileMap::mapId = 120;
    GameScreen::hpLostPicture = Picture::createImage(50, 10);
    GameScreen::hpBarPicture = Picture::createImage(50, 10);
    for (const int32_t progress : {40, 100}) {
        GameScreen::mapProgress = progress;
        paintFrame();
        EXPECT_EQ(painted("mapProgress"), progress != 100) << progress;
    }
    testsupport::SeededRandom random;
    GameScreen::mapProgress = 100;
    GameScreen::treeFall = true;
    const int32_t middle = TileMap::pixelWidth() / 2;
    for (int32_t frame = 1; frame <= 110; ++frame) {
        MainCanvas::gameTick = frame;
        paintFrame();
        // The flash begins at frame 100 and, lasting 39 frames as the blast test shows, is still
        // running at 110.
        EXPECT_EQ(GameScreen::whiteFlash, frame >= 100) << frame;
        if (frame == 100) {
            EXPECT_EQ(GameScreen::whiteFlashX, middle - GameScreen::cmx);
        }
    }
    EXPECT_FALSE(GameScreen::treeFall);
    EXPECT_EQ(GameScreen::treeFallCount, 0);
    int32_t small = 0, large = 0;
    for (const auto& e : EffectManager::effects) {
        if (e->id == 19) {
            ++small;
            EXPECT_GE(e->x, middle - 50);
            EXPECT_LT(e->x, middle + 50);
            EXPECT_EQ(e->y, 340);
        } else if (e->id == 18) {
            ++large;
            EXPECT_GE(e->y, 300);
            EXPECT_LT(e->y, 320);
        }
    }
    // Whole divisions: one small effect in three frames gives 36, one large in fifteen gives 7.
    // paintFrame runs no update between the frames, so the effects added along the way are still
    // there to be counted.
    EXPECT_EQ(small, 110 / 3);
    EXPECT_EQ(large, 110 / 15);
}

}  // namespace
