/*
 * Paints one character six times with a client connected to a loopback server and then counts the
 * frames with command -63 that arrived.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/ActorState.h"
#include "actors/Char.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "support/DispatchClient.h"
#include "support/RecordingSurface.h"

namespace {

using testsupport::LoopbackServer;

// The pictures of a back item nobody has shown yet are asked of the server over the wire, once.
TEST(CharPaintLoopbackTest, AnUnseenBackItemIsAskedForOnceHoweverManyFramesArePainted) {
    actortest::ActorState actors;
    testsupport::DispatchClient client;
    ASSERT_TRUE(client.connect());
    GameScreen::cmx = GameScreen::cmy = 0;
    // The camera has to contain the point (200, 150), or the character would not be painted.
    GameScreen::screenWidth = 400, GameScreen::screenHeight = 300;
    auto c = std::make_shared<Char>();
    c->id = 7;
    c->bag = 44;
    c->state = 1;
    c->cx = 200, c->cy = 150;
    {
        testsupport::RecordingSurface surface;
        DrawContext g;
        for (int32_t k = 0; k < 6; ++k) c->paint(g);
    }
    // A request may still be under way when the painting ends, so frames are read until a wait
    // brings none; other commands are dropped.
    std::vector<LoopbackServer::Frame> asked;
    while (auto frame = client.server().readFrame(250))
        if (frame->command == -63) asked.push_back(*frame);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].payload, std::vector<uint8_t>{44});
    GameScreen::screenWidth = GameScreen::screenHeight = 0;
}

}  // namespace
