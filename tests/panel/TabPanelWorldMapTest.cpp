/*
 * Checks the panel's world map: when it opens, when its picture is loaded, where its view, cursor
 * and markers are placed, and what paintMap draws. showWorldMap places the view from the planet,
 * map and task, so these are set before it is called, while painting looks up the task's node
 * afresh. The fixture gathers image paths through a static callback and paints on a recording
 * surface, so tests count loads and draws instead of comparing pixels. Positions are node
 * coordinates of the planet's table, moved by the list's corner or the map offset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/Task.h"
#include "app/MainCanvas.h"
#include "assistant/InfoBar.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/TextTable.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "world/GuideHand.h"
#include "world/TileMap.h"

namespace {

class TabPanelWorldMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.warmUp();
        panel = MainCanvas::panel;
        me = Char::getOwnCharacter();
        // The character is shared, so a task left on it would still give the map a task marker.
        me->task.reset();
        panel->showMain();
        TileMap::mapNames.clear();
        // The names run from Map0 to Map49, so the drawn text tells which id was looked up.
        for (int32_t id = 0; id < 50; ++id) TileMap::mapNames.push_back("Map" + std::to_string(id));
        MainCanvas::onLoadImage = [this](const std::string& path) { loads.push_back(path); };
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture; left in the static, it would write to a
        // destroyed list on the next load.
        MainCanvas::onLoadImage = nullptr;
        me->task.reset();
    }
    void giveTask(int16_t id, int8_t step) {
        me->task = std::make_shared<Task>(id, step, "task", "detail", std::vector<std::optional<std::string>>{"a"},
                                          std::vector<int16_t>{-1}, 0, std::vector<std::optional<std::string>>{{}});
    }
    // The task's map by task id, as the per-task table gives it.
    static void taskMapIs(int16_t taskId, int32_t mapId) {
        // taskId becomes the last entry and those before it are -1: task 4 gives a table of five,
        // and task 9 then lies outside it.
        GameScreen::taskMapTable.assign(static_cast<size_t>(taskId) + 1, -1);
        GameScreen::taskMapTable.back() = mapId;
    }
    void paintAt(int32_t tick) {
        // Clearing first limits the counts to a single paint. The tick is set by the caller
        // because the flashing depends on it.
        surface.clear();
        MainCanvas::gameTick = tick;
        DrawContext g;
        panel->paintMap(g);
    }

    testsupport::HeadlessHost host;
    std::shared_ptr<TabPanel> panel;
    CharPtr me;
    std::vector<std::string> loads;
    testsupport::RecordingSurface surface;
};

}  // namespace

TEST_F(TabPanelWorldMapTest, OpensOnlyBelowMap63WhileAllowed) {
    struct Case {
        int32_t map;
        bool allowed, opens;
    };
    for (const auto& c : {Case{62, true, true}, Case{63, true, false}, Case{80, true, false}, Case{3, false, false}}) {
        // An earlier case may have left the panel on the map, so each one starts from the main
        // kind.
        panel->showMain();
        TileMap::mapId = c.map;
        TabPanel::isMapAllowed = c.allowed;
        panel->fireQuest();
        EXPECT_EQ(panel->kind == TabPanel::PANEL_WORLD_MAP, c.opens) << c.map << " " << c.allowed;
    }
}

TEST_F(TabPanelWorldMapTest, TaskTwoAtItsFirstStepPointsAtTheMap) {
    giveTask(2, 0);
    panel->showWorldMap();
    EXPECT_TRUE(GuideHand::taskTwoStarted);
    // Keeps back() below from being called on an empty list.
    ASSERT_FALSE(InfoBar::getInstance()->lines.empty());
    EXPECT_EQ(InfoBar::getInstance()->lines.back(), "Go to the flashing point on the map for quest");
    // Lowered by hand, so that the call at step 1 would be seen to raise it again.
    GuideHand::taskTwoStarted = false;
    giveTask(2, 1);
    panel->showWorldMap();
    EXPECT_FALSE(GuideHand::taskTwoStarted);
}

TEST_F(TabPanelWorldMapTest, PictureReloadsOnlyAfterAPlanetChangeOrTheFire) {
    const auto mapLoads = [this] {
        int n = 0;
        // rfind with position 0 matches only at the start of the path, and the comparison adds 0
        // or 1 to the count.
        for (const auto& path : loads) n += path.rfind("/img/map", 0) == 0;
        return n;
    };
    TileMap::planetId = 1;
    panel->showWorldMap();
    EXPECT_EQ(mapLoads(), 1);
    EXPECT_EQ(loads.back(), "/img/map1.png");
    panel->showWorldMap();
    EXPECT_EQ(mapLoads(), 1);
    // Leaving by fireMap sets the loaded planet to -1, so the next opening loads map1.png again
    // although the planet has not changed.
    panel->fireMap();
    EXPECT_EQ(panel->kind, TabPanel::PANEL_MAIN);
    EXPECT_EQ(TileMap::loadedMapPicturePlanet, -1);
    panel->showWorldMap();
    EXPECT_EQ(mapLoads(), 2);
    TileMap::planetId = 2;
    panel->showWorldMap();
    EXPECT_EQ(mapLoads(), 3);
    EXPECT_EQ(loads.back(), "/img/map2.png");
}

TEST_F(TabPanelWorldMapTest, ViewAndMarkersFollowTheNodes) {
    struct Case {
        int8_t planet;
        int32_t map, x, y;
    };
    // Map 5 is node (165, 95) of planet 0; 9 is (80, 34) of planet 1; 7 is not on planet 0; planet 3 has no table.
    for (const auto& c : {Case{0, 5, 165, 95}, Case{1, 9, 80, 34}, Case{0, 7, -1, -1}, Case{3, 5, -1, -1}}) {
        TileMap::planetId = c.planet;
        TileMap::mapId = c.map;
        // 999 shows whether the cursor was touched: a map without a node leaves it where it was.
        panel->mapCursorX = panel->mapCursorY = 999;
        panel->showWorldMap();
        EXPECT_EQ(panel->myMapMarkerX, panel->listX + c.x) << c.map;
        EXPECT_EQ(panel->myMapMarkerY, panel->listY + c.y) << c.map;
        // The node is centred without regard to the scroll limits: at list width 172, 165 - 86 is
        // 79, one more than the limit of 78. A map without a node goes through the same sum with
        // -1 and gives -87.
        EXPECT_EQ(panel->mapOffsetX, c.x - panel->listW / 2) << c.map;
        EXPECT_EQ(panel->mapOffsetY, c.y - panel->listH / 2) << c.map;
        EXPECT_EQ(panel->mapCursorX, c.x < 0 ? 999 : panel->listX + c.x) << c.map;
        EXPECT_EQ(panel->mapCursorY, c.x < 0 ? 999 : panel->listY + c.y + 5) << c.map;
    }
    // The task's node by task id; an id outside the table has none.
    TileMap::planetId = 0;
    giveTask(4, 0);
    taskMapIs(4, 29);
    panel->showWorldMap();
    EXPECT_EQ(panel->taskMapMarkerX, panel->listX + 220);
    EXPECT_EQ(panel->taskMapMarkerY, panel->listY + 167);
    giveTask(9, 0);
    panel->showWorldMap();
    // The table still has five entries, so task 9 finds no map and its marker is worked out from
    // -1.
    EXPECT_EQ(panel->taskMapMarkerX, panel->listX - 1);
}

TEST_F(TabPanelWorldMapTest, ScrollLimitsFollowTheListSize) {
    struct Case {
        int32_t w, h, maxX, maxY;
    };
    // The limits are 250 less the list width and 220 less its height, never below 0: 250 - 172 is
    // 78 and 220 - 100 is 120, while a height of 224 gives 0.
    for (const auto& c : {Case{172, 224, 78, 0}, Case{260, 100, 0, 120}, Case{250, 220, 0, 0}}) {
        panel->showWorldMap();
        panel->listW = c.w, panel->listH = c.h;
        // The limits are worked out here, so the new list size must be in place before the call.
        panel->loadMapView();
        EXPECT_EQ(panel->mapMaxX, c.maxX) << c.w;
        EXPECT_EQ(panel->mapMaxY, c.maxY) << c.h;
    }
}

TEST_F(TabPanelWorldMapTest, TaskNodeFlashesThreeFramesInFour) {
    // Draws are matched by picture, so one has to exist before the paint.
    MapItem::flarePicture = Picture::createImage(4, 4);
    me->task = std::make_shared<Task>(1, 0, "task", "", std::vector<std::optional<std::string>>{"a"},
                                      std::vector<int16_t>{-1}, 0, std::vector<std::optional<std::string>>{{}});
    GameScreen::taskMapTable = {2};  // by step: map 2 is node (93, 96) of planet 0
    panel->showWorldMap();
    std::vector<size_t> shown;
    // Eight ticks cover two rounds of four; the flare is left out when the tick is divisible by 4.
    for (int32_t tick = 0; tick < 8; ++tick) {
        paintAt(tick);
        shown.push_back(paneltest::drawsOf(surface, MapItem::flarePicture));
    }
    EXPECT_EQ(shown, (std::vector<size_t>{0, 1, 1, 1, 0, 1, 1, 1}));
    // Only the table changes here, with no new showWorldMap, so the paint itself must find that
    // the node is gone.
    GameScreen::taskMapTable = {7};  // not on planet 0
    paintAt(1);
    EXPECT_EQ(paneltest::drawsOf(surface, MapItem::flarePicture), 0u);
}

TEST_F(TabPanelWorldMapTest, NameUnderTheCursorOrPointerWithinItsBox) {
    // Map 1 is the current one and shows as "Here" in each case, wherever the cursor is; "Map3"
    // depends on the point tested.
    TileMap::mapId = 1;
    TileMap::mapName = "Here";
    panel->showWorldMap();
    // Node of map 3 on planet 0 sits at (93, 131).
    const int32_t cx = panel->listX + 93, cy = panel->listY + 131;
    struct Case {
        bool touch;
        int32_t dx, dy;
        bool named;
    };
    // The box takes in offsets -15 and 14 on both axes, and 15 is already outside. It thus reaches
    // one pixel further left and up than right and down.
    for (const auto& c : {Case{false, 0, 0, true}, Case{false, 14, -15, true}, Case{false, 15, 0, false},
                          Case{false, 0, -16, false}, Case{true, -15, 14, true}, Case{true, 0, 15, false}}) {
        MainCanvas::isTouch = c.touch;
        // A drag hides the name, so the flag is lowered before the point is tested.
        panel->isMapDragging = false;
        (c.touch ? panel->mapDragOriginX : panel->mapCursorX) = cx + c.dx;
        (c.touch ? panel->mapDragOriginY : panel->mapCursorY) = cy + c.dy;
        paintAt(0);
        EXPECT_EQ(paneltest::hasText(surface, "Map3"), c.named) << c.touch << " " << c.dx << " " << c.dy;
        EXPECT_TRUE(paneltest::hasText(surface, "Here"));
    }
    panel->isMapDragging = true;
    paintAt(0);
    EXPECT_FALSE(paneltest::hasText(surface, "Map3"));
    MainCanvas::isTouch = false;
}

TEST_F(TabPanelWorldMapTest, EdgeArrowsPointAtATaskNodeOutsideTheView) {
    Mob::hpBarPicture = Picture::createImage(9, 12);
    me->task = std::make_shared<Task>(1, 0, "task", "", std::vector<std::optional<std::string>>{"a"},
                                      std::vector<int16_t>{-1}, 0, std::vector<std::optional<std::string>>{{}});
    GameScreen::taskMapTable = {6};  // node (210, 32)
    panel->showWorldMap();
    // Set after the opening, which places the view for the real list size. The offsets below are
    // then written directly and may lie outside the scroll limits.
    panel->listW = 100, panel->listH = 100;
    struct Case {
        int32_t offsetX, offsetY;
        size_t arrows;
    };
    // Right of the view; left of it; inside; below and left.
    for (const auto& c : {Case{0, 0, 1}, Case{211, 0, 1}, Case{150, 0, 0}, Case{211, -80, 2}, Case{150, 33, 1}}) {
        // The view spans 100 px from the offset. Node x 210 is right of 0 to 100, just left of
        // 211, and inside 150 to 250. Node y 32 is below a view from -80 to 20, which adds a
        // second arrow, and just above one that starts at 33.
        panel->mapOffsetX = c.offsetX, panel->mapOffsetY = c.offsetY;
        paintAt(0);
        EXPECT_EQ(paneltest::drawsOf(surface, Mob::hpBarPicture), c.arrows) << c.offsetX << " " << c.offsetY;
    }
}

// Each edge arrow is centred on its edge, 5 px inside the list (a turned arrow is 6 px wide).
TEST_F(TabPanelWorldMapTest, EdgeArrowsAreCentredOnTheirEdge) {
    Mob::hpBarPicture = Picture::createImage(9, 12);
    me->task =
        std::make_shared<Task>(1, 0, "task", "", std::vector<std::optional<std::string>>{"a"},
                               std::vector<int16_t>{-1}, 0, std::vector<std::optional<std::string>>{{}});
    GameScreen::taskMapTable = {6};  // node (210, 32)
    panel->showWorldMap();
    panel->listW = 100, panel->listH = 100;
    const int32_t x = panel->listX, y = panel->listY;
    struct Case {
        std::string edge;
        int32_t offsetX, offsetY, centreX, centreY;
    };
    // 8 is the 5 px margin plus half of the 6 px arrow. Each offset puts the node outside on one
    // side only, so the arrow's edge is certain.
    for (const Case& c :
         {Case{"right", 0, 0, x + 100 - 8, y + 50}, Case{"left", 211, 0, x + 8, y + 50},
          Case{"top", 150, 33, x + 50, y + 8}, Case{"bottom", 150, -80, x + 50, y + 100 - 8}}) {
        panel->mapOffsetX = c.offsetX, panel->mapOffsetY = c.offsetY;
        paintAt(0);
        const auto zoom = static_cast<float>(DrawContext::zoomLevel);
        size_t arrows = 0;
        for (const auto& call : surface.calls) {
            // The paint records other draws too; the arrow's are picked out by comparing texture
            // pointers.
            if (!Mob::hpBarPicture || call.texture != Mob::hpBarPicture->texture.get()) continue;
            ++arrows;
            // The turn keeps the centre of the drawn rectangle.
            EXPECT_NEAR(call.rect.x + call.rect.w / 2, static_cast<float>(c.centreX) * zoom, zoom) << c.edge;
            EXPECT_NEAR(call.rect.y + call.rect.h / 2, static_cast<float>(c.centreY) * zoom, zoom) << c.edge;
        }
        // Also needed because the loop checks nothing when no arrow is drawn.
        EXPECT_EQ(arrows, 1u) << c.edge;
    }
}
