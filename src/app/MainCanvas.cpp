#include "app/MainCanvas.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "actors/Char.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/ConfirmDialog.h"
#include "app/Dialog.h"
#include "app/Main.h"
#include "app/MainThreadQueue.h"
#include "app/MessageDialog.h"
#include "app/TextPopup.h"
#include "app/TouchPadScreen.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/GameApp.h"
#include "foundation/Picture.h"
#include "foundation/RecordStore.h"
#include "foundation/ScreenMetrics.h"
#include "foundation/SysUtil.h"
#include "foundation/UiSkin.h"
#include "login/LoginScreen.h"
#include "login/TextTable.h"
#include "net/GameSession.h"
#include "net/SecondSession.h"
#include "panel/TabPanel.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Thread.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

MainCanvas::MainCanvas() : g(std::make_shared<DrawContext>()) {}

void MainCanvas::init() {
    if (auto metrics = ScreenMetrics::instance) {
        w = metrics->getCanvasWidth();
        h = metrics->getCanvasHeight();
    }
    hw = w / 2;
    hh = h / 2;
    isTouch = true;
    isMediumScreen = w >= 240;
    isSmallScreen = w < 320;
    messageDialog = std::make_shared<MessageDialog>();
    inputPopup = std::make_shared<TextPopup>();
    if (h <= 160) {
        UiSkin::barHeight = 15;
        ScreenBase::cmdH = 17;
    }
    GameScreen::viewSize = std::max(w, h) + 20;
    BitmapFont::init();
    if (BitmapFont::instance) ScreenBase::rowHeight = BitmapFont::instance->getHeight() + 8;
    panel = std::make_shared<TabPanel>();
    Command::normalLeft = loadImage("/mainImage/btn0left.png");
    Command::normalMiddle = loadImage("/mainImage/btn0mid.png");
    Command::normalRight = loadImage("/mainImage/btn0right.png");
    Command::focusLeft = loadImage("/mainImage/btn1left.png");
    Command::focusMiddle = loadImage("/mainImage/btn1mid.png");
    Command::focusRight = loadImage("/mainImage/btn1right.png");
}

namespace {
template <class T>
bool isA(const ScreenPtr& screen) {
    return std::dynamic_pointer_cast<T>(screen) != nullptr;
}

bool isShown(const std::shared_ptr<TabPanel>& p) {
    return p && p->isShown;
}

// A pulse is true for one tick each time period ms have passed.
void pulse(bool& flag, int64_t& last, int64_t now, int64_t period) {
    if (now - last >= period && !flag) {
        flag = true;
        last = now;
    } else {
        flag = false;
    }
}
}  // namespace

void MainCanvas::update() {
    MainThreadQueue::drain();
    try {
        updateTimers();
        if (currentScreen) {
            routeInput();
            const ScreenPtr screen = currentScreen;
            if (!isLoadingMap) screen->update();
            if (!isShown(panel) && !NpcTextBubble::notice && currentScreen) currentScreen->updateKey();
        }
        WaitInfo::update();
        if (isResetPending) {
            isResetPending = false;
            doResetToLoginScr(nullptr);
        }
        pollConnectionEvents();
        if (Main::isResume) {
            Main::isResume = false;
            const auto dialog = currentDialog;
            if (dialog && dialog->left && dialog->left->actionListener) dialog->left->perform();
        }
    } catch (const std::exception&) {
        // The next tick starts afresh.
    }
}

void MainCanvas::updateTimers() {
    if (gameTick % 5 == 0) timeNow = SysUtil::nowMillis();
    const int64_t now = SysUtil::nowMillis();
    pulse(isShortPulse, lastShortPulse, now, 780);
    pulse(isLongPulse, lastLongPulse, now, 7800);
    if (countdown > 0) countdown -= 1;
    gameTick += 1;
    if (gameTick <= 10000) return;
    if (now - lastInputTime > 20000 && currentScreen && currentScreen == loginScreen) {
        if (AutoAssistant::isAutoRelogin) {
            platform::Thread::start("relogin", AutoAssistant::relogin).detach();
        } else {
            startOKDialog(TextTable::connectFailText);
        }
    }
    gameTick = 0;
}

void MainCanvas::routeInput() {
    // Local copies keep each receiver alive while it may replace itself.
    if (const auto bubble = NpcTextBubble::notice ? NpcTextBubble::notice : NpcTextBubble::talk) {
        bubble->update();
        bubble->updateKey();
    } else if (const auto dialog = currentDialog) {
        dialog->update();
    } else if (const auto shownMenu = menu; shownMenu && shownMenu->isShown) {
        shownMenu->update();
        shownMenu->updateKeys();
    } else if (isShown(panel)) {
        routePanels();
    }
}

void MainCanvas::routePanels() {
    const auto main = panel;
    const auto second = panel2;
    const auto inside = [](const TabPanel& p) { return isPointerHoldInRect(p.x, p.y, p.w, p.h); };
    main->update();
    if (inside(*main)) isPanel2Focused = false;
    if (isShown(second)) {
        second->update();
        if (inside(*second)) isPanel2Focused = true;
    }
    if (second && isPanel2Focused) {
        second->updateKey();
    } else {
        main->updateKey();
    }
    if (main->inputBox && main->inputBox->isShown) {
        main->updateInputBoxKeys();
    } else if (second && second->inputBox && second->inputBox->isShown) {
        second->updateInputBoxKeys();
    } else if ((inside(*main) && second) || !second) {
        main->updateKey();
    } else if (isShown(second) && inside(*second)) {
        second->updateKey();
    }
    const bool inBand = isPointerHoldInRect(main->x + main->w, main->y, w - 2 * main->w, main->h);
    if (inBand && isPointerJustRelease && main->isOutsideClose) main->closeOrBack();
}

void MainCanvas::pollConnectionEvents() {
    const auto main = MessageDispatcher::takeConnectionEvents(true);
    const auto second = MessageDispatcher::takeConnectionEvents(false);
    if (main.connectOK) onConnectOK(true);
    if (second.connectOK) onConnectOK(false);
    if (main.disconnected || second.disconnected) platform::Log::info("disconnect");
    if (main.disconnected) onDisconnected(true);
    if (second.disconnected) onDisconnected(false);
    if (main.connectFail || second.connectFail) platform::Log::info("connect fail");
    if (main.connectFail) onConnectFail(true);
    if (second.connectFail) onConnectFail(false);
}

void MainCanvas::paint(DrawContext&) {
    try {
        DrawContext& g = *this->g;
        if (currentScreen) currentScreen->paint(g);
        resetTranslate(g);
        if (isShown(panel)) {
            panel->paint(g);
            if (isShown(panel2)) panel2->paint(g);
        }
        WaitInfo::paint(g);
        if (const auto dialog = currentDialog) {
            dialog->paint(g);
        } else if (menu && menu->isShown) {
            menu->paint(g);
        }
        if (const auto screen = GameScreen::instance; screen && screen->confirmDialog)
            screen->confirmDialog->paint(g);
        if (NpcTextBubble::talk) NpcTextBubble::talk->paint(g);
        if (NpcTextBubble::notice) NpcTextBubble::notice->paint(g);
        resetTranslate(g);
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
    pointerTrailIndex = (pointerTrailIndex + 1) % 4;
    pointerTrail[pointerTrailIndex] = {x, y};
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
    if (const auto dialog = currentDialog) {
        dialog->keyPress(keyCode);
        lastChar = 0;
        return;
    }
    if (const auto screen = currentScreen) screen->keyPress(keyCode);
    pressKey(keyCode);
}

void MainCanvas::keyReleased(int32_t keyCode) {
    lastChar = 0;
    releaseKey(keyCode);
}

namespace {
// The key number of a direction, fire or soft-key code; -1 for the others.
int32_t keyNumberOf(int32_t code) {
    switch (code) {
        case -1:
        case -38:
            return 21;
        case -2:
        case -39:
            return 22;
        case -3:
            return 23;
        case -4:
            return 24;
        case -5:
        case 10:
            return 25;
        case -6:
        case -21:
            return 12;
        case -7:
        case -22:
            return 13;
        case -8:
            return 14;
        case -26:
            return 16;
        case '0':
        case '7':
        case '9':
            return code - '0';
        case '*':
            return 10;
        case '#':
            return 11;
        case 'q':
            return 17;
        default:
            return -1;
    }
}

bool isDirectionOrFire(int32_t code) {
    return code == -1 || code == -38 || code == -2 || code == -39 || code == -3 || code == -4 || code == -5 ||
           code == 10;
}

// Digits 1 to 6 and 8 count only on the touch pad screen and on the play screen without the chat box.
bool areGameDigitsOn() {
    const auto& screen = MainCanvas::currentScreen;
    if (isA<TouchPadScreen>(screen)) return true;
    return isA<GameScreen>(screen) && !(ChatInput::instance && ChatInput::instance->isShown);
}

int32_t gameDigitOf(int32_t code) {
    if ((code >= '1' && code <= '6') || code == '8') return areGameDigitsOn() ? code - '0' : -1;
    return -1;
}
}  // namespace

void MainCanvas::pressKey(int32_t keyCode) {
    if (isDirectionOrFire(keyCode) && Char::movementLocked &&
        (isA<GameScreen>(currentScreen) || isA<TouchPadScreen>(currentScreen))) {
        clearKeyHold();
        clearKeyPressed();
        return;
    }
    int32_t n = keyNumberOf(keyCode);
    if (n < 0) n = gameDigitOf(keyCode);
    if (n < 0) return;
    isKeyHold.at(n) = isKeyPressed.at(n) = true;
    if (n == 25) isKeyHold.at(15) = isKeyPressed.at(15) = true;
}

void MainCanvas::releaseKey(int32_t keyCode) {
    int32_t n = keyNumberOf(keyCode);
    if (n < 0) n = gameDigitOf(keyCode);
    if (n < 0) return;
    isKeyHold.at(n) = false;
    // Fire counts as a press of 15 on the way up too.
    if (n == 25) isKeyHold.at(15) = isKeyPressed.at(15) = true;
}

bool MainCanvas::isMouseOver(int32_t x, int32_t y, int32_t w, int32_t h) {
    return pxMouse >= x && pxMouse <= x + w && pyMouse >= y && pyMouse <= y + h;
}

void MainCanvas::resetTranslate(DrawContext& g) {
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, w, h);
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
    if (const auto screen = GameScreen::instance) {
        screen->pendingTapMillis = 0;
        screen->dragActive = false;
    }
}

bool MainCanvas::isBlockingWait() {
    return WaitInfo::isShown || LoginScreen::isWaiting;
}

void MainCanvas::startOKDialog(const std::string& text) {
    messageDialog->setInfo(text, nullptr,
                           std::make_shared<Command>(TextTable::okCaption, instance.lock(), 8882, nullptr),
                           nullptr);
    currentDialog = messageDialog;
}

void MainCanvas::startOKDialogAction(const std::string& text, int32_t action, std::shared_ptr<void> p) {
    messageDialog->setInfo(
        text, nullptr, std::make_shared<Command>(TextTable::okCaption, instance.lock(), action, std::move(p)),
        nullptr);
    messageDialog->show();
}

void MainCanvas::startYesNoDialogAction(const std::string& text, int32_t yesAction,
                                        std::shared_ptr<void> yesP, int32_t noAction,
                                        std::shared_ptr<void> noP) {
    const auto listener = instance.lock();
    messageDialog->setInfo(
        text, std::make_shared<Command>(TextTable::yesCaption, listener, yesAction, yesP),
        std::make_shared<Command>("", listener, yesAction, yesP),
        std::make_shared<Command>(TextTable::noCaption, listener, noAction, std::move(noP)));
    messageDialog->show();
}

void MainCanvas::endDialog() {
    if (inputPopup) inputPopup->textField->maxLen = 500;
    currentDialog = nullptr;
    WaitInfo::hide();
}

void MainCanvas::paintLoadingIcon(int32_t, int32_t, DrawContext&) {}

void MainCanvas::onConnectOK(bool isMain) {
    if (onConnectionEvent) onConnectionEvent("connectOK", isMain);
}

void MainCanvas::onDisconnected(bool isMain) {
    if (onConnectionEvent) onConnectionEvent("disconnected", isMain);
}

void MainCanvas::onConnectFail(bool isMain) {
    if (onConnectionEvent) onConnectionEvent("connectFail", isMain);
}

void MainCanvas::doResetToLoginScr(const ScreenPtr&) {}

void MainCanvas::perform(int32_t action, std::shared_ptr<void>) {
    switch (action) {
        case 999:
        case 888394:
        case 888395:
        case 888396:
            endDialog();
            break;
        case 8882:
            WaitInfo::hide();
            currentDialog = nullptr;
            break;
        case 88836:
            inputPopup->show("Enter private password",
                             std::make_shared<Command>("Accept", instance.lock(), 888361, nullptr),
                             TextField::TYPE_NUMERIC);
            // After show, which puts the length back to 500, so the limit holds while typing.
            inputPopup->textField->maxLen = 6;
            break;
        case 888361:
        case 88839:
            performPrivatePassword(action);
            break;
        default:
            // The other actions come with the dialog and connection work.
            break;
    }
}

// Reads the typed password and drops it from the field at once, so it lives on only where it is sent.
void MainCanvas::performPrivatePassword(int32_t action) {
    const std::string text = inputPopup->textField->getText();
    inputPopup->textField->setText("");
    endDialog();
    if (CodePoints::count(text) < 6) {
        startOKDialog("Password must be 6 characters length.");
        return;
    }
    if (action == 88839) {
        startYesNoDialogAction("Do you want to cancel account protection function ?", 888391,
                               std::make_shared<std::string>(text), 8882, nullptr);
    }
    // 888361 sends the number with the request sender's sendNotMap37, which comes with the request work.
}

PicturePtr MainCanvas::loadImage(const std::string& path) {
    if (onLoadImage) onLoadImage(path);
    std::string full = Main::res + "/x" + std::to_string(DrawContext::zoomLevel) + path;
    if (auto dot = full.rfind(".png"); dot != std::string::npos) full.erase(dot, 4);
    try {
        return Picture::createImage(full);
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool MainCanvas::isInCamera(int32_t x, int32_t y) {
    return x >= GameScreen::cmx && x <= GameScreen::cmx + GameScreen::screenWidth && y >= GameScreen::cmy &&
           y <= GameScreen::cmy + GameScreen::screenHeight + 30;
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

PicturePtr MainCanvas::loadImageOrRecord(const std::string& path) {
    if (auto picture = loadImage(path)) return picture;
    auto bytes = RecordStore::loadBytes(path);
    return bytes ? Picture::createImage(*bytes) : nullptr;
}
