#include "app/MainCanvas.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "foundation/DrawContext.h"
#include "foundation/GameApp.h"
#include "foundation/Picture.h"
#include "foundation/RecordStore.h"
#include "foundation/ScreenMetrics.h"
#include "login/LoginScreen.h"
#include "net/GameSession.h"
#include "net/SecondSession.h"
#include "panel/TabPanel.h"
#include "platform/Clock.h"
#include "platform/Texture.h"

MainCanvas::MainCanvas() = default;

void MainCanvas::init() {
    if (auto metrics = ScreenMetrics::instance) {
        w = metrics->getCanvasWidth();
        h = metrics->getCanvasHeight();
    }
    hw = w / 2;
    hh = h / 2;
    if (h <= 160) ScreenBase::cmdH = 17;
}

void MainCanvas::update() {
    try {
        if (!currentScreen) return;
        currentScreen->update();
        if (!(panel && panel->isShown)) currentScreen->updateKey();
    } catch (const std::exception&) {
        // The next tick starts afresh.
    }
}

void MainCanvas::paint(DrawContext& g) {
    try {
        if (currentScreen) currentScreen->paint(g);
    } catch (const std::exception&) {
        // The next frame tries again.
    }
}

void MainCanvas::pointerPressed(int32_t x, int32_t y) {
    isPointerJustRelease = false;
    isPointerDownEvent = true;
    isPointerDown = true;
    isPointerClick = true;
    isPointerMove = false;
    lastInputTime = platform::Clock::nowMillis();
    pxPress = px = x;
    pyPress = py = y;
}

void MainCanvas::pointerDragged(int32_t x, int32_t y) {
    if (std::abs(x - pxPress) > 9 || std::abs(y - pyPress) > 9) {
        isPointerClick = false;
        isPointerDown = true;
        isPointerMove = true;
    }
    px = x;
    py = y;
}

void MainCanvas::pointerReleased(int32_t x, int32_t y) {
    isPointerDown = false;
    isPointerJustRelease = true;
    isPointerMove = false;
    ScreenBase::focusedKey = -1;
    px = x;
    py = y;
}

void MainCanvas::pointerMove(int32_t x, int32_t y) {
    pxMouse = x;
    pyMouse = y;
}

void MainCanvas::scrollWheel(int32_t delta) {
    if (panel && panel->isShown) panel->scrollBy(delta);
}

void MainCanvas::keyPressed(int32_t keyCode) {
    lastInputTime = platform::Clock::nowMillis();
    bool printable = (keyCode >= 48 && keyCode <= 57) || (keyCode >= 65 && keyCode <= 122) || keyCode == 8 ||
                     keyCode == 10 || keyCode == 13 || keyCode == 31 || keyCode == 32;
    if (printable) lastChar = keyCode;
    if (currentScreen) currentScreen->keyPress(keyCode);
}

void MainCanvas::keyReleased(int32_t) {
    lastChar = 0;
}

bool MainCanvas::isPointerHoldIn(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!isPointerDown && !isPointerJustRelease) return false;
    return px >= x && px <= x + w && py >= y && py <= y + h;
}

void MainCanvas::clearKeyPressed() {
    isKeyPressed.fill(false);
    isPointerJustRelease = false;
}

void MainCanvas::clearKeyHold() {
    isKeyHold.fill(false);
}

void MainCanvas::clearPointerEvents() {
    isPointerClick = false;
    isPointerDown = false;
    isPointerDownEvent = false;
    isPointerJustRelease = false;
}

bool MainCanvas::isBlockingWait() {
    return LoginScreen::isWaiting;
}

std::shared_ptr<Picture> MainCanvas::loadImage(const std::string& path) {
    if (onLoadImage) onLoadImage(path);
    auto texture = platform::Texture::loadResource("/x" + std::to_string(DrawContext::zoomLevel) + path);
    return texture ? std::make_shared<Picture>(texture) : nullptr;
}

std::shared_ptr<Picture> MainCanvas::loadImageOrRecord(const std::string& path) {
    if (auto picture = loadImage(path)) return picture;
    auto bytes = RecordStore::loadBytes(path);
    return bytes ? Picture::createImage(*bytes, 0, static_cast<int32_t>(bytes->size())) : nullptr;
}

void MainCanvas::connectSecondSession() {
    std::string host;
    int32_t port = 0;
    {
        std::lock_guard<std::mutex> lock(GameApp::secondAddressMutex);
        host = GameApp::host2;
        port = GameApp::port2;
    }
    SecondSession& session = SecondSession::getInstance();
    if (!session.isConnected()) session.connect(host, port);
}

void MainCanvas::connect() {
    GameSession& session = GameSession::getInstance();
    if (!session.isConnected()) session.connect(GameApp::host, GameApp::port);
}
