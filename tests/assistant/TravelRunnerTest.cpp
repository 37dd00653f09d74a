/*
 * Tests the travel assistant without a server: the graph is built by hand, the clock is advanced
 * by the test, and a map change is played by writing TileMap::mapId. Single link steps are run
 * through TravelRunner::runStep and judged by the requests they record. Whole journeys start with
 * setTarget or a chat command and advance only through AutoTravel::tick, which finds the route,
 * sends steps, waits and reroutes. The remaining tests cover the chat commands, the map chooser,
 * the transport list and the ground search. Much of the state is static, so tests set the values
 * they depend on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ItemTime.h"
#include "actors/MapKindInfo.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "assistant/AutoTravel.h"
#include "assistant/InfoBar.h"
#include "assistant/MapTable.h"
#include "assistant/TravelRunner.h"
#include "panel/TabPanel.h"
#include "play/FocusFixture.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

using Bytes = std::vector<int8_t>;

class TravelRunnerTest : public playtest::FocusFixture {
  protected:
    void SetUp() override {
        FocusFixture::SetUp();
        // An existing panel or menu is kept, with whatever it holds, so a test that depends on its
        // rows, commands or kind sets them first.
        if (!MainCanvas::panel) MainCanvas::panel = std::make_shared<TabPanel>();
        if (!MainCanvas::menu) MainCanvas::menu = std::make_shared<CommandMenu>();
        table = MapTable::getInstance();
    }
    // How many of each step request went out: 33, 32, -91.
    std::vector<size_t> stepCounts() { return {sent(33), sent(32), sent(-91)}; }
    // A graph of Position links along the maps, each step to (100, 240).
    void chainGraph(const std::vector<int32_t>& maps) {
        // Any earlier graph is dropped first. The target x grows by 24 with each link: {0, 1, 2,
        // 24} gives the links 0 to 1, 1 to 2 and 2 to 24 the x values 100, 124 and 148. A list of
        // fewer than two maps leaves the graph empty.
        table->graph.emplace();
        for (size_t i = 0; i + 1 < maps.size(); ++i)
            table->addLink(maps[i], maps[i + 1], MapLinkType::Position, std::vector<int32_t>{100 + 24 * int(i), 240});
    }
    // Ticks the travel every 50 ms for the time given.
    void run(int64_t millis) {
        // The first tick comes before any time passes: run(1000) ticks 20 times, at 0 to 950 ms,
        // and leaves the clock 1000 ms on.
        for (int64_t t = 0; t < millis; t += 50) {
            AutoTravel::tick();
            clock.advance(50);
        }
    }
    const std::vector<std::string>& lines() { return GameScreen::infoBar->lines; }
    std::shared_ptr<MapTable> table;
};

TEST_F(TravelRunnerTest, EachLinkKindSendsItsRequestsInOneGo) {
    ASSERT_TRUE(MainCanvas::menu);
    // Map 87 is expected in row 2 of this list, the row its link names. The planet cases below
    // change the panel's rows against it.
    TravelRunner::planetNames = {"P85", "P86", "P87", "P88", "P89", "P90", "P91"};
    struct Case {
        const char* name;
        MapKindInfo link;
        std::vector<std::string> panelRows;
        std::vector<std::string> menu;
        std::vector<size_t> counts;
    };
    // Link data starts with the NPC's template id. For a menu link each further number is one
    // confirm (32), so {67, 3, 0} gives one 33 and two 32. For a panel link the next two are the
    // menu entry and the panel row, sent as 32 and -91. When the planet rows are too few or differ
    // from planetNames, the -91 is held back; when the data is short or absent, nothing is sent at
    // all.
    const std::vector<Case> cases{
        {"menu", {5, MapLinkType::NpcMenu, std::vector<int32_t>{67, 3, 0}}, {}, {}, {1, 2, 0}},
        {"panel", {5, MapLinkType::NpcPanel, std::vector<int32_t>{12, 1, 4}}, {}, {}, {1, 1, 1}},
        {"planet shown", {87, MapLinkType::NpcPanel, std::vector<int32_t>{29, 0, 2}},
         {"P85", "P86", "P87", "P88", "P89", "P90", "P91"}, {"Đi", "Tham quan"}, {1, 1, 1}},
        {"planet list short", {87, MapLinkType::NpcPanel, std::vector<int32_t>{29, 0, 2}},
         {"P85", "P86", "P87"}, {"Đi", "Tham quan"}, {1, 1, 0}},
        {"planet row differs", {87, MapLinkType::NpcPanel, std::vector<int32_t>{29, 0, 2}},
         {"P85", "P86", "X", "P88", "P89", "P90", "P91"}, {}, {1, 1, 0}},
        {"short data", {5, MapLinkType::NpcPanel, std::vector<int32_t>{12}}, {}, {}, {0, 0, 0}},
        {"no data", {5, MapLinkType::NpcMenu, std::nullopt}, {}, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        MainCanvas::panel->mapNames = c.panelRows;
        ObjectList<Command> menu;
        for (const auto& caption : c.menu) menu.add(std::make_shared<Command>(caption, 1));
        // Only the commands are set here, not whether the menu is open. The counts do not depend
        // on that, since one confirm goes out whichever entry is picked; the choice itself is
        // checked further down.
        MainCanvas::menu->commands = menu;
        TravelRunner::runStep(c.link);
        EXPECT_EQ(stepCounts(), c.counts);
    }
    // Reads the recorded requests when called, so it shows only those sent since the last clear.
    const auto confirms = [this] {
        std::vector<Bytes> all;
        for (const auto& s : requests.withCommand(32)) all.push_back(s.payload);
        return all;
    };
    requests.clear();
    TravelRunner::runStep({5, MapLinkType::NpcMenu, std::vector<int32_t>{67, 3, 0}});
    EXPECT_EQ(requests.withCommand(33).at(0).payload, (Bytes{0, 67}));
    EXPECT_EQ(confirms(), (std::vector<Bytes>{{0, 67, 3}, {0, 67, 0}}));

    requests.clear();
    MainCanvas::panel->mapNames = {"P85", "P86", "P87", "P88", "P89", "P90", "P91"};
    ObjectList<Command> menu;
    for (const char* caption : {"Đi", "Tham quan"}) menu.add(std::make_shared<Command>(caption, 1));
    MainCanvas::menu->open(menu);
    // The link names entry 0, but in an open menu the caption decides, and "Tham quan" stands at
    // index 1. The panel row 2 still comes from the link.
    TravelRunner::runStep({87, MapLinkType::NpcPanel, std::vector<int32_t>{29, 0, 2}});
    EXPECT_EQ(confirms(), (std::vector<Bytes>{{0, 29, 1}})) << "the entry captioned with the visit";
    EXPECT_EQ(requests.withCommand(-91).at(0).payload, (Bytes{2}));

    // A closed menu keeps its commands, but they are an old menu's: the link's own entry goes.
    requests.clear();
    MainCanvas::menu->close();
    // Shows that closing did not empty the menu, so the entry 0 confirmed below is due to the
    // closed state and not to missing captions.
    ASSERT_EQ(MainCanvas::menu->commands.size(), 2);
    TravelRunner::runStep({87, MapLinkType::NpcPanel, std::vector<int32_t>{29, 0, 2}});
    EXPECT_EQ(confirms(), (std::vector<Bytes>{{0, 29, 0}}));
}

TEST_F(TravelRunnerTest, MovesPlaceMeThreeTimesOrOnceWithTheFastMoveEffect) {
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        requests.clear();
        // The previous round left me at x 300. Both the place and the last sent x go back to the
        // start, so the two rounds differ only in the effect.
        me->cx = me->lastSentX = kMyX;
        Char::itemTimes.clear();
        // The effect is recognised by the 4387 entry in Char::itemTimes. That list is static,
        // hence the clear before each round and after the last.
        if (fast) Char::itemTimes.add(std::make_shared<ItemTime>(int16_t{4387}, 60));
        TravelRunner::runStep({5, MapLinkType::Position, std::vector<int32_t>{300, 240}});
        EXPECT_EQ(sent(-7), fast ? 1u : 3u);
        EXPECT_EQ(me->cx, 300);
        EXPECT_EQ(me->cy, 240);
        EXPECT_EQ(sent(-23), 1u);
        EXPECT_EQ(sent(-33), 1u);
    }
    Char::itemTimes.clear();
}

TEST_F(TravelRunnerTest, AWaypointStepWalksToItsStandPointAndEnters) {
    const std::string name = MapTable::mapNames.at(1);
    auto exit = std::make_shared<Waypoint>(400, 200, 460, 240, true, false);
    // Nothing but the text of this popup ties the waypoint to map 1: the step has to find it by
    // the map's name.
    exit->popup = std::make_shared<InfoBubble>(name, 0, 0);
    exit->popup->lines = {name};
    TileMap::waypoints.push_back(exit);
    TravelRunner::runStep({1, MapLinkType::AutoWaypoint, std::nullopt});
    const auto moves = requests.withCommand(-7);
    ASSERT_GE(moves.size(), 3u);
    // The stand point is the middle of the exit, (400 + 460) / 2 = 430. As a big-endian short that
    // is 1 and 174, and 174 is -82 as a signed byte. A move with unchanged y carries only the x;
    // the third move below adds y 240 as 0 and -16.
    EXPECT_EQ(moves[0].payload, (Bytes{0, 1, -82})) << "x 430, y unchanged";
    EXPECT_EQ(moves[2].payload, (Bytes{0, 1, -82, 0, -16})) << "back on the ground at (430, 240)";
    // The enter action may send its request at once or leave a pending command, and either one
    // counts as entering.
    EXPECT_TRUE(sent(-33) + sent(-23) > 0 || me->pendingCommand) << "the exit's own enter action ran";
    requests.clear();
    TravelRunner::runStep({2, MapLinkType::AutoWaypoint, std::nullopt});
    EXPECT_EQ(sent(-7), 0u) << "no waypoint to that map: nothing happens";
}

TEST_F(TravelRunnerTest, ACapsuleStepRemembersTheOldPlaceAndChoosesItsRow) {
    // The map the step starts from, which has to be kept as the old place; 47 is where the link
    // leads.
    TileMap::mapId = 5;
    TravelRunner::runStep({47, MapLinkType::Capsule, std::vector<int32_t>{3}});
    EXPECT_EQ(AutoTravel::oldPlaceMapId, 5);
    EXPECT_EQ(requests.withCommand(-91).at(0).payload, (Bytes{3}));
}

TEST_F(TravelRunnerTest, AJourneyFollowsItsRouteWaitsBetweenStepsAndArrives) {
    TileMap::mapId = 0;
    chainGraph({0, 1, 2, 24});
    TravelRunner::setTarget(24);
    AutoTravel::tick();
    ASSERT_TRUE(TravelRunner::path);
    EXPECT_EQ(*TravelRunner::path, (std::vector<int32_t>{0, 1, 2, 24}));
    // A Position step sends one -23, so the count of -23 is used here as the count of steps.
    EXPECT_EQ(sent(-23), 1u) << "the first step goes out on the routed tick";
    // A step that did not move me goes again, 300 then 100 ms later.
    int64_t waited = 0;
    // The map stays 0, so the step has failed in the runner's eyes. The 50 ms ticks measure when
    // it is repeated, and the 2000 ms limit ends the loop if it never is.
    while (sent(-23) < 2 && waited < 2000) {
        waited += 50;
        clock.advance(50);
        AutoTravel::tick();
    }
    EXPECT_EQ(waited, 400);
    // Writing the next map id plays a successful map change. 1000 ms per map is longer than the
    // 300 and 100 ms waits, so the runner gets to its next step, or on map 24 to the arrival.
    for (const int32_t next : {1, 2, 24}) {
        TileMap::mapId = next;
        run(1000);
    }
    EXPECT_FALSE(AutoTravel::isTravelling);
    EXPECT_EQ(lines().back(), "Đã đến : " + TileMap::mapName);
}

TEST_F(TravelRunnerTest, AnUnforeseenMapLeadsToANewRouteFromThere) {
    TileMap::mapId = 0;
    chainGraph({0, 1, 2, 24});
    TravelRunner::setTarget(24);
    AutoTravel::tick();
    // Map 5 is not on the route 0, 1, 2, 24, so the runner cannot go on from it.
    TileMap::mapId = 5;
    clock.advance(400);
    AutoTravel::tick();  // the short wait after the step
    clock.advance(100);
    AutoTravel::tick();
    EXPECT_TRUE(TravelRunner::needReroute);
    // Rerouting takes several ticks: one raises needReroute, this one drops the path and the
    // graph, the next starts a new build, and the one after the build finds the route.
    AutoTravel::tick();
    EXPECT_FALSE(TravelRunner::path);
    EXPECT_FALSE(table->graph);
    // The next build's graph leads from 5.
    AutoTravel::tick();
    EXPECT_TRUE(table->isBuildingGraph);
    // The test ends the build itself: the flag is cleared and a graph that starts at map 5 is
    // supplied, so the next tick can route.
    table->isBuildingGraph = false;
    chainGraph({5, 2, 24});
    AutoTravel::tick();
    ASSERT_TRUE(TravelRunner::path);
    EXPECT_EQ(*TravelRunner::path, (std::vector<int32_t>{5, 2, 24}));
}

TEST_F(TravelRunnerTest, AJourneyEndsWithoutRouteOnRefusalOrByCommand) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string line;
    };
    // The missing route shows only on a tick, because that is when the route is searched, and map
    // 99 is in no link of the chain. The other cases end the journey at once. The refusal is
    // recognised by its text on the info bar, and "xmp 5" during a journey cancels it instead of
    // choosing map 5 as a new target.
    const std::vector<Case> cases{
        {"no route", [] { TravelRunner::setTarget(99); AutoTravel::tick(); }, "Không tìm thấy đường đi"},
        {"refused", [] { GameScreen::infoBar->addInfo("Bạn chưa thể đến khu vực này", 0); },
         "Bạn chưa thể đến khu vực này"},
        {"xmp", [] { EXPECT_TRUE(AutoTravel::handleChatCommand("xmp")); }, "Đã hủy Dove"},
        {"xmp n", [] { EXPECT_TRUE(AutoTravel::handleChatCommand("xmp 5")); }, "Đã hủy Dove"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends its journey and drops the path, so the map, the graph and the target are
        // set up again.
        TileMap::mapId = 0;
        chainGraph({0, 1, 2, 24});
        TravelRunner::setTarget(24);
        c.act();
        EXPECT_FALSE(AutoTravel::isTravelling);
        EXPECT_FALSE(TravelRunner::path);
        EXPECT_EQ(lines().back(), c.line);
    }
    TravelRunner::setTarget(24);
    GameScreen::infoBar->addInfo("Đã đến : Nowhere", 0);
    EXPECT_TRUE(AutoTravel::isTravelling) << "only the refusal stops it";
}

TEST_F(TravelRunnerTest, ADeadCharacterAsksForRevivalAndRoutesAgain) {
    TileMap::mapId = 0;
    chainGraph({0, 1});
    TravelRunner::setTarget(1);
    // With no HP left the tick asks for revival in place of a step, so no -23 goes out although
    // the graph has a route to map 1. needReroute is set because the old route may not fit the
    // place of revival.
    me->hp = 0;
    AutoTravel::tick();
    EXPECT_EQ(requests.withCommand(-15).size(), 1u);
    EXPECT_TRUE(TravelRunner::needReroute);
    EXPECT_EQ(sent(-23), 0u);
}

TEST_F(TravelRunnerTest, TravelCommandsStartToggleOrPassAsChat) {
    EXPECT_TRUE(AutoTravel::handleChatCommand("xmp24"));
    EXPECT_TRUE(AutoTravel::isTravelling);
    EXPECT_EQ(TravelRunner::targetMapId.load(), 24);
    // Without this stop the next "xmp 24" would cancel the running journey instead of starting
    // one.
    TravelRunner::stop();
    EXPECT_TRUE(AutoTravel::handleChatCommand("xmp 24"));
    EXPECT_EQ(TravelRunner::targetMapId.load(), 24);
    TravelRunner::stop();
    // False hands the text back as ordinary chat. The match is strict: letters after xmp or a
    // trailing space after csb are enough to make it no command.
    for (const char* text : {"xmp abc", "xmpx", "hello", "csb "}) EXPECT_FALSE(AutoTravel::handleChatCommand(text)) << text;
    EXPECT_FALSE(AutoTravel::isTravelling);
    // A negative map id is no map: the player hears there is no road.
    EXPECT_TRUE(AutoTravel::handleChatCommand("xmp -3"));
    EXPECT_FALSE(AutoTravel::isTravelling);
    ASSERT_FALSE(lines().empty());
    EXPECT_EQ(lines().back(), "Không tìm thấy đường đi");
    for (const char* expected : {"Bật", "Tắt"}) {
        EXPECT_TRUE(AutoTravel::handleChatCommand("csb"));
        EXPECT_EQ(lines().back(), std::string("Sử dụng capsule thường Dove: ") + expected);
    }
    // One csdb must turn the special capsule off, so the test depends on that setting being on
    // beforehand, while the csb setting above starts off.
    EXPECT_TRUE(AutoTravel::handleChatCommand("csdb"));
    EXPECT_FALSE(AutoTravel::isSpecialCapsuleOn);
    EXPECT_EQ(lines().back(), "Sử dụng capsule đặc biệt Dove: Tắt");
}

TEST_F(TravelRunnerTest, TheChooserOpensGroupsThenMapsThenSetsTheTarget) {
    // With no journey running, a bare xmp opens the chooser; during a journey the same text
    // cancels it.
    EXPECT_TRUE(AutoTravel::handleChatCommand("xmp"));
    const auto& menu = *MainCanvas::menu;
    ASSERT_EQ(menu.commands.size(), 11);
    // Held by its own pointer, because performing the entry refills the menu it was taken from.
    const auto group = menu.commands.at(0);
    EXPECT_EQ(group->caption, table->groups.at(0).nameGroup);
    const auto ids = table->groups.at(0).idMaps;
    ASSERT_FALSE(ids.empty());
    MainCanvas::menu->isShown = false;  // a chosen entry runs once the menu has closed
    group->actionListener->perform(group->action, group->p);
    ASSERT_EQ(menu.commands.size(), static_cast<int32_t>(ids.size()));
    const auto map = menu.commands.at(0);
    EXPECT_EQ(map->caption, MapTable::mapNames.at(static_cast<size_t>(ids[0])) + "\n" + std::to_string(ids[0]));
    map->actionListener->perform(map->action, map->p);
    EXPECT_TRUE(AutoTravel::isTravelling);
    EXPECT_EQ(TravelRunner::targetMapId.load(), ids[0]);
}

TEST_F(TravelRunnerTest, TheTransportListEndsACapsuleWaitOrReopensTheList) {
    AutoTravel::isTransportListReady = false;
    // Any kind but the destination list would do: it lets the test see whether the refresh opened
    // that list.
    MainCanvas::panel->kind = TabPanel::PANEL_ZONE;
    AutoTravel::refreshScreen();
    EXPECT_TRUE(AutoTravel::isTransportListReady);
    EXPECT_EQ(MainCanvas::panel->kind, TabPanel::PANEL_ZONE) << "the wait only ends";
    // No capsule is waiting any more, so this time the refresh shows the destinations.
    AutoTravel::refreshScreen();
    EXPECT_EQ(MainCanvas::panel->kind, TabPanel::PANEL_DESTINATION);

    // A stop ends the build's wait for a list that never came.
    table->isBuildingGraph = table->isWaitingTransportList = true;
    AutoTravel::isTransportListReady = false;
    TravelRunner::stop();
    EXPECT_FALSE(table->isBuildingGraph);
    EXPECT_FALSE(table->isWaitingTransportList);
    EXPECT_TRUE(AutoTravel::isTransportListReady);
}

TEST_F(TravelRunnerTest, AChosenDestinationRemembersThePlaceAndAReloadAsksAgain) {
    TileMap::mapId = 7;
    // The argument is the row of the list, sent as the single byte of the -91 request; the map
    // being left is recorded as the old place.
    AutoTravel::requestMapChange(2);
    EXPECT_EQ(AutoTravel::oldPlaceMapId, 7);
    EXPECT_EQ(requests.withCommand(-91).at(0).payload, (Bytes{2}));
    // Set by hand so that the reload can be seen to clear it.
    Char::isLoadingMap = true;
    AutoTravel::requestReload();
    EXPECT_EQ(requests.withCommand(-39).size(), 1u) << "one reload request, whoever asks";
    EXPECT_FALSE(Char::isLoadingMap);
}

TEST_F(TravelRunnerTest, WithoutGroundTheStandingHeightIsTheBottom) {
    EXPECT_EQ(AutoTravel::findGroundY(100), 240);
    // Both x values lie in tile column 4, which spans 96 to 119 at 24 px a tile. Clearing every
    // row of that column therefore takes away the ground found at 240 above, and the search falls
    // back to 770.
    for (int32_t row = 0; row < TileMap::height; ++row) setCell(4, row, 0);
    EXPECT_EQ(AutoTravel::findGroundY(4 * 24 + 5), 770);
}

}  // namespace
