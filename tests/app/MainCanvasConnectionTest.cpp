#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/SplashScreen.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/GameApp.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "login/TextTable.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "panel/TabPanel.h"
#include "platform/Host.h"
#include "platform/Thread.h"
#include "support/FakeClock.h"
#include "support/HeadlessHost.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

using testsupport::HeadlessHost;
using testsupport::LoopbackServer;

namespace {
// A local port on which nothing listens: connects to it are refused at once.
int32_t closedPort() {
    LoopbackServer server;
    return server.port();
}

std::string dialogText() {
    const auto& dialog = MainCanvas::messageDialog;
    if (!dialog || MainCanvas::currentDialog != dialog) return "";
    std::string text;
    for (const auto& line : dialog->lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

int32_t dialogAction() {
    const auto& dialog = MainCanvas::messageDialog;
    return dialog && dialog->center ? dialog->center->action : -1;
}

// Runs the client to the splash screen's tick 30 with the given server list.
void startSplash(HeadlessHost& host, const std::string& list) {
    ServerSelectScreen::builtInList = list;
    host.warmUp();
    ASSERT_TRUE(host.tickUntil([] { return SplashScreen::frameCounter > SplashScreen::logoTicks; }))
        << "the splash screen never reached its work tick";
}
}  // namespace

TEST(CanvasConnection, RefusedAtTheSplashScreenTriesServersZeroAndTwoThenShowsTheError) {
    testsupport::TempAppFolders folders;
    HeadlessHost host(800, 480);
    const std::string port = std::to_string(closedPort());
    std::vector<int32_t> tried;
    MainCanvas::onConnectionEvent = [&](const std::string& event, bool) {
        if (event == "connectFail") tried.push_back(ServerSelectScreen::selectedServer);
    };
    // The default server is 1, so the fallbacks show as servers of their own.
    startSplash(host, "A:127.0.0.1:" + port + ":1,B:127.0.0.1:" + port + ":1,C:127.0.0.1:" + port + ":1,1,1");
    ASSERT_TRUE(apptest::tickUntil(host, [] { return !dialogText().empty(); }));
    MainCanvas::onConnectionEvent = nullptr;
    EXPECT_EQ(tried, (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(dialogText(), "Error! please restart game.");
    EXPECT_EQ(dialogAction(), 8885);
    EXPECT_NE(std::dynamic_pointer_cast<SplashScreen>(MainCanvas::currentScreen), nullptr);
}

TEST(CanvasConnection, SplashFallbackSkipsServersTheListDoesNotHave) {
    testsupport::TempAppFolders folders;
    HeadlessHost host(800, 480);
    int failures = 0;
    MainCanvas::onConnectionEvent = [&](const std::string& event, bool) {
        failures += event == "connectFail";
    };
    startSplash(host, apptest::localList(closedPort()));
    ASSERT_TRUE(apptest::tickUntil(host, [] { return !dialogText().empty(); }));
    MainCanvas::onConnectionEvent = nullptr;
    EXPECT_EQ(failures, 2);  // the first try and server 0 again; there is no server 2
    EXPECT_EQ(dialogText(), "Error! please restart game.");
}

TEST(CanvasConnection, ServerDroppingTheConnectionLaterResetsTheClient) {
    testsupport::TempAppFolders folders;
    testsupport::FakeClock clock;
    LoopbackServer server;
    HeadlessHost host(800, 480);
    startSplash(host, apptest::localList(server.port()));
    ASSERT_TRUE(server.waitForClient());
    ASSERT_TRUE(apptest::tickUntil(host, [] { return ServerSelectScreen::connectionState == 2; }));

    clock.advance(GameSession::kConnectFailWindowMs + 100);
    server.closeClient();
    ASSERT_TRUE(apptest::tickUntil(host, [] { return !dialogText().empty(); }));
    EXPECT_EQ(dialogText(), "Connect fail, please try again");
    EXPECT_EQ(ServerSelectScreen::connectionState, 0);
    // The reset runs on the next update: back to the server screen, both sessions closed.
    host.tick();
    ASSERT_NE(MainCanvas::serverSelectScreen, nullptr);
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
    EXPECT_FALSE(GameSession::getInstance().isConnected());
    EXPECT_FALSE(GameSession::getInstance().isConnecting());
    EXPECT_FALSE(SecondSession::getInstance().isConnected());
}

TEST(CanvasConnection, FailureDuringTheDownloadAsksForARestartAndItsOkEndsTheGame) {
    testsupport::TempAppFolders folders;
    HeadlessHost host(800, 480);
    host.warmUp();
    TextTable::setLanguage(1);
    MainCanvas::currentScreen = std::make_shared<ScreenBase>();
    MessageDispatcher::isLoadingResources = true;
    MessageDispatcher::getInstance()->onConnectionFail(true);
    host.tick();
    EXPECT_EQ(dialogText(), "Error! please restart game.");
    ASSERT_EQ(dialogAction(), 8885);

    Main::typeClient = Main::WINDOWSPHONE;
    MainCanvas::messageDialog->center->perform();
    EXPECT_FALSE(platform::Host::isQuitRequested());
    Main::typeClient = 4;
    MainCanvas::messageDialog->center->perform();
    EXPECT_TRUE(platform::Host::isQuitRequested());
}

class CanvasEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = apptest::makeBareCanvas();
        MainCanvas::serverSelectScreen = std::make_shared<ServerSelectScreen>();
        ServerSelectScreen::parseServerList("Far:127.0.0.1:1:1,1,0");
        GameSession::getInstance().close();
        MessageDispatcher::takeConnectionEvents(true);
        other = std::make_shared<ScreenBase>();
        MainCanvas::currentScreen = other;
    }
    void TearDown() override {
        Main::typeClient = 4;
        HeadlessHost::resetClientState();
    }
    testsupport::TempAppFolders folders;
    std::shared_ptr<MainCanvas> canvas;
    ScreenPtr other;
};

TEST_F(CanvasEvents, FailureElsewhereShowsLostConnectionAndMakesTheLoginScreen) {
    ServerSelectScreen::connectionState = 2;
    LoginScreen::isWaiting = true;
    MessageDispatcher::getInstance()->onConnectionFail(true);
    canvas->update();
    EXPECT_EQ(dialogText(), "Lost connection Far");
    EXPECT_EQ(dialogAction(), 888395);
    EXPECT_NE(std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen), nullptr);
    EXPECT_FALSE(canvas->isResetPending);  // the login screen was only made now
    EXPECT_FALSE(LoginScreen::isWaiting);
    EXPECT_EQ(ServerSelectScreen::connectionState, 0);

    // With a login screen kept, a reset is due instead.
    MessageDispatcher::getInstance()->onConnectionFail(true);
    canvas->update();
    EXPECT_TRUE(canvas->isResetPending);
}

TEST_F(CanvasEvents, SecondSessionLossesCountOnlyOnTheStartScreens) {
    struct Case {
        bool onLogin;
        bool fallback;
        bool expectReaction;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        MainCanvas::currentDialog.reset();
        canvas->isResetPending = false;
        MainCanvas::loginScreen = c.onLogin ? other : nullptr;
        RequestSender::isMainSessionFallback = c.fallback;
        MessageDispatcher::getInstance()->onDisconnected(false);
        canvas->update();
        EXPECT_EQ(canvas->isResetPending || MainCanvas::currentDialog != nullptr, c.expectReaction)
            << c.onLogin << c.fallback;
    }
    RequestSender::isMainSessionFallback = false;
}

TEST_F(CanvasEvents, ResetClosesTheSessionsAndShowsTheScreen) {
    LoopbackServer server;
    GameSession::getInstance().connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForClient());
    LoginScreen::isWaiting = true;
    MessageDispatcher::isQueueOnHold = true;
    MainCanvas::panel2 = std::make_shared<TabPanel>();
    canvas->doResetToLoginScr(MainCanvas::serverSelectScreen);
    EXPECT_TRUE(server.waitForClientClose());
    EXPECT_FALSE(GameSession::getInstance().isConnected());
    EXPECT_FALSE(LoginScreen::isWaiting);
    EXPECT_FALSE(MessageDispatcher::isQueueOnHold);
    EXPECT_EQ(MainCanvas::panel2, nullptr);
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
}
