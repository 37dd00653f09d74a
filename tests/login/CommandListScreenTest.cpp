/*
 * Checks the server list screen through the statics it shares with the rest of the client: the
 * server lists and the choice in ServerSelectScreen, and the size, pressed keys and current screen
 * in MainCanvas. A test fills the lists and sizes the canvas through show(), then drives the
 * screen with a key flag or with events from the host. Results are read from the chosen index, the
 * host and port in GameApp and the screen that is current afterwards. These statics outlive a
 * test, so TearDown clears the server part of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/TextTable.h"
#include "login/CommandListScreen.h"
#include "login/ServerSelectScreen.h"
#include "platform/Key.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "world/TileMap.h"

using testsupport::HeadlessHost;

namespace {
class CommandListScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.warmUp();
        // The fixture keeps its own pointer, so a test can tell by identity that control went back
        // to this very screen.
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
    // The size and names are set before the screen is built, because its grid and captions come
    // from them. Server i gets a host ending in i + 1 and port 14440 + i, so index 2 has port
    // 14442 and a wrong index shows in both values.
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
    // Sets the flag and runs one key update at once, with no host tick between, so the flag's
    // state afterwards tells whether the screen consumed the key.
    static void pressKey(int index) {
        MainCanvas::isKeyPressed.at(static_cast<size_t>(index)) = true;
        MainCanvas::currentScreen->updateKey();
    }
    // A key of the desktop's keyboard, the whole way from the host's event.
    void typeKey(platform::Key key) {
        host.keyDown(key);
        host.tick();
        host.keyUp(key);
        host.tick();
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
    // Columns lie 81 apart and rows 31. Three columns take 243, whose half rounds down to 121, so
    // they start at 39 and the third at 201. Three rows take 93, half of it 46, which puts the
    // first at 74 and the third at 136.
    EXPECT_EQ(wide->commands[0]->x, 160 - 121);
    EXPECT_EQ(wide->commands[2]->x, 160 + 162 - 121);
    EXPECT_EQ(wide->commands[0]->y, 120 - 46);
    EXPECT_EQ(wide->commands[6]->y, 120 + 62 - 46);

    // Two columns take 162 and two rows 62, so the grid starts at 120 - 81 = 39 and 120 - 31 = 89.
    auto narrow = show(4, 240, 240);
    EXPECT_EQ(narrow->columns, 2);
    EXPECT_EQ(narrow->rows, 2);
    std::vector<std::pair<int32_t, int32_t>> places;
    for (const auto& c : narrow->commands) places.emplace_back(c->x, c->y);
    EXPECT_EQ(places, (std::vector<std::pair<int32_t, int32_t>>{{39, 89}, {120, 89}, {39, 120}, {120, 120}}));
}

TEST_F(CommandListScreenTest, KeysMoveWithinTheGridAndAreConsumed) {
    auto screen = show(7, 320, 240);
    // Down adds the column count, 5 + 3 = 8, while seven buttons end at index 6.
    screen->selected = 5;
    pressKey(22);
    EXPECT_EQ(screen->selected, 6) << "index 8 is clamped to the last button";
    EXPECT_FALSE(MainCanvas::isKeyPressed[22]);
    screen->selected = 3;
    pressKey(23);
    EXPECT_EQ(screen->selected, 3) << "left on the first column";
    // A move that is refused must still use up its key, or the flag would act again on the next
    // update.
    EXPECT_FALSE(MainCanvas::isKeyPressed[23]);
    screen->selected = 2;
    pressKey(24);
    EXPECT_EQ(screen->selected, 2) << "right on the last column";
    pressKey(21);
    EXPECT_EQ(screen->selected, 2) << "up on the first row";
    screen->selected = 4;
    pressKey(21);
    EXPECT_EQ(screen->selected, 1);
}

TEST_F(CommandListScreenTest, FireChoosesTheSelectedServerAndReturnsToServerSelection) {
    auto screen = show(4, 320, 240);
    screen->selected = 2;
    pressKey(25);
    EXPECT_EQ(ServerSelectScreen::selectedServer, 2);
    EXPECT_EQ(GameApp::host, "10.0.0.3");
    EXPECT_EQ(GameApp::port, 14442);
    EXPECT_EQ(MainCanvas::currentScreen, serverScreen);
}

TEST_F(CommandListScreenTest, TapOnAButtonChoosesAtOnce) {
    auto screen = show(4, 320, 240);
    const auto& button = *screen->commands[1];
    // Host events come in window pixels, here two to a canvas unit. The offset of 10 puts the
    // point inside the button.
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
    // No server stands behind 3, so finding it unchanged shows that fire wrote nothing.
    ServerSelectScreen::selectedServer = 3;
    pressKey(25);
    EXPECT_EQ(MainCanvas::currentScreen, screen);
    EXPECT_EQ(ServerSelectScreen::selectedServer, 3);
}

TEST_F(CommandListScreenTest, DesktopKeysChooseShowTheSelectionAndGoBack) {
    auto screen = show(4, 320, 240);
    ASSERT_EQ(screen->selected, 0);
    // Right goes from 0 to 1, then down asks for 1 + 3 = 4 and is clamped to 3.
    typeKey(platform::Key::Right);
    typeKey(platform::Key::Down);
    EXPECT_EQ(screen->selected, 4 - 1) << "right, then down to the second row's last button";
    for (size_t i = 0; i < screen->commands.size(); ++i)
        EXPECT_EQ(screen->commands[i]->isFocused, i == 3) << "button " << i;

    typeKey(platform::Key::F2);
    EXPECT_EQ(MainCanvas::currentScreen, serverScreen) << "the right soft key goes back";
    EXPECT_EQ(ServerSelectScreen::selectedServer, 0) << "with the server unchanged";

    screen->switchToMe();
    // Down ends on 3 whether the selection begins again at 0 or is still at 3, because of the
    // clamp.
    typeKey(platform::Key::Down);
    typeKey(platform::Key::Return);
    EXPECT_EQ(ServerSelectScreen::selectedServer, 3);
    EXPECT_EQ(GameApp::host, "10.0.0.4");
    EXPECT_EQ(MainCanvas::currentScreen, serverScreen);
}

TEST_F(CommandListScreenTest, ALongServerNameIsCutToItsButton) {
    auto screen = show(2, 320, 240);
    const std::string longName = "Máy chủ Siêu Cấp Vũ Trụ Bất Tận Số Một";
    ServerSelectScreen::serverNames.at(1) = longName;
    // Captions are made when the screen is shown, so the changed name needs another switch.
    screen->switchToMe();
    const auto& font = BitmapFont::tahoma_7b_brown;
    ASSERT_TRUE(font);
    EXPECT_EQ(screen->commands.at(0)->caption, "Server 1");
    const std::string& caption = screen->commands.at(1)->caption;
    EXPECT_FALSE(caption.empty());
    EXPECT_LT(caption.size(), longName.size());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(longName.rfind(caption, 0), 0u) << "the name's head: " << caption;
    EXPECT_LE(font->getWidth(caption), screen->cellWidth - 8);
    EXPECT_GT(font->getWidth(caption) * 2, screen->cellWidth - 8) << "cut no shorter than it must be";
}
