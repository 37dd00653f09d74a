#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "assistant/AutoTravel.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/FakeClock.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "world/TileMap.h"

using paneltest::fillsOf;
using paneltest::hasText;

namespace {

class TabPanelZonesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.warmUp();
        panel = MainCanvas::panel;
        me = Char::getOwnCharacter();
        me->hp = 100;
        me->state = 1;
    }
    void open(int32_t kind) {
        panel->kind = kind;
        panel->setPosition(0);
        panel->show();
        panel->slideX = panel->slideTargetX;
        panel->showGuard = 0;
    }
    // Zone rows: id, state, players, limit, first top name ("" for none).
    struct Zone {
        int8_t id, state, players, limit;
        std::string top;
    };
    static void setZones(const std::vector<Zone>& zones) {
        using GS = GameScreen;
        GS::zoneIds.clear(), GS::zoneStates.clear(), GS::zonePlayers.clear(), GS::zoneCapacity.clear();
        GS::zoneTop1Names.clear(), GS::zoneTop2Names.clear(), GS::zoneTop1Values.clear(), GS::zoneTop2Values.clear();
        for (const auto& z : zones) {
            GS::zoneIds.push_back(z.id), GS::zoneStates.push_back(z.state);
            GS::zonePlayers.push_back(z.players), GS::zoneCapacity.push_back(z.limit);
            GS::zoneTop1Names.push_back(z.top), GS::zoneTop2Names.push_back(z.top.empty() ? "" : "Bo");
            GS::zoneTop1Values.push_back(1), GS::zoneTop2Values.push_back(2);
        }
    }
    void paint() {
        surface.clear();
        DrawContext g;
        panel->paint(g);
    }
    // Chooses the row and lets the panel slide out.
    void choose(int32_t row) {
        panel->selected = row;
        panel->fireZone();
        for (int i = 0; i < 15; ++i) panel->update();
    }

    testsupport::HeadlessHost host;
    std::shared_ptr<TabPanel> panel;
    CharPtr me;
    testsupport::RecordingSurface surface;
};

TEST_F(TabPanelZonesTest, ZoneRowsShowLoadColourNumbersAndTopNames) {
    setZones({{0, 0, 3, 10, ""}, {1, 1, 9, 10, "Kara"}, {-1, 2, 0, 10, ""}, {3, 7, 1, 10, ""}});
    open(TabPanel::PANEL_ZONE);
    panel->initZoneList();
    EXPECT_EQ(panel->rowCount, 4);
    EXPECT_EQ(panel->selected, MainCanvas::isTouch ? -1 : 0);
    paint();
    for (const int32_t colour : {0x00AA00, 0xE0F812, 0xD80000}) EXPECT_EQ(fillsOf(surface, colour), 1u) << colour;
    EXPECT_TRUE(hasText(surface, "3/10"));
    EXPECT_TRUE(hasText(surface, "Kara(Top 1)"));
    EXPECT_TRUE(hasText(surface, "Bo(Top 2)"));
    EXPECT_FALSE(hasText(surface, "-1")) << "a row without zone number shows none";
    EXPECT_FALSE(hasText(surface, "0/10"));
    EXPECT_TRUE(hasText(surface, "1/10")) << "an unknown state still paints its row";
    size_t strips = 0;
    for (const auto& call : surface.callsOf(paneltest::SurfaceKind::Text)) strips += call.text == "Auto";
    EXPECT_EQ(strips, 4u) << "every row has its strip";

    // An answer cut short draws only the rows every array covers.
    GameScreen::zonePlayers.resize(1);
    paint();
    EXPECT_TRUE(hasText(surface, "3/10"));
    EXPECT_FALSE(hasText(surface, "1/10"));
}

TEST_F(TabPanelZonesTest, TheZoneHeaderShowsItsPictureInPlaceOfMyAvatar) {
    SmallImageStore::images.assign(600, nullptr);
    std::vector<std::string> asked;
    MainCanvas::onLoadImage = [&](const std::string& path) { asked.push_back(path); };
    const std::string zonePicture = "/SmallImage/Small561.png";
    for (const int32_t kind : {TabPanel::PANEL_DESTINATION, TabPanel::PANEL_ZONE}) {
        asked.clear();
        open(kind);
        paint();
        const bool shown = std::find(asked.begin(), asked.end(), zonePicture) != asked.end();
        EXPECT_EQ(shown, kind == TabPanel::PANEL_ZONE) << kind;
    }
    SmallImageStore::images.clear();
}

TEST_F(TabPanelZonesTest, AZoneChoiceWaitsForLifeAndForHalfASecond) {
    testsupport::FakeClock clock;
    testsupport::CapturingSession capture;
    setZones({{0, 0, 1, 10, ""}, {1, 0, 1, 10, ""}});
    struct Case {
        int32_t hp, state;
        int64_t after;
        size_t sent;
    };
    for (const Case c : {Case{0, 1, 1000, 0}, Case{100, 14, 1000, 0}, Case{100, 1, 1000, 1}, Case{100, 1, 200, 1},
                         Case{100, 1, 600, 2}}) {
        me->hp = c.hp, me->state = c.state;
        clock.advance(c.after);
        open(TabPanel::PANEL_ZONE);
        choose(1);
        EXPECT_FALSE(panel->isShow);
        EXPECT_EQ(capture.withCommand(21).size(), c.sent) << c.hp << "/" << c.state << "/" << c.after;
    }
}

TEST_F(TabPanelZonesTest, AChosenDestinationLeavesAfterTheSlideFromTheOldPlace) {
    testsupport::CapturingSession capture;
    panel->mapNames = {"Home", "Sea", "Hill"};
    panel->mapInfos = {"h", "s", "l"};
    panel->showDestinations();
    panel->show();
    panel->showGuard = 0;
    EXPECT_EQ(panel->kind, TabPanel::PANEL_DESTINATION);
    EXPECT_EQ(panel->rowCount, 3);
    panel->slideX = panel->slideTargetX;
    paint();
    EXPECT_TRUE(hasText(surface, "Sea"));
    EXPECT_TRUE(hasText(surface, "l"));
    TileMap::mapId = 12;
    panel->selected = 2;
    panel->fireZone();
    EXPECT_TRUE(capture.withCommand(-91).empty()) << "nothing before the slide-out";
    for (int i = 0; i < 15; ++i) panel->update();
    const auto sent = capture.withCommand(-91);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, (std::vector<int8_t>{2}));
    EXPECT_EQ(AutoTravel::oldPlaceMapId, 12);
}

}  // namespace
