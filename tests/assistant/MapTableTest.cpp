/*
 * Checks MapTable from its map names up to the travel links a character can follow. Names come
 * from a small binary file that a helper writes, then from the server's list, then from the bare
 * id; groups and graph are built on top of them and depend on the character's planet. The capsule
 * tests drive the build with requestGraph and repeated ticks against a fake clock, because the
 * transport list arrives later through static fields. Much of the state is static, so tests set it
 * before they build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Task.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "assistant/AutoTravel.h"
#include "assistant/InfoBar.h"
#include "assistant/MapTable.h"
#include "assistant/TravelRunner.h"
#include "foundation/DataWriter.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "platform/Paths.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/FakeClock.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

// Names the data file gives: each repeated name under its lowest id, the fixed texts at their ids.
std::string generatedName(int32_t id) {
    // Several ids share a text: 42 yields "Map 39", which id 39 also yields through the fallback
    // below, and 36 and 77 both yield "Rừng đá". The lookup tests work on these clashes, so
    // changing an entry changes which id findMapId is expected to return.
    static const std::map<int32_t, std::string> kRepeats{
        {24, "Trạm tàu vũ trụ"},
        {25, "Trạm tàu vũ trụ"},
        {26, "Trạm tàu vũ trụ"},
        {36, "Rừng đá"},
        {77, "Rừng đá"},
        {95, "95"},
        {101, "101"},
        {165, "Map boss"},
        {42, "Map 39"},
        {43, "Map 40"},
        {116, "Map 50"},
        {121, "Map 51"},
        {113, "Map 52"},
        {129, "Map 52"},
        {127, "Map 114"},
        {123, "Map 122"},
        {124, "Map 122"},
        {149, "Map 126"},
        {142, "Map 141"},
        {143, "Map 141"},
    };
    const auto found = kRepeats.find(id);
    return found != kRepeats.end() ? found->second : "Map " + std::to_string(id);
}

// The names of maps 0 to count - 1, then the given group titles.
void writeMapData(int32_t count, const std::vector<std::string>& titles) {
    DataWriter writer;
    // Layout: a short with the name count, the names in id order, a byte with the title count,
    // then the titles. No ids are written, so a name belongs to a map only by its position.
    writer.writeShort(static_cast<int16_t>(count));
    for (int32_t id = 0; id < count; ++id) writer.writeUTF(generatedName(id));
    writer.writeByte(static_cast<int32_t>(titles.size()));
    for (const auto& title : titles) writer.writeUTF(title);
    const auto bytes = writer.toByteArray();
    ASSERT_TRUE(bytes);
    const auto file = platform::Paths::resourceDir() / "data" / "mapNames";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
}

const std::vector<std::string> kTitles{"Vùng Hai", "Vùng Ba",  "Vùng Bốn", "Vùng Năm",
                                       "Vùng Sáu", "Vùng Tám", "Vùng Mười"};

// Keeps order and duplicates, since the tests compare whole lists. A map for which getLinks
// returns null gives an empty result.
std::vector<int32_t> destinations(const MapTable& table, int32_t mapId) {
    std::vector<int32_t> ids;
    if (const auto* links = table.getLinks(mapId)) {
        for (const auto& link : *links) ids.push_back(link.mapID);
    }
    return ids;
}

ItemPtr bagItem(int32_t templateId) {
    auto item = std::make_shared<Item>();
    item->template_ = std::make_shared<ItemTemplate>(templateId, 0, 0, "Capsule", "", 1, 0, 1, -1, false);
    return item;
}

class MapTableTest : public ::testing::Test {
  protected:
    // Rewrites the file before every test, because some tests shorten or delete it. Both character
    // values matter: isMeDead is expected to be true for state 14 even with hp 100.
    void SetUp() override {
        writeMapData(MapTable::kMapCount, kTitles);
        me->hp = 100;
        me->state = 1;
    }
    void givePlanet(int32_t planet) { me->planet = planet; }
    void giveTask(int16_t taskId) {
        me->task = std::make_shared<Task>(taskId, int8_t{0}, "task", "",
                                          std::vector<std::optional<std::string>>{}, std::vector<int16_t>{},
                                          int16_t{0}, std::vector<std::optional<std::string>>{});
    }
    // The planet has to be set first, because buildGraph picks links by it: map 84 leads to 24, 25
    // or 26 for planets 0, 1 and 2. Tests call this repeatedly and expect exact lists, so a
    // rebuild must replace earlier links, not add to them.
    std::shared_ptr<MapTable> builtFor(int32_t planet) {
        givePlanet(planet);
        auto table = MapTable::getInstance();
        table->buildGraph();
        return table;
    }
    // The main panel's transport list, as the server's answer leaves it.
    static void showTransportList(const std::vector<std::string>& rows) {
        if (!MainCanvas::panel) MainCanvas::panel = std::make_shared<TabPanel>();
        MainCanvas::panel->mapNames = rows;
    }
    const CharPtr me = Char::getOwnCharacter();
};

}  // namespace

TEST_F(MapTableTest, NamesComeFromTheDataFileThenTheServerThenTheId) {
    // The file names maps 0 to 99 only; the server knows 0 to 119.
    writeMapData(100, {"Vùng Hai", "Vùng Ba"});
    TileMap::mapNames.assign(120, "");
    for (size_t id = 0; id < TileMap::mapNames.size(); ++id)
        TileMap::mapNames[id] = "Server " + std::to_string(id);
    const auto table = MapTable::getInstance();
    const auto& names = MapTable::mapNames;
    ASSERT_EQ(names.size(), 166u);
    // The cases show the order of choice. Map 101 lies beyond the file's 100 names and the server
    // calls it "Server 101", yet "101" is expected, so the fixed texts win over the server. Map
    // 120 is known to neither source and falls back to its id.
    const struct {
        int32_t id;
        std::string name;
    } cases[] = {
        {0, "Map 0"}, {42, "Map 39"}, {24, "Trạm tàu vũ trụ"}, {26, "Trạm tàu vũ trụ"}, {77, "Rừng đá"},
        {95, "95"},   {101, "101"},   {165, "Map boss"},       {100, "Server 100"},     {119, "Server 119"},
        {120, "120"}, {164, "164"},
    };
    for (const auto& c : cases) EXPECT_EQ(names[static_cast<size_t>(c.id)], c.name) << c.id;
    EXPECT_EQ(TravelRunner::planetNames[0], "Map 85");
    EXPECT_EQ(TravelRunner::planetNames[6], "Map 91");

    // A name still missing is taken from the server once it knows it.
    TileMap::mapNames.assign(166, "Later");
    // The reference taken above sees the refresh done by buildGraph. Only the id fallback is
    // replaced: 120 becomes "Later", while map 0 keeps the name from the file.
    table->buildGraph();
    EXPECT_EQ(names[120], "Later");
    EXPECT_EQ(names[0], "Map 0");

    table->buildGroups();
    ASSERT_EQ(table->groups.size(), 11u);
    // Groups the file leaves untitled take the server's name of their first map.
    const std::vector<std::string> captions{"Trái Đất",   "Vùng Hai", "Vùng Ba",  "Later",
                                            "Later",      "Later",    "Khí Gas",  "Later",
                                            "Doanh Trại", "Later",    "Tương Lai"};
    // The file's two titles go to groups 1 and 2. Groups 3, 4, 5, 7 and 9 read "Later", and groups
    // 0, 6, 8 and 10 show captions found in neither source.
    for (size_t i = 0; i < captions.size(); ++i) EXPECT_EQ(table->groups[i].nameGroup, captions[i]) << i;
}

TEST_F(MapTableTest, WithoutTheDataFileOrAfterACutOneTheNamesAreStillWhole) {
    for (const bool cut : {false, true}) {
        // Clearing the flag makes the names load again; otherwise the second pass would still see
        // map 1 called "1", as in the first.
        MapTable::isTablesFilled = false;
        std::filesystem::remove(platform::Paths::resourceDir() / "data" / "mapNames");
        if (cut) {
            // The count promises 166 names; the file holds 50.
            writeMapData(166, {});
            const auto file = platform::Paths::resourceDir() / "data" / "mapNames";
            // The 2 covers the count, and the 400 bytes after it hold names for low ids only. Map
            // 1 is therefore still readable, while map 130 lies past the end and falls back to its
            // id.
            std::filesystem::resize_file(file, 2 + 50 * 8);
        }
        MapTable::getInstance()->buildGroups();
        const auto& names = MapTable::mapNames;
        ASSERT_EQ(names.size(), 166u) << cut;
        EXPECT_EQ(names[1], cut ? "Map 1" : "1");
        EXPECT_EQ(names[130], "130");
        EXPECT_EQ(names[25], "Trạm tàu vũ trụ");
        EXPECT_EQ(names[36], "Rừng đá");
        // Without titles a home world's group takes its planet's name; the others the server's name of
        // their first map, or the table's own while the server has named none.
        const auto& groups = MapTable::getInstance()->groups;
        EXPECT_EQ(groups[1].nameGroup, TextTable::planetNames->at(2));
        EXPECT_EQ(groups[2].nameGroup, TextTable::planetNames->at(1));
        EXPECT_EQ(groups[3].nameGroup, names[68]);
        // Only map 139 gets a server name, and it titles group 7. The other entries are empty
        // strings, which must count as missing, since no group may end up without a caption.
        TileMap::mapNames.assign(166, "");
        TileMap::mapNames[139] = "Hành tinh Chín";
        MapTable::getInstance()->buildGroups();
        EXPECT_EQ(groups[7].nameGroup, "Hành tinh Chín");
        for (const auto& group : groups) EXPECT_FALSE(group.nameGroup.empty());
        TileMap::mapNames.clear();
    }
}

TEST_F(MapTableTest, TheGraphHoldsTheLinksInTheOrderTheyWereAdded) {
    // Order and repeats both count: map 27 reaches 53 twice. Some links follow the planet, as with
    // map 22, which is linked with 7 on planet 1 but has no links on planet 0.
    const struct {
        int32_t planet;
        int32_t mapId;
        std::vector<int32_t> to;
    } cases[] = {
        {1, 7, {43, 8, 22}},
        {1, 22, {7}},
        {0, 24, {25, 26, 84, 139, 85, 86, 87, 88, 89, 90, 91, 2}},
        {0, 0, {149, 42, 1, 21}},
        {0, 84, {24}},
        {1, 84, {25}},
        {2, 84, {26}},
        {2, 23, {14}},
        {0, 19, {68, 126, 20}},
        {0, 27, {102, 53, 3, 28, 53}},
    };
    for (const auto& c : cases) {
        const auto table = builtFor(c.planet);
        EXPECT_EQ(destinations(*table, c.mapId), c.to) << "planet " << c.planet << " map " << c.mapId;
    }
    const auto table = builtFor(0);
    const auto& station = *table->getLinks(24);
    // Positions refer to the list for planet 0 above: 0 is the link to 25, 10 the one to 91 and 11
    // the one to 2. A waypoint link carries no info at all rather than an empty list.
    EXPECT_EQ(station[0].type, MapLinkType::NpcMenu);
    EXPECT_EQ(station[0].info, (std::vector<int32_t>{10, 0}));
    EXPECT_EQ(station[10].type, MapLinkType::NpcPanel);
    EXPECT_EQ(station[10].info, (std::vector<int32_t>{29, 1, 6}));
    EXPECT_EQ(station[11].type, MapLinkType::AutoWaypoint);
    EXPECT_FALSE(station[11].info);
    EXPECT_EQ(table->getLinks(0)->at(0).info, (std::vector<int32_t>{67, 3, 0}));
    EXPECT_EQ(table->getLinks(84)->at(0).info, (std::vector<int32_t>{10, 0}));
    EXPECT_FALSE(table->hasLinks(22));
    EXPECT_FALSE(table->getLinks(165));
}

TEST_F(MapTableTest, TheTaskLinkComesOnlyAboveTaskThirty) {
    const struct {
        int16_t taskId;  // -1: no task
        bool linked;
    } cases[] = {{-1, false}, {0, false}, {30, false}, {31, true}, {200, true}};
    // Ids 30 and 31 pin the limit: the link to 109 needs a task id strictly greater than 30.
    // Having no task counts as being below it.
    for (const auto& c : cases) {
        me->task = nullptr;
        if (c.taskId >= 0) giveTask(c.taskId);
        const auto table = builtFor(0);
        const auto to = destinations(*table, 19);
        EXPECT_EQ(to,
                  c.linked ? (std::vector<int32_t>{68, 126, 20, 109}) : (std::vector<int32_t>{68, 126, 20}))
            << c.taskId;
        if (c.linked) {
            EXPECT_EQ(table->getLinks(19)->back().info, (std::vector<int32_t>{12, 0}));
        }
    }
}

TEST_F(MapTableTest, AMalformedRowEndsItsTableWithAnInformationLineAndTheBuildGoesOn) {
    // Fills the tables first so that there is a row to insert behind. The build must not refill
    // them, or the bad row would be gone before it is read.
    MapTable::initTables();
    MapTable::MAP_LINK_ROWS.insert(MapTable::MAP_LINK_ROWS.begin() + 1, std::vector<int32_t>{25, 24});
    const auto table = builtFor(0);
    // Link 25 comes from the row before the bad one. Destinations such as 26 and 84 are lost with
    // the rows after it, while 2 remains because it comes from another table.
    EXPECT_EQ(destinations(*table, 24), (std::vector<int32_t>{25, 2}));
    EXPECT_EQ(destinations(*table, 25), (std::vector<int32_t>{9}));
    ASSERT_FALSE(GameScreen::infoBar->lines.empty());
    EXPECT_EQ(GameScreen::infoBar->lines.back(), "Lỗi bảng liên kết bản đồ");
}

TEST_F(MapTableTest, ARowOfTheTransportListNamesItsMap) {
    // The home and station texts resolve by planet, such as 21 + 2 = 23. After the old-place
    // prefix, a remembered map whose name matches wins: "Rừng đá" gives 77 or 36, but -1 when the
    // remembered id is 5, absent or out of range. Without the prefix the remembered map is
    // ignored, so "Map 39" gives 39 even with 42 remembered. A repeated name gives its lowest id,
    // such as 52 rather than 113 or 129.
    const struct {
        std::string text;
        int32_t planet;
        int32_t oldPlace;
        int32_t id;
    } cases[] = {
        {"Về nhà", 0, -1, 21},
        {"Về nhà", 2, -1, 23},
        {"Trạm tàu vũ trụ", 2, -1, 26},
        {"Trạm tàu vũ trụ", 0, -1, 24},
        {"Về chỗ cũ: Rừng đá", 0, 77, 77},
        {"Về chỗ cũ: Rừng đá", 0, 36, 36},
        {"Về chỗ cũ: Rừng đá", 0, 5, -1},
        {"Về chỗ cũ: Rừng đá", 0, -1, -1},
        {"Về chỗ cũ: Rừng đá", 0, 500, -1},
        {"Về chỗ cũ: Map 7", 0, -1, 7},
        {"Về chỗ cũ: Map 39", 0, 42, 42},
        {"Map 39", 0, 42, 39},
        {"Map 52", 0, -1, 52},
        {"Map 122", 0, -1, 122},
        {"Map boss", 0, -1, 165},
        {"map 7", 0, -1, -1},
        {"", 0, -1, -1},
    };
    for (const auto& c : cases) {
        givePlanet(c.planet);
        AutoTravel::oldPlaceMapId = c.oldPlace;
        EXPECT_EQ(MapTable::findMapId(c.text), c.id)
            << c.text << " planet " << c.planet << " old " << c.oldPlace;
    }
}

TEST_F(MapTableTest, TheWaypointToAMapIsFoundByItsCaptionAndStoodBeside) {
    TileMap::width = 50;  // 1200 pixels
    // Exits at the left edge are stood at 15. One starting past 1200 - 60 = 1140 is stood at 1200
    // - 15 = 1185, and the others at their middle: 300 to 360 gives 330. Starting at exactly 1140
    // still gives the middle, 1170.
    const struct {
        int16_t minX, maxX;
        int32_t x;
    } cases[] = {{0, 40, 15}, {0, 59, 15}, {300, 360, 330}, {1140, 1200, 1170}, {1141, 1200, 1185}};
    for (const auto& c : cases) {
        const Waypoint waypoint(c.minX, 100, c.maxX, 200, true, false);
        EXPECT_EQ(MapTable::standX(waypoint), c.x) << c.minX << ".." << c.maxX;
    }

    auto exitWith = [](std::vector<std::string> lines) {
        auto waypoint = std::make_shared<Waypoint>(0, 0, 40, 40, true, false);
        waypoint->popup = std::make_shared<InfoBubble>("x", 0, 0);
        waypoint->popup->lines = std::move(lines);
        TileMap::waypoints.push_back(waypoint);
        return waypoint;
    };
    TileMap::waypoints.push_back(std::make_shared<Waypoint>(0, 0, 40, 40, true, false));  // no caption
    exitWith({"Map 8"});
    // Joined with a space and trimmed, these lines become "Map 7". The next exit has the same
    // caption, so the search must return the first match in the list.
    const auto split = exitWith({"Map", "7 "});
    exitWith({"Map 7"});
    EXPECT_EQ(MapTable::findWaypointTo(7), split);
    EXPECT_EQ(MapTable::waypointCaption(*split->popup), "Map 7");
    EXPECT_FALSE(MapTable::findWaypointTo(9));
    // The ids just outside 0 to 165 must give null instead of indexing the name list.
    EXPECT_FALSE(MapTable::findWaypointTo(-1));
    EXPECT_FALSE(MapTable::findWaypointTo(166));
}

TEST_F(MapTableTest, TheChooserDropsOtherPlanetsHomesAndKeepsThemForTheNextCharacter) {
    // Planet 0 comes back at the end to show that homes dropped for planets 1 and 2 are not lost.
    // On those planets 21 is missing from the first group and map 0 moves up into its place.
    const struct {
        int32_t planet;
        int32_t home;
    } cases[] = {{0, 21}, {1, 22}, {2, 23}, {0, 21}};
    for (const auto& c : cases) {
        givePlanet(c.planet);
        const auto table = MapTable::getInstance();
        table->buildGroups();
        for (const auto& group : table->groups) {
            for (const int32_t id : group.idMaps) {
                EXPECT_TRUE(id < 21 || id > 23 || id == c.home) << "planet " << c.planet << " map " << id;
            }
        }
        const auto& first = table->groups[0].idMaps;
        EXPECT_EQ(std::vector<int32_t>(first.begin(), first.begin() + 2),
                  (std::vector<int32_t>{42, c.home == 21 ? 21 : 0}));
    }
    EXPECT_EQ(MapTable::getInstance()->groups[0].idMaps.size(), 15u);
    givePlanet(1);
    MapTable::getInstance()->buildGroups();
    EXPECT_EQ(MapTable::getInstance()->groups[2].idMaps[1], 22);
}

// The templates of the capsules used by template (-43 with index 255).
std::vector<int32_t> capsulesUsed(testsupport::CapturingSession& session) {
    std::vector<int32_t> used;
    for (const auto& sent : session.withCommand(-43)) {
        const auto& b = sent.payload;
        // The size is tested first so that the indexing stays in range. Index 255 arrives as the
        // signed byte -1. The template id is two bytes, high one first: 194 is sent as 0 and -62,
        // and the unsigned cast turns -62 back into 194.
        if (b.size() == 5 && b[0] == 0 && b[1] == 1 && b[2] == -1)
            used.push_back((static_cast<uint8_t>(b[3]) << 8) | static_cast<uint8_t>(b[4]));
    }
    return used;
}

TEST_F(MapTableTest, WithoutAUsableCapsuleTheBuildFinishesOnItsFirstTick) {
    testsupport::CapturingSession session;
    // Each case takes one condition away: the switches are off, the bag is empty, it holds only
    // the capsule whose switch is off, or the character is dead.
    const struct {
        bool specialOn, normalOn;
        std::vector<int32_t> bag;
        bool dead;
    } cases[] = {
        {false, false, {193, 194}, false}, {true, true, {}, false},        {true, false, {193}, false},
        {false, true, {194}, false},       {true, true, {193, 194}, true},
    };
    for (const auto& c : cases) {
        MapTable::instance = nullptr;
        AutoTravel::isSpecialCapsuleOn = c.specialOn;
        AutoTravel::isNormalCapsuleOn = c.normalOn;
        me->bagItems.clear();
        for (const int32_t templateId : c.bag) me->bagItems.push_back(bagItem(templateId));
        me->hp = c.dead ? 0 : 100;
        const auto table = MapTable::getInstance();
        table->requestGraph();
        table->tick();
        EXPECT_FALSE(table->isBuildingGraph);
        EXPECT_FALSE(table->isWaitingTransportList);
        ASSERT_TRUE(table->graph);
        EXPECT_TRUE(table->hasLinks(24));
        EXPECT_TRUE(capsulesUsed(session).empty());
    }
    me->hp = 100;
    me->state = 14;
    EXPECT_TRUE(MapTable::isMeDead());
}

TEST_F(MapTableTest, ACapsuleAddsItsDestinationsAfterTheFixedLinks) {
    testsupport::FakeClock clock;
    const struct {
        bool specialInBag;
        int32_t capsule;
    } cases[] = {{true, 194}, {false, 193}};
    for (const auto& c : cases) {
        testsupport::CapturingSession session;
        MapTable::instance = nullptr;
        // Only the normal switch is set here, so the case expecting 194 relies on the special one
        // being on already. With both capsules in the bag, 194 is preferred.
        AutoTravel::isNormalCapsuleOn = true;
        me->bagItems = {bagItem(193)};
        if (c.specialInBag) me->bagItems.push_back(bagItem(194));
        TileMap::mapId = 5;
        showTransportList({});
        const auto table = MapTable::getInstance();
        table->requestGraph();
        table->tick();
        EXPECT_EQ(capsulesUsed(session), (std::vector<int32_t>{c.capsule}));
        EXPECT_FALSE(AutoTravel::isTransportListReady);
        EXPECT_TRUE(table->isWaitingTransportList);
        // Three seconds stay under the five-second limit, so the wait goes on, with the fixed
        // links already in the graph.
        for (int i = 0; i < 3; ++i) {
            clock.advance(1000);
            table->tick();
        }
        EXPECT_TRUE(table->isBuildingGraph);
        EXPECT_EQ(destinations(*table, 5), (std::vector<int32_t>{4, 6, 29}));

        // Unknown rows are skipped without renumbering the rest: "Nowhere" is row 1, so the
        // station in row 3 becomes the sixth link but still carries info 3.
        showTransportList({"Về nhà", "Nowhere", "Map 47", "Trạm tàu vũ trụ"});
        AutoTravel::isTransportListReady = true;
        table->tick();
        EXPECT_FALSE(table->isBuildingGraph);
        EXPECT_FALSE(table->isWaitingTransportList);
        EXPECT_EQ(destinations(*table, 5), (std::vector<int32_t>{4, 6, 29, 21, 47, 24}));
        EXPECT_EQ(table->getLinks(5)->at(3).type, MapLinkType::Capsule);
        EXPECT_EQ(table->getLinks(5)->at(3).info, (std::vector<int32_t>{0}));
        EXPECT_EQ(table->getLinks(5)->at(5).info, (std::vector<int32_t>{3}));
    }
}

TEST_F(MapTableTest, AWaitEndsAfterFiveSecondsOrForADroppedGraphWithoutCapsuleLinks) {
    testsupport::FakeClock clock;
    me->bagItems = {bagItem(194)};
    TileMap::mapId = 5;
    showTransportList({"Map 47"});
    // The limit is inclusive: 4999 ms still waits and 5000 ms ends it. With the graph dropped, an
    // arriving list ends the wait after only 10 ms, and no new graph is created to hold its links.
    const struct {
        bool dropGraph;
        bool listComes;
        int64_t waited;
        bool finished;
    } cases[] = {
        {false, false, 4999, false},
        {false, false, 5000, true},
        {true, true, 10, true},
        {true, false, 5000, true},
    };
    for (const auto& c : cases) {
        MapTable::instance = nullptr;
        // A leftover ready flag must not end the new wait, so the tick that uses the capsule has
        // to clear it.
        AutoTravel::isTransportListReady = true;
        const auto table = MapTable::getInstance();
        table->requestGraph();
        table->tick();
        ASSERT_TRUE(table->isWaitingTransportList);
        if (c.dropGraph) table->graph.reset();
        if (c.listComes) AutoTravel::isTransportListReady = true;
        clock.advance(c.waited);
        table->tick();
        EXPECT_EQ(table->isBuildingGraph, !c.finished) << c.waited;
        EXPECT_EQ(table->isWaitingTransportList, !c.finished) << c.waited;
        if (c.dropGraph) {
            EXPECT_FALSE(table->graph);
        } else {
            EXPECT_EQ(destinations(*table, 5), (std::vector<int32_t>{4, 6, 29}));
        }
    }
}
