/*
 * Checks which of two sessions a request leaves by, and what a character move sends and changes.
 * The routing tests run requests through the four combinations of the second session's flags and
 * count the messages on both sides. The move tests put the own character on a small map, call
 * sendCharMove, and check the payload as well as the state left in the character and GameScreen.
 * Much of that state is static, so reset() rebuilds it before a case.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "dispatch/MessageDispatcher.h"
#include "net/GameSession.h"
#include "net/RequestSenderFixture.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

using namespace requesttest;

namespace {

// `no` stays on the main session, `yes` takes the second one when it is ready, and
// `yesWithFallback` also sets isMainSessionFallback when it has to take the main one.
enum class Chooses { no, yes, yesWithFallback };

struct RoutedRequest {
    const char* name;
    std::function<void(RequestSender&)> send;
    Chooses chooses;
};

std::vector<RoutedRequest> routedRequests() {
    using R = RequestSender&;
    return {
        {"requestResource", [](R r) { r.requestResource(3, std::nullopt); }, Chooses::yesWithFallback},
        {"sendImageSources", [](R r) { r.sendImageSources({}); }, Chooses::yesWithFallback},
        {"requestIcon", [](R r) { r.requestIcon(5); }, Chooses::yes},
        {"requestBackgroundItemImage", [](R r) { r.requestBackgroundItemImage(5); }, Chooses::yes},
        {"request87", [](R r) { r.request87(); }, Chooses::yes},
        {"sendNotMap6", [](R r) { r.sendNotMap6(); }, Chooses::yes},
        {"sendNotMap7", [](R r) { r.sendNotMap7(); }, Chooses::yes},
        {"sendNotMap8", [](R r) { r.sendNotMap8(); }, Chooses::yes},
        {"sendNotMap13", [](R r) { r.sendNotMap13(); }, Chooses::no},
        {"requestImageByName", [](R r) { r.requestImageByName("x"); }, Chooses::no},
        {"openNpcMenu", [](R r) { r.openNpcMenu(5); }, Chooses::no},
    };
}

}  // namespace

class RequestSenderRoutingTest : public RequestSenderFixture {
  protected:
    void TearDown() override {
        // requestIcon asks the canvas to connect the main session; that attempt must end here.
        GameSession::getInstance().close();
        RequestSenderFixture::TearDown();
    }
};

TEST_F(RequestSenderRoutingTest, ChooserUsesTheSecondSessionOnlyWhenConnectedAndNotConnecting) {
    struct State {
        bool connected;
        bool connecting;
    };
    for (const State state :
         {State{false, false}, State{true, true}, State{false, true}, State{true, false}}) {
        // Connected alone is not enough: with {true, true} the request must still go to the main
        // session.
        const bool secondReady = state.connected && !state.connecting;
        for (const RoutedRequest& request : routedRequests()) {
            secondConnected = state.connected;
            secondConnecting = state.connecting;
            // The sender does not clear this flag itself, so a value set by one row would show up
            // in the next.
            RequestSender::isMainSessionFallback = false;
            main.clear();
            second.clear();
            request.send(sender());
            const std::string what = std::string(request.name) + " connected " +
                                     std::to_string(state.connected) + " connecting " +
                                     std::to_string(state.connecting);
            const bool viaSecond = secondReady && request.chooses != Chooses::no;
            EXPECT_EQ(second.sent().size(), viaSecond ? 1u : 0u) << what;
            EXPECT_EQ(main.sent().size(), viaSecond ? 0u : 1u) << what;
            EXPECT_EQ(RequestSender::isMainSessionFallback.load(),
                      !secondReady && request.chooses == Chooses::yesWithFallback)
                << what;

            // The choice was for that message only.
            main.clear();
            // requestZoneList does not choose a session, so it must reach main even right after a
            // request that went through the second one.
            sender().requestZoneList();
            EXPECT_EQ(main.sent().size(), 1u) << what;
        }
    }
}

// The first call finds the second session down, takes main and sets the flag. The second call goes
// through the second session, yet the flag stays set.
TEST_F(RequestSenderRoutingTest, FallbackFlagIsNeverCleared) {
    sender().sendImageSources({});
    secondConnected = true;
    sender().sendImageSources({});
    EXPECT_TRUE(RequestSender::isMainSessionFallback);
    EXPECT_EQ(second.sent().size(), 1u);
}

namespace {

// My character on a 10 x 10 map whose bottom row is ground; the position is in the air unless moved.
class CharMoveTest : public RequestSenderFixture {
  protected:
    void SetUp() override {
        RequestSenderFixture::SetUp();
        reset();
    }
    // A fresh character, map and capture for one case.
    void reset() {
        main.clear();
        Char::clearOwnCharacter();
        me = Char::getOwnCharacter();
        // The last sent position equals the current one, so a case must change cx or cy before
        // there is a move to send.
        me->cx = me->lastSentX = 100;
        me->cy = me->lastSentY = 100;
        me->mp = 1000;
        me->maxMp = 250;
        TileMap::width = 10;
        TileMap::height = 10;
        TileMap::typeFlags.assign(100, 0);
        // Cells are stored row by row, so row 9 fills indexes 90 to 99.
        for (int col = 0; col < 10; ++col) TileMap::typeFlags[col + 9 * 10] = 2;
        Char::exitRequested = false;
        MessageDispatcher::isQueueOnHold = false;
        GameScreen::timingState = 0;
        GameScreen::mpBarHold = false;
        // A non-zero start value shows whether the move set the counter back to 0.
        GameScreen::mpBarHoldTicks = 7;
    }
    void TearDown() override {
        Char::clearOwnCharacter();
        TileMap::typeFlags.clear();
        Char::exitRequested = false;
        MessageDispatcher::isQueueOnHold = false;
        RequestSenderFixture::TearDown();
    }

    CharPtr me;
};

}  // namespace

TEST_F(CharMoveTest, GuardsStopTheMoveBeforeAnythingChanges) {
    const std::vector<std::pair<const char*, std::function<void(Char&)>>> guards = {
        {"map exit requested", [](Char&) { Char::exitRequested = true; }},
        {"position unchanged", [](Char& c) { c.cx = c.lastSentX; }},
        {"messages on hold", [](Char&) { MessageDispatcher::isQueueOnHold = true; }},
        {"arriving by ship", [](Char& c) { c.isTeleportHidden = true; }},
        {"cy 0", [](Char& c) { c.cy = 0; }},
        {"cy negative", [](Char& c) { c.cy = -5; }},
        {"no move send", [](Char& c) { c.noMoveSend = true; }},
    };
    for (const auto& [name, apply] : guards) {
        reset();
        // Without a guard this step of 30 would be sent; the unchanged-position guard undoes it by
        // setting cx back to 100.
        me->cx = 130;
        apply(*me);
        const int32_t mpBefore = me->mp;
        sender().sendCharMove();
        EXPECT_TRUE(main.sent().empty()) << name;
        EXPECT_EQ(me->lastSentX, 100) << name;
        EXPECT_EQ(me->mp, mpBefore) << name;
        EXPECT_EQ(GameScreen::timingState, 0) << name;
    }
}

// The first payload byte is 1 in the air and 0 on the ground, x is present in all three cases, and
// y follows only if it changed. In the ground case, y 221 in cells of 24 falls in row 9 and x 100
// in column 4, which is index 94, a ground cell.
TEST_F(CharMoveTest, SendsGroundFlagAndOnlyTheChangedRow) {
    struct Case {
        const char* name;
        int32_t cx, cy;
        Bytes payload;
    };
    const std::vector<Case> cases = {
        {"x only, in the air", 130, 100, cat({B(1), S(130)})},
        {"x and y, in the air", 130, 120, cat({B(1), S(130), S(120)})},
        {"y only, on the ground", 100, 9 * 24 + 5, cat({B(0), S(100), S(9 * 24 + 5)})},
    };
    for (const Case& c : cases) {
        reset();
        me->cx = c.cx;
        me->cy = c.cy;
        me->dir = -1;
        me->state = 3;
        sender().sendCharMove();
        const auto sent = main.sent();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].command, -7) << c.name;
        EXPECT_EQ(sent[0].payload, c.payload) << c.name;
        EXPECT_EQ(me->lastSentX, c.cx) << c.name;
        EXPECT_EQ(me->lastSentY, c.cy) << c.name;
        EXPECT_EQ(me->lastSentDir, -1) << c.name;
        EXPECT_EQ(me->lastSentState, 3) << c.name;
        EXPECT_EQ(GameScreen::timingState, 1) << c.name;
    }
    // The same position again sends nothing more.
    sender().sendCharMove();
    // main is not cleared after the last case, so the count of 1 is that case's own message.
    EXPECT_EQ(main.sent().size(), 1u);
}

// The table fits a cost of one mana per full 100 of maxMp, doubled for transformKind 1: 250 gives
// 2, so 1000 becomes 998 or, doubled, 996, while 99 gives 0. A mount removes the cost but still
// holds the bar; tutorialDone false skips both.
TEST_F(CharMoveTest, FlyingCostsManaAsTheCharacterAllows) {
    struct Case {
        const char* name;
        int32_t mp, maxMp;
        int8_t transformKind;
        bool tutorialDone, hasMount;
        int32_t mpAfter;
        bool holdsBar;
    };
    const std::vector<Case> cases = {
        {"monkey form costs twice", 1000, 250, 1, true, false, 996, true},
        {"plain form", 1000, 250, 0, true, false, 998, true},
        {"below 100 max costs nothing", 1000, 99, 1, true, false, 1000, true},
        {"never below zero", 3, 250, 1, true, false, 0, true},
        {"with a mount", 1000, 250, 1, true, true, 1000, true},
        {"first tasks not done", 1000, 250, 1, false, false, 1000, false},
    };
    for (const Case& c : cases) {
        reset();
        me->mp = c.mp;
        me->maxMp = c.maxMp;
        me->transformKind = c.transformKind;
        me->tutorialDone = c.tutorialDone;
        me->hasMount = c.hasMount;
        me->cx = 130;
        sender().sendCharMove();
        EXPECT_EQ(me->mp, c.mpAfter) << c.name;
        EXPECT_EQ(GameScreen::mpBarHold.load(), c.holdsBar) << c.name;
        EXPECT_EQ(GameScreen::mpBarHoldTicks, c.holdsBar ? 0 : 7) << c.name;
    }
    // Standing costs nothing.
    reset();
    me->cy = 9 * 24;
    sender().sendCharMove();
    EXPECT_EQ(me->mp, 1000);
    EXPECT_FALSE(GameScreen::mpBarHold);
}

// Row 10 has no cells in the 100-entry map, so the send fails after lastSentY is stored but before
// timingState changes. The second call then sees an unchanged position and stops at the guard.
TEST_F(CharMoveTest, AFailedMoveKeepsTheSentPositionButIsNotCounted) {
    me->cy = 24 * 10;  // a row below the map
    sender().sendCharMove();
    EXPECT_TRUE(main.sent().empty());
    EXPECT_EQ(me->lastSentY, 24 * 10);
    EXPECT_EQ(GameScreen::timingState, 0);
    sender().sendCharMove();  // nothing changed since
    EXPECT_TRUE(main.sent().empty());
}
