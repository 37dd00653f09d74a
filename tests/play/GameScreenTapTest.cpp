/*
 * Feeds pointer presses, drags and releases into the play screen's key handler and checks what
 * they turn into: a walk, a focus, a pressed bubble, the message log or a camera move. A tap is
 * first kept pending, and a walk starts once more than 300 ms have passed by the test clock
 * without a second tap, so the tests alternate between tap, keys and clock.advance. Two tests skip
 * this path and call walkToPoint directly. tick runs the world update, which shows the walk marker
 * and takes it off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ChatBubble.h"
#include "actors/EffectBase.h"
#include "actors/EffectTemplate.h"
#include "app/InfoBubble.h"
#include "assistant/InfoBar.h"
#include "panel/TabPanel.h"
#include "play/InputFixture.h"
#include "support/TileFixture.h"
#include "world/AttachedEffect.h"
#include "world/TileMap.h"

namespace {

// Taps go through the whole key handler, as the canvas runs it each tick.
class TapTest : public playtest::InputFixture {
  protected:
    void SetUp() override {
        InputFixture::SetUp();
        // Position and target are equal, so the camera has nowhere to glide and a tap at screen x
        // 300 stays at world x 400.
        GameScreen::cmx = GameScreen::camTargetX = 100;
        GameScreen::cmy = GameScreen::camTargetY = 0;
    }
    static void groundAt(int32_t x, int32_t y) { TileMap::setTileType(x, y, TileMap::FLAG_GROUND); }
};

TEST_F(TapTest, ASingleTapOnOpenGroundWalksThereAfter300Ms) {
    groundAt(100 + 300, 240);
    tap(300, 200);
    keys();
    EXPECT_FALSE(me->moveStep);
    clock.advance(300);
    keys();
    EXPECT_FALSE(me->moveStep) << "not before 300 ms have passed";
    clock.advance(1);
    keys();
    ASSERT_TRUE(me->moveStep);
    EXPECT_EQ(me->moveStep->xEnd, 400);
    EXPECT_EQ(me->moveStep->yEnd, 240) << "the ground below the tapped point";
    EXPECT_TRUE(GameScreen::walkGroundFound);
    EXPECT_EQ(me->dir, 1);
    EXPECT_TRUE(GameScreen::walkMarkerPending);
    tick();
    EXPECT_FALSE(GameScreen::walkMarkerPending) << "the world update shows the marker";
}

TEST_F(TapTest, TheWalkMarkerShowsOnOpenGroundAndGoesWhenTheWalkEnds) {
    // A long marker animation, so only the walk's end can take it off.
    auto marker = std::make_shared<EffectTemplate>();
    marker->frames.assign(50, EffectFrame{1, 0, 0});
    // The marker's template goes into the last of 134 entries, index 133; the others are empty.
    GameScreen::effectTemplates.assign(134, nullptr);
    GameScreen::effectTemplates.back() = marker;
    groundAt(100 + 300, 240);
    tap(300, 200);
    keys();
    clock.advance(301);
    keys();
    tick();
    // The screen keeps just a weak pointer. Holding the effect here lets the test look for it in
    // worldEffects later, and shows that removeTargetMarker clears the pointer itself, as the
    // effect is still alive when lock() gives null.
    const auto shown = GameScreen::walkMarkerEffect.lock();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(EffectBase::worldEffects.contains(shown));
    tick();
    EXPECT_TRUE(EffectBase::worldEffects.contains(shown)) << "still playing";
    GameScreen::removeTargetMarker();
    EXPECT_FALSE(GameScreen::walkMarkerEffect.lock());
    tick();
    EXPECT_FALSE(EffectBase::worldEffects.contains(shown));
    GameScreen::removeTargetMarker();  // nothing left to remove
}

TEST_F(TapTest, ASecondTapWithin300MsIsADoubleTapAndCancelsTheWalk) {
    tap(300, 200);
    keys();
    clock.advance(200);
    tap(300, 200);
    keys();
    clock.advance(400);
    keys();
    EXPECT_FALSE(me->moveStep);
    EXPECT_EQ(screen->pendingTapMillis, 0);
}

TEST_F(TapTest, ATapOnAnObjectIsNeverFollowedByAWalk) {
    auto mob = std::make_shared<Mob>();
    mob->x = 400, mob->y = 210, mob->w = mob->h = 20;
    mob->status = Mob::STATUS_STAND;
    mob->hp = mob->maxHp = 100;
    GameScreen::mobs.add(mob);
    for (const bool pc : {true, false}) {
        SCOPED_TRACE(pc ? "desktop" : "phone");
        Main::isPC = pc;
        me->setFocus(nullptr);
        tap(300, 200);
        keys();
        EXPECT_EQ(me->mobFocus, mob);
        // The waits add up, so the walk is looked for 301 ms and 1301 ms after the tap.
        for (const int64_t wait : {301, 1000}) {
            clock.advance(wait);
            keys();
            EXPECT_FALSE(me->moveStep) << "after " << wait << " ms more";
        }
    }
    Main::isPC = true;
}

TEST_F(TapTest, NoWalkStartsWhileTheTouchPadIsPressed) {
    padOn();
    ASSERT_TRUE(GameScreen::padMode);
    struct Case {
        int32_t pointerX, pointerY;
        bool walks;
    };
    // The pad's region on 480 x 320 is x 0 to 160, y 80 to 320, and the right 50 px count too.
    for (const Case c : {Case{50, 250, false}, Case{460, 100, false}, Case{300, 40, true}}) {
        me->moveStep.reset();
        MainCanvas::pointerPressed(c.pointerX, c.pointerY);
        // The target is the same in each round, so the place of the held pointer alone decides
        // whether the walk starts.
        screen->walkToPoint(600, 200);
        EXPECT_EQ(me->moveStep.has_value(), c.walks) << c.pointerX << "," << c.pointerY;
        MainCanvas::clearPointerEvents();
    }
}

TEST_F(TapTest, WalkPointsNearTheMapEndsGoToTheEndWithoutASearch) {
    struct Case {
        int32_t x, endX;
    };
    const int32_t w = TileMap::pixelWidth();
    // Within 20 px of an end the walk goes to 0 or to the full width. The height stays at 123 as
    // given, although no ground was set there.
    for (const Case c : {Case{20, 0}, Case{w - 20, w}}) {
        me->moveStep.reset();
        GameScreen::walkMarkerPending = false;
        screen->walkToPoint(c.x, 123);
        ASSERT_TRUE(me->moveStep);
        EXPECT_EQ(me->moveStep->xEnd, c.endX);
        EXPECT_EQ(me->moveStep->yEnd, 123);
        EXPECT_FALSE(GameScreen::walkMarkerPending);
    }
}

TEST_F(TapTest, ATapOnAnOpenInfoBubbleMarksItPressed) {
    auto bubble = std::make_shared<InfoBubble>("exit", 380, 150);
    bubble->x = 380, bubble->y = 150, bubble->w = 60, bubble->h = 30;
    InfoBubble::bubbles.add(bubble);
    // World point (400, 160) lies inside the bubble, which spans x 380 to 440 and y 150 to 180.
    tap(300, 160);
    keys();
    clock.advance(301);
    keys();
    EXPECT_EQ(bubble->pressTimer, 10);
    EXPECT_FALSE(me->moveStep);
    InfoBubble::bubbles.clear();
}

// A line another character sent shows in the chat bar's shaded box; a tap inside that box opens the
// message log ten updates later, and a tap outside it walks.
TEST_F(TapTest, ATapOnTheChatLinesBoxOpensTheMessageLog) {
    if (!MainCanvas::panel) MainCanvas::panel = std::make_shared<TabPanel>();
    const auto panel = MainCanvas::panel;
    const auto& bar = GameScreen::chatBar;
    auto speaker = std::make_shared<Char>();
    speaker->id = 77;
    speaker->name = "Lan";
    bar->addChatLine("xin chào", speaker, false);
    bar->x = 300;
    bar->y = 60;
    const auto& b = *bar->bubble;
    // The shaded box is larger than the bubble's own box, so its corner is 23 px further left and
    // 5 px higher. These are screen coordinates, with no camera added.
    const int32_t left = bar->x + b.boxX - 23, top = bar->y + b.boxY - 5;
    groundAt(100 + 300, 240);
    tap(left + 2, top + 2);
    keys();
    clock.advance(301);
    keys();
    EXPECT_FALSE(me->moveStep) << "the tap opens the log instead of walking";
    EXPECT_EQ(bar->openMessagesCountdown, 10);
    // Nine updates take the countdown from 10 to 1; the tenth opens the log.
    for (int32_t i = 0; i < 9; ++i) bar->update();
    EXPECT_FALSE(panel->isShow);
    bar->update();
    EXPECT_EQ(panel->kind, TabPanel::PANEL_MESSAGE);
    EXPECT_TRUE(panel->isShow);

    panel->isShow = false;
    bar->openMessagesCountdown = 0;
    tap(300, top + b.boxH + 30);
    keys();
    clock.advance(301);
    keys();
    EXPECT_EQ(bar->openMessagesCountdown, 0);
    EXPECT_TRUE(me->moveStep) << "beside the box the tap walks";
}

TEST_F(TapTest, CameraDragStaysWithinTheMapAndIsNoTap) {
    GameScreen::camMaxX = 900;
    GameScreen::camMaxY = 200;
    // The camera moves against the finger, so a positive dx lowers cmx. The min and max values
    // bound it at each of the ten steps, and endX and endY are where it rests. The left limit is
    // 24, not 0.
    struct Case {
        std::string name;
        int32_t startX, startY, dx, dy;
        int32_t minX, maxX, minY, maxY, endX, endY;
    };
    const std::vector<Case> cases{
        {"past the left edge", 100, 0, 400, 0, 24, 100, 0, 0, 24, 0},
        {"past the top", 100, 50, 0, 300, 100, 100, 0, 50, 100, 0},
        {"past the right end", 850, 0, -400, 0, 850, 900, 0, 0, 900, 0},
        {"past the bottom", 100, 150, 0, -300, 100, 100, 150, 200, 100, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScreen::cmx = GameScreen::camTargetX = c.startX;
        GameScreen::cmy = GameScreen::camTargetY = c.startY;
        MainCanvas::pointerPressed(240, 160);
        keys();
        for (int32_t step = 1; step <= 10; ++step) {
            // Multiplying before dividing keeps the steps even and makes the last one exactly the
            // full distance.
            MainCanvas::pointerDragged(240 + c.dx * step / 10, 160 + c.dy * step / 10);
            keys();
            EXPECT_GE(GameScreen::cmx, c.minX);
            EXPECT_LE(GameScreen::cmx, c.maxX);
            EXPECT_GE(GameScreen::cmy, c.minY);
            EXPECT_LE(GameScreen::cmy, c.maxY);
            // If the target stayed behind, the camera would be drawn back to it after the drag.
            EXPECT_EQ(GameScreen::camTargetX, GameScreen::cmx);
            EXPECT_FALSE(me->isCameraTarget);
        }
        EXPECT_EQ(GameScreen::cmx, c.endX);
        EXPECT_EQ(GameScreen::cmy, c.endY);
        MainCanvas::pointerReleased(240 + c.dx, 160 + c.dy);
        keys();
        EXPECT_FALSE(screen->dragActive);
        EXPECT_EQ(screen->pendingTapMillis, 0) << "a long drag is not taken as a tap";
    }
}

TEST_F(TapTest, NearAnEdgeTheDragMovesTheCameraLess) {
    GameScreen::camMaxX = 900;
    GameScreen::camMaxY = 200;
    struct Case {
        int32_t startX, startY, dx, dy, x, y;
    };
    // A drag of 30 px in one step: the full move in the open, a third to a sixth of it past an edge.
    for (const Case c : {Case{300, 100, 30, 0, 270, 100}, Case{40, 100, 30, 0, 33, 100}, Case{890, 100, -30, 0, 895, 100},
                         Case{300, 10, 0, 30, 300, 5}}) {
        GameScreen::cmx = c.startX, GameScreen::cmy = c.startY;
        MainCanvas::pointerPressed(200, 150);
        keys();
        MainCanvas::pointerDragged(200 + c.dx, 150 + c.dy);
        keys();
        EXPECT_EQ(GameScreen::cmx, c.x) << c.startX << "," << c.startY;
        EXPECT_EQ(GameScreen::cmy, c.y) << c.startX << "," << c.startY;
        // Released and handled within the round, so the next press begins a new drag.
        MainCanvas::pointerReleased(200 + c.dx, 150 + c.dy);
        keys();
    }
}

}  // namespace
