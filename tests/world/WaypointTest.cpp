/*
 * Tests map exits and the bubbles that announce them, from creation to the messages that leave the
 * map. Waypoint::create registers an exit and its bubble in static lists; the bubble's update
 * decides visibility and fires a tapped command, and the exit's perform then makes the character
 * walk or asks for the map change. The fixture supplies a flat map, a screen size and a character
 * with a position, and captures the outgoing messages. Walking isn't simulated: tests move the
 * character by hand and run the pending command themselves.
 */
#include <gtest/gtest.h>

#include "actors/Char.h"
#include "actors/Task.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "world/GuideHand.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

class MapExitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BitmapFont::init();
        TileMap::mapId = 20;
        TileMap::width = 100;  // 2400 pixels
        TileMap::height = 20;
        // One zero entry per cell, width times height, keeps the flag grid in step with the size
        // set above.
        TileMap::typeFlags.assign(100 * 20, 0);
        MainCanvas::w = 480;
        MainCanvas::h = 320;
        Char::clearOwnCharacter();
        Char::getOwnCharacter()->cx = 50;  // somewhere on the map, so moves are sent
        Char::getOwnCharacter()->cy = 300;
        Char::exitRequested = false;
        Char::movementLocked = false;
    }
    // Map, bubbles and character are static and would otherwise leak into later tests.
    void TearDown() override {
        TileMap::waypoints.clear();
        TileMap::typeFlags.clear();
        TileMap::width = TileMap::height = 0;
        InfoBubble::bubbles.clear();
        Char::clearOwnCharacter();
        Char::exitRequested = false;
        Char::movementLocked = false;
    }
    testsupport::CapturingSession session;
};

}  // namespace

TEST_F(MapExitTest, BubbleBoxMatchesTheExample) {
    InfoBubble bubble("Cong thanh pho", 400, 300);
    EXPECT_EQ(bubble.textWidth, 100);
    // Half the text width and one more pixel go left of the anchor: 400 - 50 - 1 = 349. The box is
    // the text width plus 10 wide, and its top lies its own height of 30 above the anchor.
    EXPECT_EQ(bubble.x, 349);
    EXPECT_EQ(bubble.y, 270);
    EXPECT_EQ(bubble.w, 110);
    EXPECT_EQ(bubble.h, 30);
    // The width goes by the number of characters here: nine give 60, ten give 100.
    EXPECT_EQ(InfoBubble("123456789", 400, 300).textWidth, 60);
    EXPECT_EQ(InfoBubble("1234567890", 400, 300).textWidth, 100);
}

TEST_F(MapExitTest, BubblesAtTheMapEdgesAreKeptInside) {
    // Centred on 10 the box would start at 10 - 51 = -41, so it has to be pushed right to at least
    // 31.
    InfoBubble left("Cong thanh pho", 10, 300);
    EXPECT_GE(left.x, 31);
    // Unshifted, the box would run from 2344 to 2454, beyond the 2400 pixels of the map; it must
    // end before 2370.
    InfoBubble right("Cong thanh pho", 2395, 300);
    EXPECT_LT(right.x + right.w, 2400 - 30);
}

TEST_F(MapExitTest, TappedBubblePerformsOnTheTenthUpdateOnce) {
    auto exit = Waypoint::create(100, 200, 140, 260, false, false, "Lang");
    ASSERT_NE(exit->popup, nullptr);
    // Stands for a tap. The timer counts down by one per update and the command runs when it
    // reaches 0.
    exit->popup->pressTimer = 10;
    for (int i = 0; i < 9; ++i) exit->popup->update();
    EXPECT_FALSE(Char::getOwnCharacter()->moveStep.has_value());
    exit->popup->update();
    ASSERT_TRUE(Char::getOwnCharacter()->moveStep.has_value());
    EXPECT_EQ(session.withCommand(-7).size(), 1u);
    // With the first step removed, a second run of the command would show up as a new step.
    Char::getOwnCharacter()->moveStep.reset();
    for (int i = 0; i < 20; ++i) exit->popup->update();
    EXPECT_FALSE(Char::getOwnCharacter()->moveStep.has_value());
}

TEST_F(MapExitTest, ExitsThatTheMapDoesNotUseAreSkipped) {
    struct Case {
        int32_t mapId;
        int8_t planet;
        int16_t minX;
        bool isOffline;
        bool kept;
    };
    // The same exit at x 10 is dropped on map 22 and kept on map 20. On map 7 the offline exit
    // stays only for planet 1 of the three planets tried.
    const Case cases[] = {
        {22, 0, 10, false, false}, {20, 0, 10, false, true}, {7, 0, 300, true, false},
        {7, 2, 300, true, false},  {7, 1, 300, true, true},  {45, 0, 300, false, false},
    };
    for (const Case& c : cases) {
        // create appends to both static lists, so they are emptied to let each case count from 0.
        TileMap::waypoints.clear();
        InfoBubble::bubbles.clear();
        TileMap::mapId = c.mapId;
        Char::getOwnCharacter()->planet = c.planet;
        auto exit = Waypoint::create(c.minX, 200, static_cast<int16_t>(c.minX + 40), 260, c.isOffline,
                                     c.isOffline, "Cong");
        EXPECT_EQ(TileMap::waypoints.size(), c.kept ? 1u : 0u) << c.mapId << " " << int(c.planet);
        EXPECT_EQ(InfoBubble::bubbles.size(), c.kept ? 1 : 0) << c.mapId;
        // An exit that isn't kept is still returned, but without a popup, so callers have to test
        // the pointer before using it.
        EXPECT_EQ(exit->popup != nullptr, c.kept) << c.mapId;
    }
}

TEST_F(MapExitTest, BubbleAnchorAndActionFollowTheExitKind) {
    auto door = Waypoint::create(200, 0, 240, 48, true, false, "Nha");
    // 12 + 18 is the box height of 30, taken off the anchor: 32 gives 2 here, and 200 - 24 = 176
    // gives 146 for the edge exit below.
    EXPECT_EQ(door->popup->y, 32 - 12 - 18);
    EXPECT_EQ(door->popup->command->action, Waypoint::ACTION_ENTER);
    EXPECT_TRUE(door->popup->autoShow);
    EXPECT_FALSE(door->popup->isShown);
    auto edge = Waypoint::create(600, 200, 640, 260, false, false, "Lang");
    EXPECT_EQ(edge->popup->y, 200 - 24 - 12 - 18);
    EXPECT_EQ(edge->popup->command->action, Waypoint::ACTION_WALK);
}

TEST_F(MapExitTest, EnteringFromAfarWalksThereThenAsksForTheMapChange) {
    auto door = Waypoint::create(200, 100, 240, 148, true, false, "Nha");
    // Set by hand, because a newly created door starts with its bubble not shown.
    door->popup->isShown = true;
    Char::getOwnCharacter()->cx = 500;
    Char::getOwnCharacter()->cy = 300;
    door->perform(Waypoint::ACTION_ENTER, nullptr);
    ASSERT_TRUE(Char::getOwnCharacter()->moveStep.has_value());
    // The goal is the middle of the door's width, (200 + 240) / 2 = 220, at its lower edge 148. It
    // lies left of 500, hence direction -1.
    EXPECT_EQ(Char::getOwnCharacter()->moveStep->xEnd, 220);
    EXPECT_EQ(Char::getOwnCharacter()->moveStep->yEnd, 148);
    EXPECT_EQ(Char::getOwnCharacter()->dir, -1);
    ASSERT_NE(Char::getOwnCharacter()->pendingCommand, nullptr);
    // The map change must wait for the arrival; until then it exists only as the pending command.
    EXPECT_TRUE(session.withCommand(-23).empty());

    Char::getOwnCharacter()->cx = 220;  // arrived: the walk's end performs the pending command
    Char::getOwnCharacter()->cy = 148;
    Char::getOwnCharacter()->pendingCommand->perform();
    EXPECT_EQ(session.withCommand(-7).size(), 1u);
    EXPECT_EQ(session.withCommand(-23).size(), 1u);
    EXPECT_TRUE(Char::exitRequested);
    EXPECT_TRUE(Char::movementLocked);
}

TEST_F(MapExitTest, OfflineEnterableExitSendsTheOtherMapChange) {
    Char::getOwnCharacter()->planet = 0;
    auto gate = Waypoint::create(200, 100, 240, 148, true, true, "Cong");
    gate->popup->isShown = true;
    // The character already stands inside the exit's box, so the request goes out at once without
    // a walk.
    Char::getOwnCharacter()->cx = 210;
    Char::getOwnCharacter()->cy = 120;
    gate->perform(Waypoint::ACTION_ENTER, nullptr);
    EXPECT_EQ(session.withCommand(-33).size(), 1u);
    EXPECT_TRUE(session.withCommand(-23).empty());
    EXPECT_TRUE(Char::exitRequested);
}

TEST_F(MapExitTest, WalkGoesToTheMiddleOfTallExits) {
    auto exit = Waypoint::create(600, 100, 640, 200, false, false, "Lang");
    exit->perform(Waypoint::ACTION_WALK, nullptr);
    EXPECT_EQ(Char::getOwnCharacter()->moveStep->xEnd, 620);
    // An exit 100 pixels high is entered at half its height, (100 + 200) / 2 = 150, while the one
    // of 20 pixels below uses its lower edge, 120.
    EXPECT_EQ(Char::getOwnCharacter()->moveStep->yEnd, 150);
    EXPECT_EQ(Char::getOwnCharacter()->dir, 1);
    auto flat = Waypoint::create(600, 100, 640, 120, false, false, "Lang");
    flat->perform(Waypoint::ACTION_WALK, nullptr);
    EXPECT_EQ(Char::getOwnCharacter()->moveStep->yEnd, 120);
}

TEST_F(MapExitTest, BubblesShowNearMeOrOnTheCameraInTheFirstTask) {
    struct Case {
        bool firstTask;
        int32_t meX, camX;
        bool hidden;
    };
    // The box spans 349..459, centred on 404; the camera shows 480 across.
    for (const Case& c : {Case{false, 50, 0, true}, Case{false, 380, 0, false}, Case{true, 50, 0, false},
                          Case{true, 380, 1000, true}}) {
        auto me = Char::getOwnCharacter();
        me->task = c.firstTask ? std::make_shared<Task>(0, 3, "", "", std::vector<std::optional<std::string>>{},
                                                        std::vector<int16_t>{}, 0,
                                                        std::vector<std::optional<std::string>>{})
                               : nullptr;
        me->cx = c.meX;
        GameScreen::cmx = c.camX;
        GameScreen::cmy = 0;
        InfoBubble bubble("Cong thanh pho", 400, 300);
        bubble.update();
        EXPECT_EQ(bubble.isHidden, c.hidden) << c.firstTask << " " << c.meX << " " << c.camX;
    }
}

TEST_F(MapExitTest, ExitBubbleShowsAfterFiftyUpdatesOrByTheFirstTaskStep) {
    auto exit = Waypoint::create(100, 200, 140, 260, false, false, "Lang");
    ASSERT_NE(exit->popup, nullptr);
    // Starts as true so that the updates before the fiftieth are seen to clear it, not merely to
    // leave it unset.
    GuideHand::edgeArrow = true;
    for (int i = 0; i < 49; ++i) exit->popup->update();
    EXPECT_FALSE(exit->popup->isShown);
    EXPECT_FALSE(GuideHand::edgeArrow);
    exit->popup->update();
    EXPECT_TRUE(exit->popup->isShown);
    EXPECT_TRUE(GuideHand::edgeArrow);

    struct Case {
        int8_t step;
        bool shown;
    };
    for (const Case& c : {Case{1, true}, Case{3, false}}) {
        Char::getOwnCharacter()->task = std::make_shared<Task>(
            0, c.step, "", "", std::vector<std::optional<std::string>>{}, std::vector<int16_t>{}, 0,
            std::vector<std::optional<std::string>>{});
        // Starts from the opposite of the expected value, so a single update has to change it:
        // step 1 shows the bubble without the wait of fifty updates, step 3 hides it.
        exit->popup->isShown = !c.shown;
        exit->popup->update();
        EXPECT_EQ(exit->popup->isShown, c.shown) << int(c.step);
    }
}
