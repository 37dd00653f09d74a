/*
 * Takes a client along the whole road from login to standing on a map and checks what it finds
 * there. The steps follow a fixed order: log in, load the game data, receive tile types and task,
 * receive the own character, enter the map. Entering returns the position message the client sent,
 * or nothing if it sent none.
 */
#include <gtest/gtest.h>

#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "dispatch/GameDataState.h"
#include "play/GameScreen.h"
#include "support/MapRoad.h"
#include "world/TileMap.h"

using namespace testsupport;

namespace {

// Reads a big-endian short: bytes 1 and 44 give 1 * 256 + 44 = 300, and 255, 255 gives -1 through
// the cast.
int16_t shortAt(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int16_t>((bytes.at(at) << 8) | bytes.at(at + 1));
}

class MapArrivalLoopbackTest : public ::testing::Test {
  protected:
    // Declared first, so the reset runs before the client is made and again after it is gone. The
    // road refers to the client and therefore comes last.
    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
};

}  // namespace

TEST_F(MapArrivalLoopbackTest, TheRoadEndsOnTheMapWithItsActors) {
    ASSERT_TRUE(road.logIn());
    ASSERT_TRUE(road.loadGameData());
    road.sendTileTypesAndTask();
    road.sendMyCharacter(MapRoad::defaultCharacter());
    const auto body = MapRoad::defaultBody();
    const auto move = road.enterMap(MapRoad::defaultHeader(), body, 20, 20, 8);
    ASSERT_TRUE(move.has_value());
    // The position goes out one pixel above the arrival point.
    ASSERT_GE(move->payload.size(), 5u);
    // One byte comes before the coordinates: x is in bytes 1 and 2, y in 3 and 4, hence at least
    // five bytes.
    EXPECT_EQ(shortAt(move->payload, 1), body.x);
    EXPECT_EQ(shortAt(move->payload, 3), body.y - 1);

    road.tick(5);
    EXPECT_EQ(MainCanvas::currentScreen, GameScreen::instance);
    ASSERT_EQ(GameScreen::mobs.size(), 2);
    EXPECT_EQ(GameScreen::mobs.at(0)->mobId, 0);
    EXPECT_EQ(GameScreen::mobs.at(1)->mobId, 1);
    ASSERT_EQ(GameScreen::npcs.size(), 1);
    EXPECT_NE(GameScreen::npcs.at(0)->npcTemplate->npcTemplateId, 6);
    EXPECT_EQ(GameScreen::items.size(), 1);
    EXPECT_EQ(TileMap::mapId, 21);
    const auto me = Char::getOwnCharacter();
    EXPECT_EQ(me->name, "Hero");
    EXPECT_EQ(me->skills.size(), 1);
    ASSERT_EQ(me->bagItems.size(), 1u);
    EXPECT_NE(me->bagItems[0], nullptr);
    EXPECT_EQ(me->cx, body.x);
    EXPECT_EQ(me->cy, body.y);
    EXPECT_EQ(me->state, 1);
    EXPECT_FALSE(Char::isLoadingMap);
}

TEST_F(MapArrivalLoopbackTest, NoJumpOnEnterSendsNoPositionAfterTheGrid) {
    AutoAssistant::isNoJumpOnEnter = true;
    ASSERT_TRUE(road.logIn());
    ASSERT_TRUE(road.loadGameData());
    road.sendTileTypesAndTask();
    road.sendMyCharacter(MapRoad::defaultCharacter());
    // Without the position message the arrival still completes and the play screen is shown.
    EXPECT_FALSE(road.enterMap(MapRoad::defaultHeader(), MapRoad::defaultBody(), 20, 20, 8).has_value());
    EXPECT_EQ(MainCanvas::currentScreen, GameScreen::instance);
}
