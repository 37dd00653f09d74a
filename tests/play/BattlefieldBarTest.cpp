/*
 * Paints the two-team battle bar into a recording surface and checks it through the recorded
 * draws: where they lie, which strip frame they show and how many there are. SetUp puts a battle
 * on the current map and creates pictures of known sizes, so the expected pixels follow from those
 * sizes. The tests change the battle or the HUD statics, call paintBar, then sort the strip draws
 * into empty bar and team fills by frame number. The same statics decide whether the bar is
 * painted at all, which the last test checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "foundation/DrawContext.h"
#include "foundation/FrameStrip.h"
#include "panel/TabPanel.h"
#include "play/BattlefieldBar.h"
#include "play/BattlefieldInfo.h"
#include "play/PlayScreenFixture.h"
#include "support/RecordingSurface.h"
#include "world/TileMap.h"

namespace {
using testsupport::RecordingSurface;
using Call = RecordingSurface::Call;

// The battle and TileMap::mapId both use this number; the bar is painted only while they agree.
constexpr int32_t kMap = 5;

// Starts inside out, left at 1e9 and right at -1e9, so the first min and max take a draw's own
// edges. If no draw is added, left stays above right and empty() holds.
struct Span {
    float left = 1e9f, right = -1e9f;
    bool empty() const { return left > right; }
};

class BattlefieldBarTest : public playtest::PlayScreenFixture {
  protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        MainCanvas::w = 480, MainCanvas::h = 320;
        TileMap::mapId = kMap;
        // Ten points fill a team's half; the expected fill lengths below rest on this maximum.
        GameScreen::battle = std::make_shared<BattlefieldInfo>(0, kMap, "Red", "Blue", 10, 600);
        // 90 px of height at 15 px a frame makes six frames: 0 and 1 for the empty bar, 2 to 5 for
        // the fills.
        GameScreen::pveBarStrip = std::make_shared<FrameStrip>(Picture::createImage(6, 90), 6, 15);
        GameScreen::pveBarWideStrip = std::make_shared<FrameStrip>(Picture::createImage(38, 21), 38, 21);
        // Two 10 x 10 icons, one above the other; the lives test tells them apart by their v
        // coordinate.
        GameScreen::charLifePicture = Picture::createImage(10, 20);
        GameScreen::vsPicture = Picture::createImage(16, 12);
        GameScreen::compactFramePicture = Picture::createImage(20, 10);
    }
    void TearDown() override {
        GameScreen::pveBarStrip = GameScreen::pveBarWideStrip = nullptr;
        GameScreen::charLifePicture = GameScreen::vsPicture = GameScreen::compactFramePicture = nullptr;
        PlayScreenFixture::TearDown();
    }

    void paintBar(int32_t x, int32_t width) {
        // Clearing first means the checks see the draws of this one paint, even when a test paints
        // several times.
        surface.clear();
        BattlefieldBar::paintBattleBar(g, x, 0, width);
    }
    // Picks out the draws of one picture by comparing texture pointers, so it relies on the
    // pictures not sharing a texture.
    std::vector<Call> drawsOf(const PicturePtr& picture) const {
        std::vector<Call> out;
        for (const auto& c : surface.callsOf(RecordingSurface::Kind::TextureRegion))
            if (c.texture == picture->texture.get()) out.push_back(c);
        return out;
    }
    // The strip frame a draw shows (frames stacked from the top of the 6 x 90 strip).
    static int32_t frameOf(const Call& c) { return static_cast<int32_t>(std::lround((1 - c.uv.y - c.uv.h) * 6)); }
    // Left and right edges of the strip draws whose frame passes the test.
    Span spanOf(const std::function<bool(int32_t)>& frameTest) const {
        Span s;
        for (const auto& c : drawsOf(GameScreen::pveBarStrip->picture)) {
            // Texture v runs upwards from the bottom, so frameOf turns it round: frame 2 has v 3/6
            // and height 1/6, and (1 - 3/6 - 1/6) * 6 gives 2.
            if (!frameTest(frameOf(c))) continue;
            // A mirrored draw can have a negative width, so x and x + w are both candidates for
            // either edge.
            s.left = std::min({s.left, c.rect.x, c.rect.x + c.rect.w});
            s.right = std::max({s.right, c.rect.x, c.rect.x + c.rect.w});
        }
        return s;
    }
    Span emptyBar() const {
        return spanOf([](int32_t f) { return f <= 1; });
    }
    // The filled draws of one team's half.
    Span filled(bool team1) const {
        Span s;
        for (const auto& c : drawsOf(GameScreen::pveBarStrip->picture)) {
            if (frameOf(c) < 2) continue;
            const float l = std::min(c.rect.x, c.rect.x + c.rect.w), r = std::max(c.rect.x, c.rect.x + c.rect.w);
            // The left edge alone decides the team. This works while the bar is centred on
            // barCentre, so tests using filled must paint at x 240.
            if ((l < barCentre) != team1) continue;
            s.left = std::min(s.left, l), s.right = std::max(s.right, r);
        }
        return s;
    }

    RecordingSurface surface;
    DrawContext g;
    // Must equal the x handed to paintBar, or the fills are counted for the wrong team.
    float barCentre = 240;
};

TEST_F(BattlefieldBarTest, ANarrowBarIsWidenedAndKeptOnScreen) {
    struct Case {
        int32_t x, width, centre;
    };
    // Too near the left edge it keeps the compact frame's width and 10 px clear.
    for (const Case c : {Case{240, 40, 240}, Case{475, 40, 449}, Case{10, 40, 31 + 20 + 10}, Case{240, 100, 240}}) {
        paintBar(c.x, c.width);
        const int32_t half = std::max(c.width, 62) / 2;
        const auto bar = emptyBar();
        EXPECT_EQ(bar.left, c.centre - half) << c.x << " " << c.width;
        EXPECT_EQ(bar.right, c.centre + half) << c.x << " " << c.width;
    }
}

TEST_F(BattlefieldBarTest, EachScoreFillsItsHalfFromTheCentreOutwards) {
    struct Case {
        int32_t score, length;
    };
    // A 200-wide bar at 240: halves of 81 px beside the 38-px centre piece.
    const int32_t side = 81, leftCentre = 240 - 19, rightCentre = 240 + 19;
    for (const Case c : {Case{0, 0}, Case{5, 40}, Case{10, side}, Case{25, side}, Case{-3, 0}}) {
        GameScreen::battle->score1 = GameScreen::battle->score2 = c.score;
        paintBar(240, 200);
        const auto one = filled(true), two = filled(false);
        // With no fill the spans keep their starting values, so the edge checks below would make
        // no sense.
        if (c.length == 0) {
            EXPECT_TRUE(one.empty() && two.empty()) << c.score;
            continue;
        }
        EXPECT_EQ(one.left, leftCentre - c.length) << c.score;
        EXPECT_EQ(one.right, leftCentre) << c.score;
        EXPECT_EQ(two.left, rightCentre) << c.score;
        EXPECT_EQ(two.right, rightCentre + c.length) << c.score;
    }
}

TEST_F(BattlefieldBarTest, TeamColoursChooseTheFillFrames) {
    GameScreen::battle->score1 = GameScreen::battle->score2 = 10;
    paintBar(240, 200);
    // Sets, because a fill may consist of many draws and only the frame numbers matter here.
    std::set<int32_t> one, two;
    for (const auto& c : drawsOf(GameScreen::pveBarStrip->picture)) {
        if (frameOf(c) < 2) continue;
        (std::min(c.rect.x, c.rect.x + c.rect.w) < barCentre ? one : two).insert(frameOf(c));
    }
    // Colour 4 takes the second set, any other colour the first.
    EXPECT_EQ(one, (std::set<int32_t>{4, 5}));
    EXPECT_EQ(two, (std::set<int32_t>{2, 3}));
}

TEST_F(BattlefieldBarTest, LostLivesLieNextToTheCentre) {
    // Here mode is the number of lives per team and value1 the number team 1 has lost, so six
    // icons are expected.
    GameScreen::battle->mode = 3;
    GameScreen::battle->value1 = 1;
    paintBar(240, 200);
    struct Icon {
        float x;
        bool lost;
    };
    std::vector<Icon> icons;
    for (const auto& c : drawsOf(GameScreen::charLifePicture)) {
        EXPECT_EQ(c.rect.y + c.rect.h / 2, 15 + 10 + 2);
        // The lower icon starts at v 0 and the upper at v 0.5, so 0.25 parts them; the lower one
        // marks a lost life.
        icons.push_back({c.rect.x + c.rect.w / 2, c.uv.y < 0.25f});
    }
    // Sorted from left to right so that the check doesn't depend on the order of drawing.
    std::sort(icons.begin(), icons.end(), [](const Icon& a, const Icon& b) { return a.x < b.x; });
    ASSERT_EQ(icons.size(), 6);
    // The icons stand 11 px apart, starting 13 px from the centre. Team 1's lost life is the one
    // at 240 - 13, index 2 after sorting.
    const std::vector<float> xs{240 - 35, 240 - 24, 240 - 13, 240 + 13, 240 + 24, 240 + 35};
    const std::vector<bool> lost{false, false, true, false, false, false};
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(icons[i].x, xs[i]) << i;
        EXPECT_EQ(icons[i].lost, lost[i]) << i;
    }
}

TEST_F(BattlefieldBarTest, AHostileLifeCountDrawsNoMoreThanTheCanvasHolds) {
    GameScreen::battle->mode = 2'000'000'000;
    paintBar(240, 200);
    // At 11 px a step a 480 px canvas holds 480 / 11 + 1 = 44 icons, so both teams together may
    // draw 88 at most. Without a bound the loop would follow the two billion.
    EXPECT_LE(drawsOf(GameScreen::charLifePicture).size(), 2u * (480 / 11 + 1));
}

TEST_F(BattlefieldBarTest, ShownOnlyForItsBattleOnThisMapWithTheHud) {
    // The bar must show in the plain setup first; otherwise the empty results below would prove
    // nothing.
    paintBar(240, 200);
    EXPECT_FALSE(surface.calls.empty());
    EXPECT_TRUE(GameScreen::isBattlefieldShown());
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    for (const Case& c : std::vector<Case>{{"no battle", [] { GameScreen::battle.reset(); }},
                                           {"another map", [] { TileMap::mapId = kMap + 1; }},
                                           {"another kind", [] { GameScreen::battle->type = 1; }},
                                           {"HUD hidden", [] { GameScreen::hideHud = true; }},
                                           {"HUD off", [] { GameScreen::hudMode = 0; }},
                                           {"panel open", [] {
                                                MainCanvas::panel = std::make_shared<TabPanel>();
                                                MainCanvas::panel->isShow = true;
                                            }}}) {
        // SetUp and TearDown are called by hand to give every case a fresh battle. The framework
        // calls them around the whole test as well, so both must bear being repeated.
        SetUp();
        // Has to follow SetUp, which would otherwise put back the battle and map that the case has
        // just changed.
        c.set();
        paintBar(240, 200);
        EXPECT_TRUE(surface.calls.empty()) << c.what;
        TearDown();
    }
}

}  // namespace
