/*
 * Checks how characters move between states on a flat tile map: walking queued points, jumping,
 * gliding, hovering, dying, teleporting and reviving, and which waypoints or map edges they find.
 * Most tests place a character in a numbered state, run some ticks and compare the recorded state,
 * frame and position of each tick. Calls such as moveTo, setPendingMove and startTeleportOut leave
 * work for a later tick, so results are read after map.run. Larger y is lower on the map, so a
 * rising character has a falling cy. My own character and the waypoint, bubble and effect lists
 * are static and are cleared between rows where they matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/ActorState.h"
#include "actors/SkillFixture.h"
#include "support/TileFixture.h"
#include "world/AttachedEffect.h"
#include "world/Waypoint.h"

using actortest::ActorState;
using actortest::otherCharAt;
using testsupport::TileFixture;

namespace {

constexpr int32_t kGroundY = TileFixture::kFlatGroundY;

std::vector<int32_t> statesOf(const std::vector<TileFixture::Tick>& ticks) {
    std::vector<int32_t> states;
    for (const auto& t : ticks) states.push_back(t.state);
    return states;
}

class CharMotionTest : public ::testing::Test {
  protected:
    // The teleport and revive tests look up effect templates by id, up to 173, so the table must
    // be filled first.
    void SetUp() override { actortest::fillEffectTemplates(200); }
    ActorState actors;
    TileFixture map{TileFixture::flatRows()};
};

}  // namespace

TEST_F(CharMotionTest, StatesFollowTheTilesTickByTick) {
    struct Case {
        std::string name;
        std::function<CharPtr()> make;
        std::vector<int32_t> states;
        int32_t lastFrame;
    };
    const std::vector<Case> cases = {
        {"still in the air falls on the next tick", [] { return otherCharAt(100, 100, 6); }, {4}, 7},
        {"a walk step from the air is flown",
         [] {
             auto c = otherCharAt(100, 100, 1);
             c->moveTo(150, 100, 0);
             return c;
         },
         {10},
         8},
        {"a jump that tops out stops in the air, then falls",
         [] {
             auto c = otherCharAt(100, 150, 3);
             c->vy = -2;
             return c;
         },
         {3, 6, 4},
         7},
        {"a dead body lies still", [] { return otherCharAt(100, kGroundY, 14); }, {14, 14, 14}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tick counter is zeroed before make builds the character, so each row starts from the
        // same tick whatever ran before it.
        MainCanvas::gameTick = 0;
        auto character = c.make();
        const auto ticks = map.run(*character, static_cast<int32_t>(c.states.size()));
        EXPECT_EQ(statesOf(ticks), c.states);
        EXPECT_EQ(ticks.back().frame, c.lastFrame);
    }
}

TEST_F(CharMotionTest, DeadCharacterStaysAndAlternatesEveryFifteenTicks) {
    auto body = otherCharAt(100, kGroundY, 14);
    const auto ticks = map.run(*body, 45);
    for (size_t i = 0; i < ticks.size(); ++i) {
        // The timer runs from 0 to 30 and wraps, giving a cycle of 31 ticks. Frame 0 shows on
        // ticks 1 to 4, frame 1 on 5 to 14, 0 on 15 to 19 and 1 on 20 to 29. Ticks 30 to 35 all
        // show frame 0, because the wrap at 31 restarts the timer.
        const int32_t timer = static_cast<int32_t>(i + 1) % 31;
        EXPECT_EQ(ticks[i].frame, timer % 15 >= 5 ? 1 : 0) << "tick " << i + 1;
        EXPECT_EQ(ticks[i].cx, 100);
        EXPECT_EQ(ticks[i].cy, kGroundY);
    }
}

TEST_F(CharMotionTest, StunnedCharacterHangsInTheAirUntilTheStunEnds) {
    auto c = otherCharAt(100, 100, 4);
    c->isStunned = true;
    for (const auto& t : map.run(*c, 20)) {
        EXPECT_EQ(t.cy, 100);
        EXPECT_EQ(t.state, 4);
    }
    // Only the stun held the character up. It was in the falling state 4 the whole time, so it
    // drops on the very next tick.
    c->clearStun();
    const auto after = map.run(*c, 30);
    EXPECT_GT(after.front().cy, 100);
    EXPECT_EQ(after.back().cy, kGroundY);
}

TEST_F(CharMotionTest, MyCharacterThatStopsFlyingHighHoversFortyTicksThenFalls) {
    auto me = Char::getOwnCharacter();
    me->cx = 200;
    me->cy = 60;
    me->state = 10;
    me->lastSentX = 200;
    me->lastSentY = 60;
    const auto ticks = map.run(*me, 21 + 40 + 3);
    // 21 level ticks in flight, then the fall starts with the hover.
    for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(ticks[i].state, 10) << "tick " << i + 1;
    EXPECT_EQ(ticks[20].state, 4);
    const int32_t hoverY = ticks[20].cy;
    // During the 40 hover ticks the character bobs exactly one pixel a tick and stays within 8
    // pixels of where the hover began. Index 61 is the first tick after them.
    for (int32_t i = 21; i < 61; ++i) {
        EXPECT_EQ(std::abs(ticks[i].cy - ticks[i - 1].cy), 1) << "tick " << i + 1;
        EXPECT_LE(std::abs(ticks[i].cy - hoverY), 8);
    }
    EXPECT_EQ(me->hoverFrames, 0);
    EXPECT_GT(ticks[63].cy, ticks[61].cy + 1);
}

TEST_F(CharMotionTest, MyCharacterKeepsTenPixelsFromTheMapSides) {
    auto me = Char::getOwnCharacter();
    const int32_t width = TileMap::pixelWidth();
    for (const auto& [start, expected] : std::vector<std::pair<int32_t, int32_t>>{
             {-50, 10}, {5, 10}, {200, 200}, {width - 3, width - 10}, {width + 40, width - 10}}) {
        me->cx = start;
        me->cy = kGroundY;
        me->state = 1;
        // A standing character does not use this speed: the row that starts at 200 is still at 200
        // after the tick.
        me->vx = 3;
        map.run(*me, 1);
        EXPECT_EQ(me->cx, expected) << "from " << start;
    }
}

TEST_F(CharMotionTest, OtherCharacterWalksThreeQueuedPointsAndStandsOnTheLast) {
    auto c = otherCharAt(100, kGroundY, 1);
    c->moveTo(130, kGroundY, 0);
    c->moveTo(160, kGroundY, 0);
    c->moveTo(190, kGroundY, 0);
    EXPECT_EQ(c->moveSteps.size(), 3);
    map.run(*c, 60);
    EXPECT_EQ(c->state, 1);
    EXPECT_EQ(c->cx, 190);
    EXPECT_EQ(c->cy, kGroundY);
    EXPECT_FALSE(c->moveStep);
}

TEST_F(CharMotionTest, MoveToJumpsBeyondAHundredPixelsAndQueuesWithin) {
    struct Case {
        int32_t x, y;
        bool jumps;
        int32_t act;
    };
    // The character starts at x 100. A distance of exactly 100 across or 300 up is still queued,
    // while 101 or 301 jumps. For queued points act is 1 for the same spot, 2 for sideways, 3 for
    // up and 4 for down. The row 30 across and 24 down gets 4, so going down wins over sideways.
    for (const Case& k : std::vector<Case>{{201, kGroundY, true, 0},
                                           {200, kGroundY, false, 2},
                                           {0, kGroundY, false, 2},
                                           {100, kGroundY - 301, true, 0},
                                           {100, kGroundY - 300, false, 3},
                                           {130, kGroundY + 24, false, 4},
                                           {100, kGroundY, false, 1}}) {
        SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
        auto c = otherCharAt(100, kGroundY, 2);
        // An older step is placed both in the queue and as the current one. A jump has to drop
        // both, while a queued move must land behind it at index 1.
        c->moveSteps.add(std::make_shared<MoveStep>(300, kGroundY, 2, 1));
        c->moveStep = MoveStep(300, kGroundY, 2, 1);
        c->moveTo(k.x, k.y, 0);
        EXPECT_EQ(c->state, 6);
        if (k.jumps) {
            EXPECT_EQ(c->cx, k.x);
            EXPECT_EQ(c->cy, k.y);
            EXPECT_EQ(c->frame, 25);
            EXPECT_EQ(c->moveSteps.size(), 0);
            EXPECT_FALSE(c->moveStep);
            // The jump leaves a ghost at the old x for 10 frames.
            EXPECT_EQ(c->ghostFrames, 10);
            EXPECT_EQ(c->ghostX, 100);
        } else {
            EXPECT_EQ(c->cx, 100);
            ASSERT_EQ(c->moveSteps.size(), 2);
            EXPECT_EQ(c->moveSteps.at(1)->act, k.act);
            EXPECT_EQ(c->stateBeforeMove, 2);
        }
    }
}

TEST_F(CharMotionTest, MoveToMyOwnPointIsTakenAsIs) {
    auto c = otherCharAt(100, kGroundY, 1);
    // A move to the current spot is not dropped: it is queued with act 1 and dir 0, and one tick
    // uses it up.
    c->moveTo(100, kGroundY, 0);
    ASSERT_EQ(c->moveSteps.size(), 1);
    EXPECT_EQ(c->moveSteps.at(0)->act, 1);
    EXPECT_EQ(c->moveSteps.at(0)->dir, 0);
    map.run(*c, 1);
    EXPECT_EQ(c->cx, 100);
    EXPECT_EQ(c->cy, kGroundY);
    EXPECT_FALSE(c->moveStep);
    EXPECT_EQ(c->moveSteps.size(), 0);
}

TEST_F(CharMotionTest, KilledCharacterIsThrownToItsPointAndLaidDown) {
    auto c = otherCharAt(100, kGroundY, 1);
    c->typePk = 3;
    c->fightPartnerId = 5;
    // Without deathDelayed this call kills at once, clearing hp, typePk and the fight partner, for
    // which -9999 means none. The body then rises on the first tick, flies to x 160 and ends lying
    // in state 14.
    c->stopAndStand(160, kGroundY);
    EXPECT_EQ(c->state, 5);
    EXPECT_EQ(c->hp, 0);
    EXPECT_EQ(c->typePk, 0);
    EXPECT_EQ(c->fightPartnerId, -9999);
    const auto ticks = map.run(*c, 40);
    EXPECT_LT(ticks.front().cy, kGroundY);
    EXPECT_EQ(c->state, 14);
    EXPECT_EQ(c->cx, 160);
    EXPECT_EQ(c->cy, kGroundY);
}

TEST_F(CharMotionTest, PendingDeathFlightStartsAfterTheNextStateRoutine) {
    auto c = otherCharAt(100, kGroundY, 1);
    // A pending point of 0, 0 means that nothing is pending, so the tick leaves state 1 alone. The
    // fields return to these values once a real point has been taken.
    c->setPendingMove(0, 0);
    map.run(*c, 1);
    EXPECT_EQ(c->state, 1);
    c->setPendingMove(150, kGroundY);
    map.run(*c, 1);
    EXPECT_EQ(c->state, 5);
    EXPECT_EQ(c->targetX, 150);
    EXPECT_EQ(c->pendingMoveX, 0);
    EXPECT_EQ(c->pendingMoveY, 0);
}

TEST_F(CharMotionTest, PendingTeleportTakesEffectOnTheNextUpdate) {
    struct Case {
        int8_t kind;
        int16_t y;
        int32_t effect, state;
    };
    // Kind 1 shows effect 173, records the new x as already sent and clears noMoveSend. Kinds 0
    // and 2 show effect 60 and leave both as they were. The last row arrives at y 100, in the air,
    // and so ends in the falling state 4.
    for (const Case& k : std::vector<Case>{{1, kGroundY, 173, 1}, {0, kGroundY, 60, 1}, {2, 100, 60, 4}}) {
        SCOPED_TRACE(k.kind);
        EffectBase::worldEffects.clear();
        auto me = Char::getOwnCharacter();
        me->cx = 50;
        me->cy = kGroundY;
        me->state = 1;
        me->lastSentX = 50;
        me->lastSentY = kGroundY;
        me->noMoveSend = true;
        me->startTeleportOut(300, k.y, k.kind);
        // The call only records the teleport; the position changes on the next tick.
        EXPECT_EQ(me->cx, 50);
        map.run(*me, 1);
        EXPECT_FALSE(me->teleportPending);
        EXPECT_EQ(me->cx, 300);
        EXPECT_EQ(me->cy, k.y);
        EXPECT_EQ(me->state, k.state);
        EXPECT_EQ(me->lastSentX, k.kind == 1 ? 300 : 50);
        EXPECT_EQ(me->noMoveSend, k.kind != 1);
        ASSERT_EQ(EffectBase::worldEffects.size(), 1);
        const auto effect = std::dynamic_pointer_cast<AttachedEffect>(EffectBase::worldEffects.at(0));
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->template_->id, k.effect);
        EXPECT_EQ(effect->x, 300);
        Char::clearOwnCharacter();
    }
}

TEST_F(CharMotionTest, MyFinishedTeleportInPlaysAnimationThirtyEight) {
    skilltest::SkillState skills;
    skilltest::fillSkillPaints(40, 3);
    struct Case {
        int16_t y;
        int32_t variant;
    };
    for (const Case& k : std::vector<Case>{{kGroundY, 0}, {100, 1}}) {
        SCOPED_TRACE(k.y);
        auto me = Char::getOwnCharacter();
        me->cx = 50;
        me->cy = kGroundY;
        me->state = 1;
        // The character starts on the ground in both rows, so the variant follows the arrival
        // height: 0 on the ground and 1 in the air.
        me->teleportIn = std::array<int16_t, 3>{10, 300, k.y};
        map.run(*me, 1);
        EXPECT_FALSE(me->teleportIn);
        ASSERT_TRUE(me->skillPaint);
        EXPECT_EQ(me->skillPaint->id, 38);
        EXPECT_EQ(me->skillPaintVariant, k.variant);
        Char::clearOwnCharacter();
    }
}

TEST_F(CharMotionTest, ReviveStandsWithFullHpAndMp) {
    auto c = otherCharAt(100, kGroundY, 14);
    c->hp = 0;
    c->maxHp = 500;
    c->mp = 3;
    c->maxMp = 70;
    c->revive();
    EXPECT_EQ(c->hp, 500);
    EXPECT_EQ(c->mp, 70);
    EXPECT_EQ(c->state, 1);
    ASSERT_EQ(EffectBase::worldEffects.size(), 1);
    const auto effect = std::dynamic_pointer_cast<AttachedEffect>(EffectBase::worldEffects.at(0));
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->template_->id, 109);
    EXPECT_EQ(effect->loops, 2);
}

TEST_F(CharMotionTest, AnotherCharacterRevivedLeavesMyDeathMenu) {
    auto screen = GameScreen::getInstance();
    GameScreen::reviveCommand = std::make_shared<Command>("Exhausted", 11038);
    screen->center = GameScreen::reviveCommand;
    GameScreen::hudMode = 0;
    // Reviving someone else must not touch the screen. Only my own revival takes the command off
    // the centre key, drops it and brings hudMode back to 1.
    otherCharAt(100, kGroundY, 14)->revive();
    EXPECT_EQ(screen->center, GameScreen::reviveCommand);
    Char::getOwnCharacter()->revive();
    EXPECT_FALSE(screen->center);
    EXPECT_FALSE(GameScreen::reviveCommand);
    EXPECT_EQ(GameScreen::hudMode, 1);
}

TEST_F(CharMotionTest, WaypointAtFeetIsAnOnlineEntrance) {
    auto c = otherCharAt(100, kGroundY, 1);
    EXPECT_FALSE(c->findWaypointAtFeet());
    // This box has both flags set, so it is an entrance but an offline one, and it is passed over.
    // The next is online but no entrance. The third is both online and an entrance, and matches
    // with no width or height, so the edges of a box count as inside.
    map.addWaypoint(90, 200, 110, 250, true, true);
    EXPECT_FALSE(c->findWaypointAtFeet());
    map.addWaypoint(100, 240, 100, 240, false);
    EXPECT_FALSE(c->findWaypointAtFeet());
    map.addWaypoint(100, 240, 100, 240, true);
    EXPECT_EQ(c->findWaypointAtFeet(), TileMap::waypoints.back());
}

TEST_F(CharMotionTest, StandingOnWaypointStopsOnlyAtAHiddenBubbleOfAFullList) {
    auto c = otherCharAt(100, kGroundY, 1);
    struct Case {
        std::string name;
        bool popupHidden;
        std::vector<bool> bubblesShown;
        bool found;
    };
    const std::vector<Case> cases = {
        {"a hidden popup of its own does not stop the walk", true, {}, true},
        {"a short bubble list does not stop it", false, {false}, true},
        {"a hidden bubble at the index of a full list stops it", false, {false, true}, false},
        {"shown bubbles let it go on", true, {true, true}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (bool offline : {true, false}) {
            TileMap::waypoints.clear();
            // This first waypoint lies away from the character, and the one under its feet comes
            // second. In the third row the hidden bubble is at index 0, so the search stops at the
            // first waypoint and never reaches the second. With one bubble for two waypoints the
            // lists differ in length and the bubbles are ignored.
            map.addWaypoint(0, 0, 10, 10, true, offline);
            TileMap::waypoints.back()->popup = std::make_shared<InfoBubble>("", 0, 0);
            TileMap::waypoints.back()->popup->isShown = !k.popupHidden;
            map.addWaypoint(90, 200, 110, 250, true, offline);
            const auto held = TileMap::waypoints.back();
            for (bool shown : k.bubblesShown) {
                InfoBubble::bubbles.add(std::make_shared<InfoBubble>("", 0, 0));
                InfoBubble::bubbles.last()->isShown = shown;
            }
            const auto found = offline ? c->isStandingOnWaypointA() : c->isStandingOnWaypointB();
            EXPECT_EQ(found, k.found ? held : nullptr) << offline;
            // The list is static, and bubbles left over would change its length against the
            // waypoints in the next round.
            InfoBubble::bubbles.clear();
        }
    }
}

TEST_F(CharMotionTest, PitMapsExitNearTheBottomEdge) {
    auto me = Char::getOwnCharacter();
    const int32_t bottom = TileMap::pixelHeight();
    struct Case {
        int32_t mapId, y;
        bool exit;
    };
    // The exit zone is the lowest 48 pixels, with the edge included: bottom - 48 is an exit and
    // bottom - 49 is not. Map 1 has no such zone, even at the same height.
    for (const Case& k : std::vector<Case>{{45, bottom - 48, true},
                                           {46, bottom - 10, true},
                                           {48, bottom - 48, true},
                                           {45, bottom - 49, false},
                                           {1, bottom - 48, false}}) {
        TileMap::mapId = k.mapId;
        me->cy = k.y;
        EXPECT_EQ(me->isAtMapExit(), k.exit) << "map " << k.mapId << " y " << k.y;
    }
}

TEST_F(CharMotionTest, AutoJumpPosesUntilItTopsOut) {
    auto c = otherCharAt(100, 200, 9);
    // The hop slows by one each tick: from 200 it rises by 4, 3, 2 and 1, giving 196, 193, 191 and
    // 190. The speed is then used up, so the fourth tick switches to state 6, sets hopDone and
    // leaves vy at 1 for the fall.
    c->hopSpeed = -4;
    const auto ticks = map.run(*c, 4);
    std::vector<int32_t> frames, ys;
    for (const auto& t : ticks) {
        frames.push_back(t.frame);
        ys.push_back(t.cy);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{8, 9, 10, 11}));
    EXPECT_EQ(ys, (std::vector<int32_t>{196, 193, 191, 190}));
    EXPECT_EQ(statesOf(ticks), (std::vector<int32_t>{9, 9, 9, 6}));
    EXPECT_TRUE(c->hopDone);
    EXPECT_EQ(c->vy, 1);
}

TEST_F(CharMotionTest, GlideDescendsAtMostThreePixelsATickAndRestsOnTheGround) {
    auto c = otherCharAt(100, 100, 12);
    c->vy = 1;
    const auto ticks = map.run(*c, 80);
    int32_t lastY = 100;
    for (const auto& t : ticks) {
        // The last step snaps onto the ground cell's top.
        if (t.cy != kGroundY) {
            EXPECT_LE(t.cy - lastY, 3) << "tick " << t.tick;
        }
        // The landing step is checked here too: the snap may be larger than three pixels, but it
        // must not lift the character.
        EXPECT_GE(t.cy, lastY);
        lastY = t.cy;
    }
    EXPECT_EQ(c->cy, kGroundY);
    // Landing does not end the glide: the state stays 12 and only the speed is cleared.
    EXPECT_EQ(c->state, 12);
    EXPECT_EQ(c->vy, 0);
}
