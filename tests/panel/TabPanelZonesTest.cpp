/*
 * Checks how the panel paints its zone and destination lists and when a chosen row is sent to the
 * server. Zone rows come from parallel GameScreen lists that setZones fills together, and
 * initZoneList takes the row count from them. A choice passes through fireZone, then the slide-out
 * driven by update(), and its command leaves only after that. Most tests look at recorded draw
 * calls, while the last one compares real pixels of drawings with and without names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "assistant/AutoTravel.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/DrawingCanvas.h"
#include "support/FakeClock.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "world/TileMap.h"

using paneltest::fillsOf;
using paneltest::hasText;

namespace {

// Zone rows: id, state, players, limit, first top name ("" for none); the second name is "Bo".
struct Zone {
    int8_t id, state, players, limit;
    std::string top;
    std::string second = "Bo";
};
void setZones(const std::vector<Zone>& zones) {
    using GS = GameScreen;
    // Entry i of each list belongs to row i, so they are emptied and refilled together; paint
    // draws no row that one of them lacks.
    GS::zoneIds.clear(), GS::zoneStates.clear(), GS::zonePlayers.clear(), GS::zoneCapacity.clear();
    GS::zoneTop1Names.clear(), GS::zoneTop2Names.clear(), GS::zoneTop1Values.clear(),
        GS::zoneTop2Values.clear();
    for (const auto& z : zones) {
        GS::zoneIds.push_back(z.id), GS::zoneStates.push_back(z.state);
        GS::zonePlayers.push_back(z.players), GS::zoneCapacity.push_back(z.limit);
        // A row without a first name gets no second one either.
        GS::zoneTop1Names.push_back(z.top), GS::zoneTop2Names.push_back(z.top.empty() ? "" : z.second);
        GS::zoneTop1Values.push_back(1), GS::zoneTop2Values.push_back(2);
    }
}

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
        // Skips the slide, so that the rows are painted at their final place.
        panel->slideX = panel->slideTargetX;
        panel->showGuard = 0;
    }
    void paint() {
        surface.clear();
        DrawContext g;
        panel->paint(g);
    }
    // Chooses the row and lets the panel slide out.
    void choose(int32_t row) {
        panel->selected = row;
        // fireZone sends nothing itself. The 15 updates give the slide time to end, which is when
        // the command may go out.
        panel->fireZone();
        for (int i = 0; i < 15; ++i) panel->update();
    }

    testsupport::HeadlessHost host;
    std::shared_ptr<TabPanel> panel;
    CharPtr me;
    testsupport::RecordingSurface surface;
};

TEST_F(TabPanelZonesTest, ZoneRowsShowLoadColourNumbersAndTopNames) {
    // One row for each of the states 0, 1 and 2, plus state 7, which has no load colour. The third
    // row has id -1, so neither its number nor its count is drawn.
    setZones({{0, 0, 3, 10, ""}, {1, 1, 9, 10, "Kara"}, {-1, 2, 0, 10, ""}, {3, 7, 1, 10, ""}});
    open(TabPanel::PANEL_ZONE);
    panel->initZoneList();
    EXPECT_EQ(panel->rowCount, 4);
    EXPECT_EQ(panel->selected, MainCanvas::isTouch ? -1 : 0);
    paint();
    // Exactly one fill per colour also shows that the row with state 7 borrows none of them.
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
    // 600 empty slots include number 561 but hold no picture for it, so painting that picture has
    // to ask for its file.
    SmallImageStore::images.assign(600, nullptr);
    std::vector<std::string> asked;
    MainCanvas::onLoadImage = [&](const std::string& path) { asked.push_back(path); };
    const std::string zonePicture = "/SmallImage/Small561.png";
    for (const int32_t kind : {TabPanel::PANEL_DESTINATION, TabPanel::PANEL_ZONE}) {
        // The first kind's loads are dropped, so a picture asked for there cannot count for the
        // next.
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
    // The sent column is a running total, as the capture is not cleared. No life, or state 14,
    // sends nothing; then one goes out. A choice 200 ms later is too early and leaves the total at
    // 1, and 600 ms after that the next one is sent.
    for (const Case c : {Case{0, 1, 1000, 0}, Case{100, 14, 1000, 0}, Case{100, 1, 1000, 1}, Case{100, 1, 200, 1},
                         Case{100, 1, 600, 2}}) {
        me->hp = c.hp, me->state = c.state;
        clock.advance(c.after);
        open(TabPanel::PANEL_ZONE);
        choose(1);
        // The panel closes in each case, whether or not the choice was sent.
        EXPECT_FALSE(panel->isShow);
        EXPECT_EQ(capture.withCommand(21).size(), c.sent) << c.hp << "/" << c.state << "/" << c.after;
    }
}

TEST_F(TabPanelZonesTest, AChosenDestinationLeavesAfterTheSlideFromTheOldPlace) {
    testsupport::CapturingSession capture;
    panel->mapNames = {"Home", "Sea", "Hill"};
    // Parallel to mapNames: row 2 is "Hill" with the text "l".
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
    // The row index itself is the payload, so row 2 is sent as the single byte 2.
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

// The top names keep out of the "Auto" strip and off the zone's number and player count, short or long.
TEST(TabPanelZoneFrame, TopNamesStayBetweenTheCountAndTheStrip) {
    testsupport::HeadlessHost host;
    host.warmUp();
    testsupport::DrawingCanvas drawing{MainCanvas::w, MainCanvas::h, 1};
    const auto panel = MainCanvas::panel;
    panel->kind = TabPanel::PANEL_ZONE;
    panel->setPosition(0);
    panel->show();
    panel->slideX = panel->slideTargetX;
    // Paints the same two rows with the given names and returns the screen row by row, so pixel
    // (x, y) is at y * w + x. Two results can then be compared index by index.
    const auto frame = [&](const std::string& top, const std::string& second) {
        setZones({{12, 0, 88, 99, top, second}, {13, 1, 7, 99, top, second}});
        panel->initZoneList();
        // Without a selected row, the two drawings differ by the names alone.
        panel->selected = -1;
        drawing.clear();
        DrawContext g;
        panel->paint(g);
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < MainCanvas::h; ++y)
            for (int32_t x = 0; x < MainCanvas::w; ++x)
                pixels.push_back(testsupport::DrawingCanvas::pixel(x, y));
        return pixels;
    };
    // The reference drawing: empty names leave the number, the count and the strip.
    const auto bare = frame("", "");
    for (const auto& [top, second] : {std::pair<std::string, std::string>{"Kara", "Bo"},
                                      {"Karakorum the Long Named", "Someone Else Entirely"}}) {
        const auto named = frame(top, second);
        testsupport::DrawingCanvas::save("panel-zone-rows.png");
        // Pixels that the names change lie in the rows, right of the count and left of the strip.
        const int32_t stripX = panel->listW - 34;
        int32_t changed = 0, overStrip = 0, overCount = 0;
        for (int32_t row = 0; row < 2; ++row) {
            const int32_t rowY = panel->listY + row * 24;
            // The count starts 41 px into the list and is measured in its own font, so "88/99"
            // pushes the limit further right than "7/99" does.
            const int32_t countEnd =
                panel->listX + 41 + BitmapFont::tahoma_7_green2->getWidth(row == 0 ? "88/99" : "7/99");
            // Rows are 24 px apart, and the last pixel line of each is left out.
            for (int32_t y = rowY; y < rowY + 23; ++y)
                for (int32_t x = 0; x < MainCanvas::w; ++x) {
                    const size_t at = static_cast<size_t>(y * MainCanvas::w + x);
                    if (named[at] == bare[at]) continue;
                    ++changed;
                    // x runs to the edge of the screen, so a name that runs on beyond the strip is
                    // counted here too.
                    if (x >= stripX) ++overStrip;
                    if (x < countEnd) ++overCount;
                }
        }
        // Without this check, names that were not drawn at all would pass the two below.
        EXPECT_GT(changed, 0) << top;
        EXPECT_EQ(overStrip, 0) << top << ": name pixels over the strip";
        EXPECT_EQ(overCount, 0) << top << ": name pixels over the number and count";
    }
}
