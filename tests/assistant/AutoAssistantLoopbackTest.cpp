#include <gtest/gtest.h>

#include <map>

#include "actors/Char.h"
#include "actors/CharClass.h"
#include "app/Main.h"
#include "assistant/AutoAssistant.h"
#include "dispatch/GameDataState.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "platform/Host.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/MapRoad.h"

using namespace testsupport;

namespace {

class AssistantLoopbackTest : public ::testing::Test {
  protected:
    // Frames the server gets within a short wait, counted by command.
    std::map<int8_t, int> framesByCommand() {
        std::map<int8_t, int> counts;
        while (const auto frame = client.server().readFrame(300)) ++counts[frame->command];
        return counts;
    }

    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
};

TEST_F(AssistantLoopbackTest, AfterTheFirstMapLoadTheTickRunsItsHeartbeats) {
    // The consignment repeat runs on every tick, so its requests show when the tick runs.
    AutoAssistant::isAutoConsign = true;
    RequestSender::lastConsignAction = 1, RequestSender::lastConsignQuantity = 1;
    ASSERT_TRUE(road.logIn());
    ASSERT_TRUE(road.loadGameData());
    road.tick(20);
    EXPECT_FALSE(AutoAssistant::isEnabled);
    EXPECT_EQ(framesByCommand()[-100], 0) << "no tick before the first map load";
    EXPECT_FLOAT_EQ(platform::Host::timeScale(), 1.5f);  // the start-up step ran with the HUD pictures

    AutoAssistant::isEnteringZone = true;
    road.sendTileTypesAndTask();
    road.sendMyCharacter(MapRoad::defaultCharacter());
    const auto body = MapRoad::defaultBody();
    const auto jump = road.enterMap(MapRoad::defaultHeader(), body, 20, 20, 8);
    ASSERT_TRUE(jump.has_value());
    EXPECT_TRUE(AutoAssistant::isEnabled);
    EXPECT_FALSE(AutoAssistant::isEnteringZone);
    const auto me = Char::getOwnCharacter();
    EXPECT_EQ(me->cy, body.y);  // one pixel up for the move, then back
    framesByCommand();

    // Every stamp of the real ticks so far lies well before the fake clock's start.
    FakeClock clock(SysUtil::nowMillis() + 100000);
    GameScreen::serverNotices.clear();
    const int ticks = client.host().runFor(clock, 2000);
    EXPECT_EQ(ticks, 120);  // 40 × 1.5 ticks a second
    ASSERT_TRUE(me->hasDisciple);
    auto counts = framesByCommand();
    EXPECT_EQ(counts[29], 4);    // every 500 ms
    EXPECT_EQ(counts[-107], 3);  // every 750 ms while the pet flag is set
    EXPECT_EQ(counts[-100], 3);  // every 750 ms
    ASSERT_EQ(GameScreen::serverNotices.size(), 1u);
    EXPECT_EQ(GameScreen::serverNotices.back(), "Dravik Siêu Cấp Vip Pro");

    me->hasDisciple = false;
    client.host().runFor(clock, 2000);
    counts = framesByCommand();
    EXPECT_EQ(counts[29], 4);
    EXPECT_EQ(counts[-107], 0);

    // The skill slots follow my class's skills every 2,000 ms.
    const auto& templates = me->charClass ? me->charClass->skillTemplates : std::vector<SkillTemplatePtr>{};
    for (size_t k = 0; k < templates.size() && k < 10; ++k)
        EXPECT_EQ(GameScreen::keySkills[k], me->findSkillByTemplate(templates[k])) << k;

    // The play screen takes shown notices off its list, so only new ones are counted from here.
    GameScreen::serverNotices.clear();
    clock.advance(90000 - 4000 - 100);
    client.host().tick();
    EXPECT_TRUE(GameScreen::serverNotices.empty());
    clock.advance(120);
    client.host().tick();
    EXPECT_EQ(GameScreen::serverNotices.size(), 1u);
}

}  // namespace
