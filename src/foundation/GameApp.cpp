/*
 * Wires the application together at construction: it publishes the app object, the screen metrics
 * and the canvas through static pointers, starts the canvas, then makes the splash screen the
 * current one.
 */
#include "foundation/GameApp.h"

#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/SplashScreen.h"
#include "foundation/ScreenMetrics.h"

GameApp::GameApp() {
    init();
}

void GameApp::init() {
    instance = this;
    ScreenMetrics::instance = std::make_shared<ScreenMetrics>();
    canvas = std::make_shared<MainCanvas>();
    MainCanvas::instance = canvas;
    ScreenMetrics::instance->canvas = canvas;
    canvas->init();
    canvas->start();
    SplashScreen::loadLogo();
    SplashScreen::resetFrameCounter();
    MainCanvas::currentScreen = std::make_shared<SplashScreen>();
}

void GameApp::notifyDestroyed() {
    Main::exit();
}
