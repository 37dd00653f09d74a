/*
 * Builds the whole application object on a headless host and checks what construction leaves
 * behind: the canvas, the splash screen, the roles of the two sessions and the server address.
 */
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "login/SplashScreen.h"
#include "net/GameSession.h"
#include "net/SecondSession.h"
#include "support/HeadlessHost.h"
#include "support/TempFolder.h"

TEST(GameApp, ConstructionWiresTheSessionsAndShowsTheSplashScreen) {
    testsupport::TempAppFolders folders;
    testsupport::HeadlessHost host(800, 480);
    host.start();
    // A value other than zero, so that reading 0 later proves the counter was reset.
    SplashScreen::frameCounter = 12;
    GameApp app;
    EXPECT_EQ(GameApp::instance, &app);
    ASSERT_NE(GameApp::canvas, nullptr);
    EXPECT_EQ(MainCanvas::instance.lock(), GameApp::canvas);
    EXPECT_NE(std::dynamic_pointer_cast<SplashScreen>(MainCanvas::currentScreen), nullptr);
    EXPECT_EQ(SplashScreen::frameCounter, 0);
    EXPECT_TRUE(GameSession::getInstance().isMain());
    EXPECT_FALSE(SecondSession::getInstance().isMain());
    // No server chosen yet: the built-in local address, and nothing connects.
    EXPECT_EQ(GameApp::host, "127.0.0.1");
    EXPECT_EQ(GameApp::port, 14445);
    EXPECT_FALSE(GameSession::getInstance().isConnecting());
    // The app is a local object, so the static pointer to it must not outlive this test.
    GameApp::instance = nullptr;
}
