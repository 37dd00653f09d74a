/*
 * Checks how the canvas reacts when a connection is refused, lost or dropped. The first tests run
 * the whole headless client against loopback ports; the CanvasEvents tests use a bare canvas and
 * raise the events by hand through MessageDispatcher. Raising an event changes nothing yet: the
 * reaction comes with a later host tick or canvas update, so a test lets one run before it reads
 * the dialog, the screens and the flags. That state is static and outlives a canvas, so the
 * fixture and the tests put back what they change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/ClanIconDialog.h"
#include "actors/EffectBase.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "app/AppTestSupport.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "login/SplashScreen.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "panel/TabPanel.h"
#include "platform/Host.h"
#include "platform/Thread.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/HeadlessHost.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"
#include "world/TileMap.h"

using testsupport::HeadlessHost;
using testsupport::LoopbackServer;

namespace {
// A local port on which nothing listens: connects to it are refused at once.
int32_t closedPort() {
    // The server is a local object, so its listener goes away on return and only the port number
    // is left.
    LoopbackServer server;
    return server.port();
}

using apptest::dialogText;

// -1 stands for no dialog or no centre command, so comparing with an expected code fails cleanly
// instead of following a null pointer.
int32_t dialogAction() {
    const auto& dialog = MainCanvas::messageDialog;
    return dialog && dialog->center ? dialog->center->action : -1;
}

// Runs the client to the splash screen's tick 30 with the given server list.
void startSplash(HeadlessHost& host, const std::string& list) {
    // The built-in list is the one kept in "ServerAdd".
    RecordStore::saveString("ServerAdd", list);
    // The list must be in the record before the client starts up and looks for it.
    host.warmUp();
    // A failed ASSERT leaves only this helper, not the test that called it, which then goes on to
    // its own checks.
    ASSERT_TRUE(host.tickUntil([] { return SplashScreen::frameCounter > SplashScreen::logoTicks; }))
        << "the splash screen never reached its work tick";
}
}  // namespace

TEST(CanvasConnection, RefusedAtTheSplashScreenTriesServersZeroAndTwoThenShowsTheError) {
    testsupport::TempAppFolders folders;
    HeadlessHost host(800, 480);
    const std::string port = std::to_string(closedPort());
    std::vector<int32_t> tried;
    // Notes which server was selected at each failure. The three entries share one closed port, so
    // the index is all that tells the attempts apart.
    MainCanvas::onConnectionEvent = [&](const std::string& event, bool) {
        if (event == "connectFail") tried.push_back(ServerSelectScreen::selectedServer);
    };
    // The default server is 1, so the fallbacks show as servers of their own.
    startSplash(host, "A:127.0.0.1:" + port + ":1,B:127.0.0.1:" + port + ":1,C:127.0.0.1:" + port + ":1,1,1");
    // Waits for the first dialog of any kind. If an error were shown after the first failure
    // already, tried would hold only {1} and the comparison below would fail.
    ASSERT_TRUE(apptest::tickUntil(host, [] { return !dialogText().empty(); }));
    // The hook is static and refers to the local vector, which is destroyed before the host, so it
    // is taken off as soon as the attempts are over.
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
        // The comparison adds 1 for a failed connect and 0 for other events.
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
    // The server having seen the client is not enough: the client's own state must have reached 2
    // as well, or the drop below would hit a connect still under way.
    ASSERT_TRUE(apptest::tickUntil(host, [] { return ServerSelectScreen::connectionState == 2; }));

    // Goes 100 ms past the connect-fail window without really waiting, so the drop falls outside
    // it and is a later loss, not a failed connect.
    clock.advance(GameSession::kConnectFailWindowMs + 100);
    server.closeClient();
    ASSERT_TRUE(apptest::tickUntil(host, [] { return !dialogText().empty(); }));
    EXPECT_EQ(dialogText(), "Connect fail, please try again");
    EXPECT_EQ(ServerSelectScreen::connectionState, 0);
    // The reset runs on the next update: back to the server screen, which connects to the chosen server
    // again on a new connection; the second session stays closed.
    host.tick();
    // Fatal and checked first, because two null pointers would pass the comparison that follows.
    ASSERT_NE(MainCanvas::serverSelectScreen, nullptr);
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
    EXPECT_TRUE(server.waitForClient());
    EXPECT_FALSE(SecondSession::getInstance().isConnected());
}

TEST(CanvasConnection, FailureDuringTheDownloadAsksForARestartAndItsOkEndsTheGame) {
    testsupport::TempAppFolders folders;
    HeadlessHost host(800, 480);
    host.warmUp();
    TextTable::setLanguage(1);
    // A plain screen, so that what the splash and server screens do about a failure plays no part;
    // the loading flag below is what the restart dialog depends on.
    MainCanvas::currentScreen = std::make_shared<ScreenBase>();
    MessageDispatcher::isLoadingResources = true;
    MessageDispatcher::getInstance()->onConnectionFail(true);
    host.tick();
    EXPECT_EQ(dialogText(), "Error! please restart game.");
    // Fatal because the steps below call through the centre command.
    ASSERT_EQ(dialogAction(), 8885);

    // The Windows Phone type goes first: its command must leave the game running, and a quit
    // already requested by the other type would hide that.
    Main::typeClient = Main::WINDOWSPHONE;
    MainCanvas::messageDialog->center->perform();
    EXPECT_FALSE(platform::Host::isQuitRequested());
    Main::typeClient = 4;
    MainCanvas::messageDialog->center->perform();
    EXPECT_TRUE(platform::Host::isQuitRequested());
}

// Bare canvas with no host ticking: a test raises an event, calls update once and sees exactly
// that update's reaction.
class CanvasEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = apptest::makeBareCanvas();
        MainCanvas::serverSelectScreen = std::make_shared<ServerSelectScreen>();
        // The single server's name, Far, comes back in the lost-connection text.
        ServerSelectScreen::parseServerList("Far:127.0.0.1:1:1,1,0");
        GameSession::getInstance().close();
        // Taken after the close, so an event left by it or by an earlier test is not mistaken for
        // one that the test raises.
        MessageDispatcher::takeConnectionEvents(true);
        // Neither a splash, login nor server screen. It is kept in a member because a test can
        // also declare it to be the login screen.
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
    // Both values differ from those expected after the update, so the 0 and the false below must
    // be the reaction's work.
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

TEST_F(CanvasEvents, FailureOnTheStartScreenSaysWhyNothingFollows) {
    MainCanvas::currentScreen = MainCanvas::serverSelectScreen;
    // What a server choice leaves open while it connects.
    ServerSelectScreen::dialogCloseTicks = 30;
    MainCanvas::startCancelDialog(TextTable::pleaseWaitText);
    MessageDispatcher::getInstance()->onConnectionFail(true);
    canvas->update();
    // Forty updates outlast the 30 ticks of the close countdown. Had the failure left it running,
    // the error dialog would be gone by now.
    for (int i = 0; i < 40; ++i) MainCanvas::serverSelectScreen->update();
    EXPECT_EQ(MainCanvas::currentDialog, MainCanvas::messageDialog);
    EXPECT_EQ(dialogText(), "Connect fail, please try again");
    ASSERT_EQ(dialogAction(), 8882);
    MainCanvas::messageDialog->center->perform();
    EXPECT_FALSE(MainCanvas::currentDialog);
}

TEST_F(CanvasEvents, SecondSessionLossesCountOnlyOnTheStartScreens) {
    struct Case {
        bool onLogin;
        bool fallback;
        bool expectReaction;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        // An earlier case's dialog or pending reset would otherwise count as a reaction in this
        // one.
        MainCanvas::currentDialog.reset();
        canvas->isResetPending = false;
        // The other screen is already current, so naming it the login screen puts the client on
        // that screen; null leaves it on an unrelated one.
        MainCanvas::loginScreen = c.onLogin ? other : nullptr;
        RequestSender::isMainSessionFallback = c.fallback;
        MessageDispatcher::getInstance()->onDisconnected(false);
        canvas->update();
        // Either a pending reset or a dialog counts, since the question is only whether the loss
        // is acted on at all.
        EXPECT_EQ(canvas->isResetPending || MainCanvas::currentDialog != nullptr, c.expectReaction)
            << c.onLogin << c.fallback;
    }
    RequestSender::isMainSessionFallback = false;
}

namespace {
// A panel whose layout reset fails, as a step of the canvas's reset may.
class FailingPanel : public TabPanel {
  public:
    void resetLayout() override { throw std::runtime_error("layout"); }
};
}  // namespace

TEST_F(CanvasEvents, ResetEmptiesTheWorldAndClosesBothSessionsEvenWhenAStepFails) {
    // Real listeners, so that the closing of each session can be seen from the far end.
    LoopbackServer mainServer, secondServer;
    GameSession::getInstance().connect("127.0.0.1", mainServer.port());
    SecondSession::getInstance().connect("127.0.0.1", secondServer.port());
    ASSERT_TRUE(mainServer.waitForClient());
    ASSERT_TRUE(secondServer.waitForClient());
    // From here on, flags are raised and the world lists get one entry each, so that the cleared
    // values checked at the end differ from the starting ones.
    LoginScreen::isWaiting = true;
    MessageDispatcher::isQueueOnHold = true;
    MainCanvas::panel2 = std::make_shared<TabPanel>();
    GameScreen::chars.add(std::make_shared<Char>());
    GameScreen::mobs.add(std::make_shared<Mob>());
    GameScreen::npcs.add(std::make_shared<Npc>());
    GameScreen::items.add(std::make_shared<MapItem>(int16_t{1}, int16_t{0}, 0, 0, 0, 0));
    TileMap::backgroundItems.add(std::make_shared<BackgroundItem>());
    BackgroundLayers::layers.add(std::make_shared<BackgroundLayers>(0));
    EffectBase::worldEffects.add(std::make_shared<EffectBase>());
    ClanIconDialog::isShown = true;
    MainCanvas::isTouch = true;  // as the canvas's set-up leaves it

    struct Case {
        std::shared_ptr<TabPanel> panel;
        const char* name;
    };
    for (const Case& c :
         {Case{std::make_shared<TabPanel>(), "plain"}, Case{std::make_shared<FailingPanel>(), "failing"}}) {
        // Each round gets its own panel, filled afresh, because the reset of the round before has
        // emptied the other one.
        MainCanvas::panel = c.panel;
        c.panel->isShow = true;
        c.panel->rememberedTab[3] = 2;
        c.panel->combineItems.add(std::make_shared<Item>());
        c.panel->iconChooser = std::make_shared<ClanIconDialog>();
        canvas->doResetToLoginScr(MainCanvas::serverSelectScreen);
        // These hold for the failing panel too: the exception from its layout reset must neither
        // leave doResetToLoginScr nor keep the panel's state from being cleared.
        EXPECT_FALSE(c.panel->isShow) << c.name;
        EXPECT_EQ(c.panel->rememberedTab[3], -1) << c.name;
        EXPECT_EQ(c.panel->selected, -1) << c.name;  // the canvas's set-up leaves it a touch screen
        EXPECT_EQ(c.panel->combineItems.size(), 0) << c.name;
    }
    // The close reaches the server over a socket, so it is waited for and not read at once.
    EXPECT_TRUE(mainServer.waitForClientClose());
    EXPECT_TRUE(secondServer.waitForClientClose());
    EXPECT_FALSE(LoginScreen::isWaiting);
    EXPECT_FALSE(MessageDispatcher::isQueueOnHold);
    EXPECT_EQ(MainCanvas::panel2, nullptr);
    for (int32_t size : {GameScreen::chars.size(), GameScreen::mobs.size(), GameScreen::npcs.size(),
                         GameScreen::items.size(), TileMap::backgroundItems.size(),
                         BackgroundLayers::layers.size(), EffectBase::worldEffects.size()})
        EXPECT_EQ(size, 0);
    EXPECT_FALSE(ClanIconDialog::isShown);
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
}
