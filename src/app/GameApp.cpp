/*
 * Starts the application in a fixed order: screen metrics, both sessions with one shared message
 * handler, the canvas, then the first screen. The messageHandler and showFirstScreen hooks are
 * read during construction, so they must be set beforehand.
 */
#include "app/GameApp.h"

#include "app/Main.h"
#include "app/MainCanvas.h"
#include "foundation/ScreenMetrics.h"
#include "foundation/SysUtil.h"
#include "net/GameSession.h"
#include "net/SecondSession.h"
#include "platform/App.h"
#include "platform/Log.h"

GameApp::GameApp() {
    init();
}

void GameApp::init() {
    instance = this;
    ScreenMetrics::instance = std::make_shared<ScreenMetrics>();
    GameSession::getInstance().setHandler(messageHandler);
    SecondSession& second = SecondSession::getInstance();
    second.setHandler(messageHandler);
    second.setMain(false);
    canvas = std::make_shared<MainCanvas>();
    // The canvas is published in its static places before init and start, so code they run can
    // already find it.
    MainCanvas::instance = canvas;
    ScreenMetrics::instance->canvas = canvas;
    canvas->init();
    canvas->start();
    if (showFirstScreen) showFirstScreen();
}

void GameApp::exitGame() {
    // On this client type the call does nothing, not even free memory.
    if (Main::typeClient == Main::WINDOWSPHONE) return;
    SysUtil::freeMemory();
    notifyDestroyed();
}

void GameApp::notifyDestroyed() {
    Main::exit();
}

void GameApp::platformRequest(const std::string& url) {
    // Addresses come from server messages: only plain web addresses reach the browser.
    if (!platform::App::isWebAddress(url)) {
        platform::Log::warning("refused to open a non-web address");
        return;
    }
    // The hook sits behind the address check, so it sees only accepted addresses.
    if (onPlatformRequest) {
        onPlatformRequest(url);
        return;
    }
    platform::App::openUrl(url);
}
