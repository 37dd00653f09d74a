#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "login/CommandListScreen.h"
#include "login/ServerSelectScreen.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "world/TileMap.h"

using testsupport::HeadlessHost;

namespace {
class CommandListScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.warmUp();
        serverScreen = std::make_shared<ServerSelectScreen>();
        MainCanvas::serverSelectScreen = serverScreen;
    }
    void TearDown() override {
        MainCanvas::serverSelectScreen.reset();
        ServerSelectScreen::serverNames.clear();
        ServerSelectScreen::serverHosts.clear();
        ServerSelectScreen::serverPorts.clear();
        ServerSelectScreen::selectedServer = 0;
    }
    std::shared_ptr<CommandListScreen> show(int servers, int32_t w, int32_t h) {
        MainCanvas::w = w;
        MainCanvas::h = h;
        ServerSelectScreen::serverNames.clear();
        for (int i = 0; i < servers; ++i) {
            ServerSelectScreen::serverNames.push_back("Server " + std::to_string(i + 1));
            ServerSelectScreen::serverHosts.push_back("10.0.0." + std::to_string(i + 1));
            ServerSelectScreen::serverPorts.push_back(static_cast<int16_t>(14440 + i));
        }
        auto screen = std::make_shared<CommandListScreen>();
        screen->switchToMe();
        return screen;
    }
    static void pressKey(int index) {
        MainCanvas::isKeyPressed.at(static_cast<size_t>(index)) = true;
        MainCanvas::currentScreen->updateKey();
    }

    HeadlessHost host;
    std::shared_ptr<ServerSelectScreen> serverScreen;
};
}  // namespace

TEST_F(CommandListScreenTest, ConstructionPicksABackgroundAndParksTheCamera) {
    auto screen = std::make_shared<CommandListScreen>();
    EXPECT_GE(TileMap::bgId, 0);
    EXPECT_LE(TileMap::bgId, 8);
    EXPECT_NE(TileMap::bgId, 5);
    EXPECT_NE(TileMap::bgId, 6);
    EXPECT_EQ(GameScreen::cmx, 100);
    EXPECT_EQ(GameScreen::cmy, 200);
}

TEST_F(CommandListScreenTest, GridIsCentredWithColumnsByScreenWidth) {
    auto wide = show(7, 320, 240);
    EXPECT_EQ(wide->columns, 3);
    EXPECT_EQ(wide->rows, 3);
    EXPECT_EQ(wide->commands[0]->x, 160 - 121);
    EXPECT_EQ(wide->commands[2]->x, 160 + 162 - 121);
    EXPECT_EQ(wide->commands[0]->y, 120 - 46);
    EXPECT_EQ(wide->commands[6]->y, 120 + 62 - 46);

    auto narrow = show(4, 240, 240);
    EXPECT_EQ(narrow->columns, 2);
    EXPECT_EQ(narrow->rows, 2);
    std::vector<std::pair<int32_t, int32_t>> places;
    for (const auto& c : narrow->commands) places.emplace_back(c->x, c->y);
    EXPECT_EQ(places, (std::vector<std::pair<int32_t, int32_t>>{{39, 89}, {120, 89}, {39, 120}, {120, 120}}));
}

TEST_F(CommandListScreenTest, KeysMoveWithinTheGridAndAreConsumed) {
    auto screen = show(7, 320, 240);
    screen->selected = 5;
    pressKey(8);
    EXPECT_EQ(screen->selected, 6) << "index 8 is clamped to the last button";
    EXPECT_FALSE(MainCanvas::isKeyPressed[8]);
    screen->selected = 3;
    pressKey(4);
    EXPECT_EQ(screen->selected, 3) << "left on the first column";
    EXPECT_FALSE(MainCanvas::isKeyPressed[4]);
    screen->selected = 2;
    pressKey(6);
    EXPECT_EQ(screen->selected, 2) << "right on the last column";
    pressKey(2);
    EXPECT_EQ(screen->selected, 2) << "up on the first row";
    screen->selected = 4;
    pressKey(2);
    EXPECT_EQ(screen->selected, 1);
}

TEST_F(CommandListScreenTest, FireChoosesTheSelectedServerAndReturnsToServerSelection) {
    auto screen = show(4, 320, 240);
    screen->selected = 2;
    pressKey(5);
    EXPECT_EQ(ServerSelectScreen::selectedServer, 2);
    EXPECT_EQ(GameApp::host, "10.0.0.3");
    EXPECT_EQ(GameApp::port, 14442);
    EXPECT_EQ(MainCanvas::currentScreen, serverScreen);
}

TEST_F(CommandListScreenTest, TapOnAButtonChoosesAtOnce) {
    auto screen = show(4, 320, 240);
    const auto& button = *screen->commands[1];
    const float sx = static_cast<float>((button.x + 10) * 2), sy = static_cast<float>((button.y + 10) * 2);
    host.pointerDown(sx, sy);
    host.endFrame();
    host.pointerUp(sx, sy);
    host.endFrame();
    host.tick();
    EXPECT_EQ(ServerSelectScreen::selectedServer, 1);
    EXPECT_EQ(MainCanvas::currentScreen, serverScreen);
}

TEST_F(CommandListScreenTest, WithNoServersFireDoesNothing) {
    auto screen = show(0, 320, 240);
    ServerSelectScreen::selectedServer = 3;
    pressKey(5);
    EXPECT_EQ(MainCanvas::currentScreen, screen);
    EXPECT_EQ(ServerSelectScreen::selectedServer, 3);
}
