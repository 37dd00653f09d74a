/*
 * Turns the host's ticks, pointer events and key events into work for the client's screens, and
 * reacts when a connection is made, refused or lost. Input is mostly stored as shared flags and
 * coordinates; update then offers it to the frontmost bubble, dialog, menu or panel and to the
 * current screen. paint draws the same parts from back to front into one shared drawing context.
 * The popups started here share a single messageDialog, created by init, and their commands come
 * back to perform as an action number with an untyped value. A lost connection sets a pending
 * reset, which a later update carries out.
 */
#include "app/MainCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/ClanIconDialog.h"
#include "actors/DelayedAction.h"
#include "actors/EffectBase.h"
#include "actors/EffectManager.h"
#include "actors/Item.h"
#include "actors/Npc.h"
#include "actors/PanelMessage.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/Dialog.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "app/MainThreadQueue.h"
#include "app/MessageDialog.h"
#include "app/SmallImageStore.h"
#include "app/TextPopup.h"
#include "app/TouchPadScreen.h"
#include "app/UiSkin.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/Picture.h"
#include "foundation/RecordStore.h"
#include "foundation/ScreenMetrics.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/CommandListScreen.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "login/SplashScreen.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "panel/TabPanel.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "play/ConfirmDialog.h"
#include "play/GameScreen.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"
#include "world/GuideHand.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

MainCanvas::MainCanvas() : g(std::make_shared<DrawContext>()) {
    // One command menu for the whole run.
    if (!menu) menu = std::make_shared<CommandMenu>();
    checkStoredVersions();
}

// Stored data of another text set or client version is dropped (after a zoom change, see doClearRMS).
void MainCanvas::checkStoredVersions() {
    // A value of -1 causes no wipe here: a stored 1 clears the data and then writes 2, while -1
    // just writes 2. The version check below has no such exception, so any value but 1 clears.
    // Both markers are saved after the clearing call, so that the wipe cannot take the new marker
    // with it.
    const int32_t languageVersion = RecordStore::loadInt("languageVersion");
    if (languageVersion != -1 && languageVersion != 2 && Main::main) Main::main->doClearRMS();
    if (languageVersion != 2) RecordStore::saveInt("languageVersion", 2);
    if (RecordStore::loadInt(GameApp::version) != 1) {
        if (Main::main) Main::main->doClearRMS();
        RecordStore::saveInt(GameApp::version, 1);
    }
}

// Runs once the screen size is known. The order matters: the font must exist before the row height
// is read from it, the client type must be settled before the spinner is chosen, and the shared
// pictures are loaded before the server screen is laid out.
void MainCanvas::init() {
    if (auto metrics = ScreenMetrics::instance) {
        w = metrics->getCanvasWidth();
        h = metrics->getCanvasHeight();
    }
    hw = w / 2;
    hh = h / 2;
    isTouch = true;
    // The two flags overlap: a canvas 280 wide is both medium and small, one 200 wide is just
    // small, and one 320 wide is just medium.
    isMediumScreen = w >= 240;
    isSmallScreen = w < 320;
    messageDialog = std::make_shared<MessageDialog>();
    inputPopup = std::make_shared<TextPopup>();
    if (h <= 160) {
        UiSkin::barHeight = 15;
        ScreenBase::cmdH = 17;
    }
    // Taken from the longer side plus 20, so a canvas of 480 by 320 gives 500.
    GameScreen::viewSize = std::max(w, h) + 20;
    BitmapFont::init();
    if (BitmapFont::instance) ScreenBase::rowHeight = BitmapFont::instance->getHeight() + 8;
    loadDust();
    panel = std::make_shared<TabPanel>();
    spinnerImage = loadImage("/mainImage/myTexture2df.png");
    // A stored type from 0 to 7 replaces the built-in one. Anything above 7 is overwritten with
    // the built-in type, and a negative value leaves both as they are.
    const int32_t storedType = RecordStore::loadInt("clienttype");
    if (storedType > 7) {
        RecordStore::saveInt("clienttype", SysUtil::clientType);
    } else if (storedType >= 0) {
        SysUtil::clientType = storedType;
    }
    // Reads the type settled just above, so a stored 7 counts here as well. The picture loaded
    // earlier stays in use when the "fake" record holds text.
    if (SysUtil::clientType == 7) {
        const auto fake = RecordStore::loadString("fake");
        if (!fake || fake->empty()) spinnerImage = loadImage("/mainImage/wait.png");
    }
    eraseImage = loadImage("/mainImage/myTexture2der.png");
    for (size_t i = 0; i < borderImages.size(); ++i)
        borderImages[i] = loadImage("/mainImage/myTexture2dbd" + std::to_string(i) + ".png");
    loadRecordSettings();
    GameMath::initTables();
    SmallImageStore::createPlaceholder();
    TabPanel::panelWidth = std::min(176, w);
    InfoBar::resetArrays();
    Command::normalLeft = loadImage("/mainImage/btn0left.png");
    Command::normalMiddle = loadImage("/mainImage/btn0mid.png");
    Command::normalRight = loadImage("/mainImage/btn0right.png");
    Command::focusLeft = loadImage("/mainImage/btn1left.png");
    Command::focusMiddle = loadImage("/mainImage/btn1mid.png");
    Command::focusRight = loadImage("/mainImage/btn1right.png");
    // The local pointer keeps the concrete type, because serverSelectScreen holds the screen as a
    // plain ScreenPtr through which layout is not called.
    const auto serverScreen = std::make_shared<ServerSelectScreen>();
    serverSelectScreen = serverScreen;
    loadSharedPictures();
    serverScreen->layout();
    commandListScreen = std::make_shared<CommandListScreen>();
}

// The low-graphics switch in force at this point decides; the record is read later in init.
void MainCanvas::loadDust() {
    // Leaving early keeps dustFrame as it was; while that list is empty, startDust refuses and
    // updateDust has nothing to loop over, so neither needs to test the graphics switch.
    if (isLowGraphic) return;
    dustX = {0, 0};
    dustY = {0, 0};
    dustFrame = {-1, -1};
    // The file name is the slot followed by the frame: slot 1, frame 3 is "/e/d13.png".
    for (size_t slot = 0; slot < dustImages.size(); ++slot) {
        for (size_t frame = 0; frame < dustImages[slot].size(); ++frame)
            dustImages[slot][frame] =
                loadImage("/e/d" + std::to_string(slot) + std::to_string(frame) + ".png");
    }
}

void MainCanvas::loadRecordSettings() {
    // Each of these switches reacts to the value 1 alone. With any other value graphics stay full,
    // notices are shown and the aura is off. TabPanel receives the raw number, not the flag.
    const int32_t lowGraphic = RecordStore::loadInt("lowGraphic");
    TabPanel::lowGraphic = lowGraphic;
    isLowGraphic = lowGraphic == 1;
    GameScreen::showNotices = RecordStore::loadInt("serverchat") != 1;
    Char::isPaintAura = RecordStore::loadInt("isPaintAura") == 1;
}

void MainCanvas::loadSharedPictures() {
    for (size_t i = 0; i < blueImages.size(); ++i) {
        blueImages[i] = loadImage("/effectdata/blue/" + std::to_string(i) + ".png");
        violetImages[i] = loadImage("/effectdata/violet/" + std::to_string(i) + ".png");
    }
}

// Starts a puff at the given place and tells whether it did. Direction 1 uses slot 0, any other
// direction slot 1. A slot still playing is not restarted, so a caller may ask again on each step
// without cutting the animation short.
bool MainCanvas::startDust(int32_t dir, int32_t x, int32_t y) {
    if (dustFrame.empty()) return false;
    const size_t slot = dir == 1 ? 0 : 1;
    if (dustFrame.at(slot) != -1) return false;
    dustFrame.at(slot) = 0;
    dustX.at(slot) = x;
    dustY.at(slot) = y;
    return true;
}

void MainCanvas::updateDust() {
    for (size_t slot = 0; slot < dustFrame.size(); ++slot) {
        if (dustFrame.at(slot) == -1) continue;
        // Frame -1 marks a free slot. A puff started at 0 goes through 1, 2, 3 and 4, and the
        // fifth update sets it back to -1, which lets startDust use the slot again.
        dustFrame.at(slot) = dustFrame.at(slot) < 4 ? dustFrame.at(slot) + 1 : -1;
        // Slot 0 drifts left and slot 1 right, one unit per update, while both rise by one.
        dustX.at(slot) += slot == 0 ? -1 : 1;
        dustY.at(slot) -= 1;
    }
}

namespace {
template <class T>
bool isA(const ScreenPtr& screen) {
    // A null screen gives false, so callers need no test of their own before asking.
    return std::dynamic_pointer_cast<T>(screen) != nullptr;
}

bool isShown(const std::shared_ptr<TabPanel>& p) {
    return p && p->isShow;
}

// A pulse is true for one tick each time period ms have passed.
void pulse(bool& flag, int64_t& last, int64_t now, int64_t period) {
    // The new period counts from the tick that fired, not from the moment it was due. With a
    // period of 780 and last at 1000, a tick at 1760 does nothing, one at 1800 fires, and the next
    // can fire from 2580 on. The flag test makes sure a pulse falls back to false on the following
    // call.
    if (now - last >= period && !flag) {
        flag = true;
        last = now;
    } else {
        flag = false;
    }
}
}  // namespace

// One step of the client. Work queued for the main thread comes first, then timers, input, the
// current screen, delayed actions and finally connection events. An exception inside the try block
// skips the remaining steps of this tick, so flags not yet reached stay set for the next one.
void MainCanvas::update() {
    MainThreadQueue::drain();
    try {
        updateTimers();
        if (currentScreen) {
            routeInput();
            // The copy keeps the screen alive while its own update may switch to another. The key
            // handling below reads currentScreen afresh, so after a switch the new screen receives
            // the keys.
            const ScreenPtr screen = currentScreen;
            // A map load stops the screen's update but not its key handling.
            if (!isLoadingMap) screen->update();
            if (!isShown(panel) && !NpcTextBubble::notice && currentScreen) currentScreen->updateKey();
            GuideHand::update();
        }
        DelayedAction::update();
        WaitInfo::update();
        // The poll below may set this flag after the test has passed, so a connection lost in this
        // tick leads to the reset in the next. The flag is cleared before the work starts, so a
        // reset that throws is not repeated on its own.
        if (isResetPending) {
            isResetPending = false;
            doResetToLoginScr(serverSelectScreen);
        }
        pollConnectionEvents();
        // Coming back from a pause counts as choosing the left command of an open dialog. A dialog
        // without a left command or listener stays as it is. The local copy keeps the dialog
        // alive, since the command may close it.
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
    // timeNow is a coarse clock, refreshed when the tick count is a multiple of five; the pulses
    // use a fresh reading instead.
    if (gameTick % 5 == 0) timeNow = SysUtil::nowMillis();
    const int64_t now = SysUtil::nowMillis();
    pulse(isShortPulse, lastShortPulse, now, 780);
    pulse(isLongPulse, lastLongPulse, now, 7800);
    if (countdown > 0) countdown -= 1;
    gameTick += 1;
    // The idle check below is reached once the count passes 10000, after which the count starts
    // again at 0. It asks for more than 20000 ms without input while the login screen is showing;
    // the test for a current screen stops two null pointers from counting as a match.
    if (gameTick <= 10000) return;
    if (now - lastInputTime > 20000 && currentScreen && currentScreen == loginScreen) {
        if (AutoAssistant::isAutoLogin) {
            startRelogin();
        } else {
            startOKDialog(TextTable::connectFailText);
        }
    }
    gameTick = 0;
}

// One receiver takes the input per tick, in this order: notice bubble, talk bubble, dialog, menu,
// panel. A bubble therefore keeps an open dialog from being updated until it is gone.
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
    // Both panels are copied because a handler may drop or replace panel2 while this method is
    // still using it.
    const auto main = panel;
    const auto second = panel2;
    const auto inside = [](const TabPanel& p) {
        return isPointerHoldInRect(p.panelX, p.panelY, p.panelW, p.panelH);
    };
    main->update();
    // The focus stays with the panel last touched, so keys keep going there after the finger has
    // lifted. The second panel is tested later and wins where the two overlap.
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
    // An open input box takes this step instead of the panels, the main panel's box before the
    // second one's.
    if (main->inputBox && main->inputBox->isShown) {
        main->updateInputBoxKeys();
    } else if (second && second->inputBox && second->inputBox->isShown) {
        second->updateInputBoxKeys();
    } else if ((inside(*main) && second) || !second) {
        main->updateKey();
    } else if (isShown(second) && inside(*second)) {
        second->updateKey();
    }
    // The band is the space beside the main panel, less one more panel width. With w at 480,
    // panelX at 0 and panelW at 176 it starts at 176 and is 128 wide. Releasing the pointer there
    // closes the panel or goes back a step, if isOutsideClose allows it.
    const bool inBand =
        isPointerHoldInRect(main->panelX + main->panelW, main->panelY, w - 2 * main->panelW, main->panelH);
    if (inBand && isPointerJustRelease && main->isOutsideClose) main->closeOrBack();
}

void MainCanvas::pollConnectionEvents() {
    // The events of both sessions are taken first and then handled on this thread. A connect is
    // handled before a disconnect, so a session that did both since the last poll ends up as lost.
    auto main = MessageDispatcher::takeConnectionEvents(true);
    auto second = MessageDispatcher::takeConnectionEvents(false);
    if (main.connectOK) onConnectOK(true);
    if (second.connectOK) onConnectOK(false);
    if (main.disconnected || second.disconnected) platform::Log::info("disconnect");
    // onDisconnected first clears the session's connect failure, so the two reactions never both run.
    if (main.disconnected) {
        onDisconnected(true);
        main.connectFail = false;
    }
    // The failure is dropped just when the full disconnect reaction ran; in the other cases it is
    // still handled below.
    if (second.disconnected && onSecondSessionLost(false)) second.connectFail = false;
    if (main.connectFail || second.connectFail) platform::Log::info("connect fail");
    if (main.connectFail) onConnectFail(true);
    if (second.connectFail) onSecondSessionLost(true);
}

// The second session matters only on the start screens, and not while its requests use the main session.
bool MainCanvas::onSecondSessionLost(bool isConnectFail) {
    // Returns true when the loss was passed on to onDisconnected, which happens for a drop on the
    // login screen. On the server screen a drop leads back to the start view, but a failed connect
    // does so just while the start menu is on.
    if (RequestSender::isMainSessionFallback || !currentScreen) return false;
    if (currentScreen == serverSelectScreen) {
        if (!isConnectFail || ServerSelectScreen::isStartMenu) ServerSelectScreen::showStart();
    } else if (currentScreen == loginScreen) {
        if (!isConnectFail) {
            onDisconnected(false);
            return true;
        }
        onConnectFail(false);
    }
    return false;
}

// Draws into the canvas's own shared context; the one passed in has no name and is not used.
// Whatever is painted later covers what came before, so the order of the calls is the stacking
// order.
void MainCanvas::paint(DrawContext&) {
    try {
        DrawContext& g = *this->g;
        if (currentScreen) currentScreen->paint(g);
        // A screen may leave its camera offset and clip behind, so both are reset before anything
        // is drawn in canvas coordinates.
        resetTranslate(g);
        paintAgeMark(g);
        if (isShown(panel)) {
            panel->paint(g);
            if (isShown(panel2)) panel2->paint(g);
            // The input boxes come after both panels, so the second panel cannot cover the box of
            // the first.
            for (const auto& shown : {panel, panel2}) {
                if (shown && shown->inputBox && shown->inputBox->isShown) shown->inputBox->paint(g);
            }
        }
        WaitInfo::paint(g);
        // An open dialog takes the place of the menu, just as it does for input in routeInput.
        if (const auto dialog = currentDialog) {
            dialog->paint(g);
        } else if (menu && menu->isShown) {
            menu->paint(g);
        }
        if (const auto bar = GameScreen::infoBar) bar->paint(g);
        if (const auto bar = GameScreen::chatBar) bar->paint(g);
        if (const auto screen = GameScreen::instance; screen && screen->confirmDialog)
            screen->confirmDialog->paint(g);
        if (const auto bubble = NpcTextBubble::talk) bubble->paint(g);
        GuideHand::paint(g);
        if (const auto bubble = NpcTextBubble::notice) bubble->paint(g);
        paintOtherTextBubbles(g);
        // The overlay fills the whole canvas and so hides everything painted so far, dialogs
        // included. Code that wants a dialog to be seen must first clear the waiting flags that
        // isWaitOverlayShown reads.
        if (isWaitOverlayShown()) paintWaitOverlay(g);
        resetTranslate(g);
        EffectManager::paintLayer4(g);
    } catch (const std::exception&) {
        // The next frame tries again.
    }
}

void MainCanvas::paintAgeMark(DrawContext& g) {
    const auto screen = currentScreen;
    if (!isAgeMarkShown || !screen) return;
    // -1 means no mark on this screen. The world map test comes last, so its 20 replaces a 5 set
    // before.
    int32_t y = -1;
    if (screen == loginScreen || screen == serverSelectScreen || screen == commandListScreen) y = 5;
    if (screen->isWorldMap()) y = 20;
    if (y < 0) return;
    // Loaded when first needed. A failed load leaves the pointer null, so the next frame tries
    // again.
    if (!ageMarkImage) ageMarkImage = loadImage("/mainImage/12+.png");
    g.drawImageTopLeft(ageMarkImage, 5, y);
}

void MainCanvas::paintOtherTextBubbles(DrawContext& g) {
    // The bubbles are gathered before any is painted, so a paint that changes worldEffects cannot
    // upset the loop over it. The talk and notice bubbles are left out because paint draws them
    // itself.
    std::vector<EffectBasePtr> bubbles;
    for (const auto& effect : EffectBase::worldEffects) {
        if (effect && NpcTextBubble::isTextBubble(effect) && effect != NpcTextBubble::talk &&
            effect != NpcTextBubble::notice)
            bubbles.push_back(effect);
    }
    for (const auto& bubble : bubbles) bubble->paint(g);
}

void MainCanvas::pointerPressed(int32_t x, int32_t y) {
    isPointerJustRelease = false;
    isPointerDownEvent = true;
    isPointerDown = true;
    // A press counts as a click until pointerDragged sees it move too far. The release leaves this
    // flag alone, so a receiver can tell a tap from a drag when isPointerJustRelease is set.
    isPointerClick = true;
    isPointerMove = false;
    lastInputTime = platform::Clock::nowMillis();
    pxPress = px = x;
    pyPress = py = y;
}

void MainCanvas::pointerDragged(int32_t x, int32_t y) {
    // A finger may wander 9 units along either axis and still tap: pressed at x 100, a move to 109
    // keeps the click and 110 ends it. Moving back does not restore it, since the flag is set
    // again just by a new press.
    if (std::abs(x - pxPress) > 9 || std::abs(y - pyPress) > 9) {
        isPointerClick = false;
        isPointerDown = true;
        isPointerMove = true;
    }
    px = x;
    py = y;
    // The trail is a ring of the last four positions: after index 3 the next goes to 0 and
    // overwrites the oldest.
    pointerTrailIndex = (pointerTrailIndex + 1) % 4;
    pointerTrail[pointerTrailIndex] = {x, y};
}

void MainCanvas::pointerReleased(int32_t x, int32_t y) {
    isPointerDown = false;
    // Stays set until a receiver clears it, for instance through clearKeyPressed, or until the
    // next press.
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
    if (panel && panel->isShow) panel->scrollBy(delta);
}

void MainCanvas::keyPressed(int32_t keyCode) {
    lastInputTime = platform::Clock::nowMillis();
    // Every letter or sign types into an open text field; keys that act by their code act as well.
    const bool printable =
        (keyCode >= 32 && keyCode <= 126) || keyCode == 8 || keyCode == 10 || keyCode == 13 || keyCode == 31;
    if (printable) lastChar = keyCode;
    // A dialog takes the key for itself. lastChar is dropped so that a text field elsewhere does
    // not type it too, and no key flag is set.
    if (const auto dialog = currentDialog) {
        dialog->keyPress(keyCode);
        lastChar = 0;
        return;
    }
    // The same key can act twice: 'q' reaches the screen and lastChar as a letter, and pressKey
    // then marks it as key 17.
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
    // The result is the index into isKeyHold and isKeyPressed. Several codes can share an index,
    // such as -1 and -38 for 21. Of the digits just 0, 7 and 9 are mapped here, whatever screen is
    // showing; the others go through gameDigitOf.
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
    // While movement is locked, a direction or fire key on these two screens also drops whatever
    // was held or pressed before, so the character does not go on walking from an older key.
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
    // Key 25 is mirrored in 15, so code that tests either number sees the press.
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
    // Both edges count: x 10 with width 20 covers 10 to 30. The parameters w and h hide the canvas
    // size of the same name, here and in isPointerHoldIn.
    return pxMouse >= x && pxMouse <= x + w && pyMouse >= y && pyMouse <= y + h;
}

void MainCanvas::resetTranslate(DrawContext& g) {
    // translate adds to the present offset, so moving by its negative brings it back to 0, 0.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, w, h);
}

bool MainCanvas::isPointerHoldIn(int32_t x, int32_t y, int32_t w, int32_t h) {
    // The tick of the release counts as well, so a receiver can test the place and
    // isPointerJustRelease together.
    if (!isPointerDown && !isPointerJustRelease) return false;
    return px >= x && px <= x + w && py >= y && py <= y + h;
}

void MainCanvas::clearKeyPressed() {
    isKeyPressed.fill(false);
    // The release is dropped with the keys, so a receiver that calls this after handling a tap
    // keeps later receivers in the same tick from seeing it again.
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
    // The play screen keeps a pending tap and a drag of its own; left set, they could still act
    // after the flags here are gone.
    if (const auto screen = GameScreen::instance) {
        screen->pendingTapMillis = 0;
        screen->dragActive = false;
    }
}

bool MainCanvas::isBlockingWait() {
    // Not the same set as isWaitOverlayShown: this one includes the WaitInfo box, while that one
    // includes the server screen's waiting and downloading.
    return WaitInfo::isShown || Char::isLoadingMap || LoginScreen::isWaiting;
}

namespace {
bool containsAny(const std::string& text, std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const char* part) { return text.find(part) != std::string::npos; });
}

std::string trimSpaces(const std::string& text) {
    // Text of nothing but blanks gives an empty string. For "  a b " the first kept place is 2 and
    // the last 4, so 3 characters remain.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Waits and shortages reported while playing go to the information bar, not to a dialog.
bool routeToInfoBar(const std::string& text) {
    const std::string lower = CodePoints::toLower(text);
    // The parts are searched anywhere in the lower-cased text, not as whole words. A false result
    // tells startOKDialog to show its dialog.
    if (!containsAny(lower, {"giây", "đủ", "không", "không thể đến", "cần"})) return false;
    if (!isA<GameScreen>(MainCanvas::currentScreen) && !AutoAssistant::isAutoMode) return false;
    const std::string trimmed = CodePoints::toLower(trimSpaces(text));
    // These two messages about changing zones are swallowed without being shown, yet the method
    // still returns true and resets the assistant's state below.
    if (!containsAny(trimmed, {"không thể đổi khu vực trong map này", "không thể đổi khu trong map này"})) {
        if (const auto bar = GameScreen::infoBar) bar->addInfo(text, 0);
    }
    AutoAssistant::isEnteringZone = false;
    AutoAssistant::lagCountdown = 30;
    return true;
}

template <class T>
std::shared_ptr<T> as(const std::shared_ptr<void>& p) {
    // The cast is unchecked, because a void pointer carries no type. Whoever creates a command
    // must store exactly the type that the action's case in perform reads; another type is
    // undefined behaviour.
    return std::static_pointer_cast<T>(p);
}

// The int a command carries, or none.
std::optional<int32_t> intOf(const std::shared_ptr<void>& p) {
    if (!p) return std::nullopt;
    return *as<int32_t>(p);
}

std::string textOf(const std::shared_ptr<void>& p) {
    return p ? *as<std::string>(p) : std::string();
}

// The bag places of the items a command carries; a missing item stays missing.
RequestSender::OptionalIds itemIndexesOf(const std::shared_ptr<void>& p) {
    RequestSender::OptionalIds indexes;
    // The pointer is followed without a test, so the caller must rule out null first, as perform
    // does.
    for (const ItemPtr& item : *as<std::vector<ItemPtr>>(p))
        indexes.push_back(item ? std::optional<int32_t>(item->index) : std::nullopt);
    return indexes;
}

// A whole decimal number in 32 bits, or none.
std::optional<int32_t> numberOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t used = 0;
    try {
        // stoi stops at the first character it cannot use, so "12a" uses 2 of 3 characters and
        // gives none. A number too big for the type throws and gives none too. Leading zeros are
        // lost: "000123" becomes 123.
        const int32_t value = std::stoi(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::shared_ptr<Npc> focusedNpc() {
    const auto me = Char::getOwnCharacter();
    return me ? me->npcFocus : nullptr;
}

int32_t menuSelection() {
    return MainCanvas::menu ? MainCanvas::menu->selected : -1;
}
}  // namespace

void MainCanvas::startOKDialog(const std::string& text) {
    // On the play screen, or in the assistant's automatic mode, a text with one of the listed
    // words goes to the information bar and no dialog opens. The other start methods do not take
    // this detour, so a question or an action tied to the button is not lost.
    if (routeToInfoBar(text) || !messageDialog) return;
    // The one messageDialog is filled anew each time, so starting a dialog replaces the text and
    // commands of one still open. Action 8882 closes it again in perform.
    messageDialog->setInfo(text, nullptr,
                           std::make_shared<Command>(TextTable::okCaption, instance.lock(), 8882, nullptr),
                           nullptr);
    currentDialog = messageDialog;
}

void MainCanvas::startOKDialogAction(const std::string& text, int32_t action, std::shared_ptr<void> p) {
    if (!messageDialog) return;
    messageDialog->setInfo(
        text, nullptr, std::make_shared<Command>(TextTable::okCaption, instance.lock(), action, std::move(p)),
        nullptr);
    messageDialog->show();
}

void MainCanvas::startCancelDialog(const std::string& text) {
    if (!messageDialog) return;
    messageDialog->setInfo(
        text, nullptr, std::make_shared<Command>(TextTable::cancelCaption, instance.lock(), 8882, nullptr),
        nullptr);
    messageDialog->isBusy = true;  // a Cancel dialog waits for something: it shows the spinner
    currentDialog = messageDialog;
}

void MainCanvas::startYesNoDialogAction(const std::string& text, int32_t yesAction,
                                        std::shared_ptr<void> yesP, int32_t noAction,
                                        std::shared_ptr<void> noP) {
    if (!messageDialog) return;
    const auto listener = instance.lock();
    messageDialog->setInfo(
        text, std::make_shared<Command>(TextTable::yesCaption, listener, yesAction, yesP),
        std::make_shared<Command>("", listener, yesAction, yesP),
        std::make_shared<Command>(TextTable::noCaption, listener, noAction, std::move(noP)));
    messageDialog->show();
}

void MainCanvas::startYesNoDialog(const std::string& text, CommandPtr yes, CommandPtr no) {
    if (!messageDialog) return;
    messageDialog->setInfo(text, std::move(yes), nullptr, std::move(no));
    messageDialog->show();
}

void MainCanvas::beginLoading() {
    Main::closeKeyBoard();
    // This flag brings up the wait overlay. It is separate from the canvas's own isLoadingMap,
    // which is the one that stops the screen's update.
    Char::isLoadingMap = true;
}

void MainCanvas::hideKeyboard() {
    Main::closeKeyBoard();
}

void MainCanvas::endDialog() {
    // Undoes the shorter limit that action 88836 sets for the password field, so the next use of
    // the shared popup is not cut at 6 characters.
    if (inputPopup) inputPopup->textField->maxLen = 500;
    currentDialog = nullptr;
    WaitInfo::hide();
}

void MainCanvas::resetInputState() {
    // Unlike clearPointerEvents this also ends a move and releases the pressed slot, but it leaves
    // isPointerDownEvent and the play screen's pending tap alone.
    isPointerDown = isPointerClick = isPointerJustRelease = isPointerMove = false;
    if (const auto screen = GameScreen::instance) {
        screen->pressedSlot = -1;
        screen->dragActive = false;
    }
}

void MainCanvas::paintLoadingIcon(int32_t x, int32_t y, DrawContext& g) {
    if (!spinnerImage) return;
    // The picture is a column of frames 16 by 16 in size, and Main::f picks one: 2 reads the frame
    // that starts at y 32.
    g.drawRegion(spinnerImage, 0, Main::f * 16, 16, 16, 0, x, y,
                 DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
}

bool MainCanvas::isWaitOverlayShown() {
    return Char::isLoadingMap || LoginScreen::isWaiting || ServerSelectScreen::isWaiting ||
           ServerSelectScreen::downloading;
}

void MainCanvas::paintWaitOverlay(DrawContext& g) {
    resetTranslate(g);
    g.setColor(0x000000);
    g.fillRect(0, 0, w, h);
    // The three parts are stacked around the middle: with h at 320 the logo ends at 136, the text
    // is placed at 160 and the spinner is centred on 184.
    g.drawImage(LoginScreen::logo, w / 2, h / 2 - 24,
                DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_BOTTOM);
    paintLoadingIcon(hw, h / 2 + 24, g);
    std::string text = TextTable::pleaseWaitText;
    if (LoginScreen::reloginSeconds > 0) text += " " + std::to_string(LoginScreen::reloginSeconds) + "s";
    if (BitmapFont::tahoma_7b_white)
        BitmapFont::tahoma_7b_white->drawString(g, text, w / 2, h / 2, BitmapFont::ALIGN_CENTER);
}

void MainCanvas::startRelogin() {
    // A runner task on the main thread; a start while one runs is ignored.
    AutoAssistant::reconnectThread();
}

void MainCanvas::onConnectOK(bool isMain) {
    if (onConnectionEvent) onConnectionEvent("connectOK", isMain);
    // Handled for the main session alone; the second one just introduces itself and returns,
    // leaving the chosen server and the connection state untouched.
    if (isMain) isAwaitingLogin = true;
    RequestSender& sender = RequestSender::getInstance();
    if (!isMain) {
        sender.sendClientInfoSecond();
        sender.sendDeviceTextSecond();
        return;
    }
    const int32_t selected = ServerSelectScreen::selectedServer;
    // A choice outside the list keeps the present host and port, which are then the ones stored as
    // the link.
    if (selected >= 0 && selected < static_cast<int32_t>(ServerSelectScreen::serverHosts.size())) {
        GameApp::host = ServerSelectScreen::serverHosts.at(selected);
        GameApp::port = ServerSelectScreen::portAt(selected);
    }
    ServerSelectScreen::connectionState = 2;
    RecordStore::saveInt("svselect", selected);
    RecordStore::saveLink(GameApp::host + ":" + std::to_string(GameApp::port));
    sender.sendClientInfo();
    sender.sendDeviceText();
}

void MainCanvas::onDisconnected(bool isMain) {
    if (onConnectionEvent) onConnectionEvent("disconnected", isMain);
    // Both queues are emptied whichever session was lost, so that requests meant for the old
    // connection are not sent on a new one.
    GameSession::getInstance().clearSendQueue();
    SecondSession::getInstance().clearSendQueue();
    // A loss in the middle of a resource download cannot be continued from here: the player gets a
    // dialog whose OK leaves the game through action 8885, and the automatic login is not tried.
    if (MessageDispatcher::isLoadingResources) {
        isResetPending = true;
        startOKDialogAction(TextTable::restartText, 8885, nullptr);
        return;
    }
    Char::isLoadingMap = false;
    isLoadingMap = false;
    if (isMain) ServerSelectScreen::connectionState = 0;
    if (isMain) isAwaitingLogin = true;
    // The reset waits for update because this method may be running deep inside the handling of a
    // tick; doing it here would pull the screens away from their callers.
    isResetPending = true;
    const bool onStartScreens =
        currentScreen && (currentScreen == serverSelectScreen || currentScreen == loginScreen);
    if (Main::typeClient == Main::WINDOWSPHONE && onStartScreens) return;
    if (AutoAssistant::isAutoLogin) {
        startRelogin();
    } else {
        startOKDialog(TextTable::connectFailText);
    }
}

void MainCanvas::onConnectFailAtSplash() {
    // A reference, so the marks outlast this call and each fallback is tried once. With three
    // servers the first failure leads to server 0, the second to server 2 and the third to the
    // restart dialog. With two servers the dialog comes at the second failure.
    auto& flags = ServerSelectScreen::retryFlags;
    const int32_t count = static_cast<int32_t>(ServerSelectScreen::serverHosts.size());
    int32_t next = -1;
    // Flag 0 marks server 0 and flag 1 server 2; a server the list does not have is never tried.
    if (flags.size() >= 2) {
        if (!flags[0] && count > 0) {
            flags[0] = true;
            next = 0;
        } else if (!flags[1] && count > 2) {
            flags[1] = true;
            next = 2;
        }
    }
    if (next < 0) {
        startOKDialogAction(TextTable::restartText, 8885, nullptr);
        return;
    }
    ServerSelectScreen::selectedServer = next;
    GameApp::host = ServerSelectScreen::serverHosts.at(next);
    GameApp::port = ServerSelectScreen::portAt(next);
    RecordStore::saveInt("svselect", next);
    connect();
}

void MainCanvas::onConnectFail(bool isMain) {
    if (onConnectionEvent) onConnectionEvent("connectFail", isMain);
    if (isA<SplashScreen>(currentScreen)) {
        onConnectFailAtSplash();
        return;
    }
    GameSession::getInstance().clearSendQueue();
    SecondSession::getInstance().clearSendQueue();
    // Ends one of the causes of the wait overlay, which would otherwise be painted over the
    // dialogs started below.
    ServerSelectScreen::downloading = false;
    if (MessageDispatcher::isLoadingResources) {
        startOKDialogAction(TextTable::restartText, 8885, nullptr);
        return;
    }
    LoginScreen::isWaiting = false;
    // A login screen just created here has nothing to go back from, so no reset is asked for in
    // that case.
    if (loginScreen) {
        isResetPending = true;
    } else {
        loginScreen = std::make_shared<LoginScreen>();
    }
    const int32_t selected = ServerSelectScreen::selectedServer;
    if (selected >= 0 && selected < static_cast<int32_t>(ServerSelectScreen::serverNames.size()))
        LoginScreen::serverName = ServerSelectScreen::serverNames.at(selected);
    if (currentScreen && currentScreen == serverSelectScreen) {
        // Whatever waited for the connection, the player is told why nothing follows; the wait of a
        // server choice no longer closes the dialog.
        ServerSelectScreen::dialogCloseTicks = 0;
        startOKDialogAction(TextTable::connectFailText, 8882, nullptr);
    } else {
        startOKDialogAction(TextTable::lostConnectionText + LoginScreen::serverName, 888395, nullptr);
    }
    Char::isLoadingMap = false;
    isLoadingMap = false;
    if (isMain) ServerSelectScreen::connectionState = 0;
}

void MainCanvas::doResetToLoginScr(const ScreenPtr& screen) {
    // Each step on its own: a failing step is skipped and the rest, closing the sessions above all, still
    // runs.
    const auto step = [](auto&& work) {
        try {
            work();
        } catch (const std::exception&) {
        }
    };
    // The waiting flags and world data go first, then the panels and lists, then the sessions, and
    // the new screen is entered last, when nothing of the old game is left to disturb it.
    step([] { SoundEffects::stopAll(); });
    step([] { LoginScreen::isWaiting = false; });
    step([] { TileMap::bgType = TileMap::loadedBgType = 0; });
    step([] { TileMap::backgroundItems.clear(); });
    step([] { BackgroundLayers::layers.clear(); });
    step([] { Char::clearOwnCharacter(); });
    step([] {
        GameScreen::clearInstance();
        GameScreen::clearMapLists();
    });
    step([] { WaitInfo::hide(); });
    // A reset in the middle of a map load must not leave the screen update switched off.
    step([] { isLoadingMap = false; });
    step([] {
        if (GameScreen::infoBar) GameScreen::infoBar->hide();
        if (GameScreen::chatBar) {
            GameScreen::chatBar->hide();
            GameScreen::chatBar->replyCommand.reset();
        }
    });
    step([] { GuideHand::visible = false; });
    step([] { NpcTextBubble::talk.reset(); });
    step([] { MessageDispatcher::isQueueOnHold = false; });
    // Both lines share a step because cmx must be set after loadCamera; on its own, the later
    // value could be applied even when loading the camera had failed.
    step([] {
        GameScreen::loadCamera(true, -1, -1);
        GameScreen::cmx = 100;
    });
    step([] {
        if (!panel) return;
        panel->rememberedTab.fill(-1);
        // -1 means no row is marked, which suits touch; with keys the first row starts out
        // selected.
        panel->selected = isTouch ? -1 : 0;
        panel->resetLayout();
    });
    step([] { panel2.reset(); });
    step([] { GameScreen::hudMode = 1; });
    step([] { PanelMessage::messages.clear(); });
    // The play screen's four world lists, again here: the step above may have stopped before them.
    step([] { GameScreen::clearMapLists(); });
    step([] { TileMap::backgroundItems.clear(); });
    step([] { BackgroundLayers::layers.clear(); });
    step([] { EffectManager::effects.clear(); });
    step([] { EffectBase::worldEffects.clear(); });
    step([] {
        if (menu) menu->isShown = false;
    });
    step([] {
        if (panel) panel->combineItems.clear();
    });
    step([] {
        if (panel) panel->isShow = false;
        ClanIconDialog::isShown = false;
    });
    step([] { GameSession::getInstance().close(); });
    step([] { SecondSession::getInstance().close(); });
    step([&] {
        // With a null screen the state is still cleared and the sessions closed, but the current
        // screen is not changed.
        if (screen) screen->switchToMe();
    });
}

void MainCanvas::perform(int32_t action, std::shared_ptr<void> p) {
    // The action number decides both what is done and what type p must hold: a string for textOf,
    // an int32_t for intOf, a list of items for 88814. A missing int sends nothing, while a
    // missing text is sent as an empty one.
    RequestSender& sender = RequestSender::getInstance();
    switch (action) {
        case 999:
        case 888394:
        case 888395:
        case 888396:
        case 888397:  // "Yes" of the server's question: it asks nothing further of the client
            endDialog();
            break;
        case 8881:
            GameApp::platformRequest(textOf(p));
            currentDialog = nullptr;
            break;
        // Closes like endDialog but leaves the input field's length limit as it is.
        case 8882:
            WaitInfo::hide();
            currentDialog = nullptr;
            break;
        case 8884:
            endDialog();
            if (loginScreen) loginScreen->switchToMe();
            break;
        case 8885:
            if (GameApp::instance) GameApp::instance->exitGame();
            break;
        case 8886:
            endDialog();
            sender.sendText53(textOf(p));
            break;
        case 8887:
            endDialog();
            if (const auto value = intOf(p)) sender.sendInt76(*value);
            break;
        case 8888:
            if (const auto value = intOf(p)) sender.sendInt77(*value);
            endDialog();
            break;
        case 8889:
            endDialog();
            sender.sendText17(textOf(p));
            break;
        case 9000:
            performStartUp();
            break;
        case 9999:
            // Connecting has to come before the two sends. connect does nothing when the session
            // is already up, so the case also works on a live connection.
            endDialog();
            connect();
            sender.sendClientInfo();
            performLogin();
            break;
        case 88810:
            endDialog();
            if (const auto value = intOf(p)) sender.sendInt37(*value);
            break;
        case 88811:
            endDialog();
            sender.request50();
            break;
        case 88814:
            endDialog();
            if (p) sender.sendItemIndexes(itemIndexesOf(p));
            break;
        case 88817:
        case 88822:
        case 88820:
        case 88821:
            performNpcMenu(action, p);
            break;
        case 888392:
            sender.selectMenu(4, menuSelection(), 0);
            break;
        case 88818:
            // The typed text is read before endDialog closes the popup. Without a popup an empty
            // text is sent.
            if (const auto value = intOf(p))
                sender.sendShortText88(*value, inputPopup ? inputPopup->textField->getText() : "");
            endDialog();
            break;
        case 88819:
            if (const auto value = intOf(p)) sender.sendShort27(*value);
            break;
        case 88823:
            startOKDialog(TextTable::sentMessageText);
            break;
        case 88824:
            startOKDialog(TextTable::notDeliveredText);
            break;
        case 88825:
            startCancelDialogWithId(TextTable::messageDeliveredText, 0);
            break;
        case 88826:
            startCancelDialogWithId(TextTable::cannotSendText, 0);
            break;
        case 88827:
            startOKDialog(TextTable::predictedSentText);
            break;
        case 88828:
            startOKDialog(TextTable::sendFailedText);
            break;
        case 88829:
            // With an empty field nothing is sent and the popup stays open, so the player can
            // still type.
            if (inputPopup && !inputPopup->textField->getText().empty()) {
                if (const auto value = intOf(p))
                    sender.sendNotMap18(inputPopup->textField->getText(), *value);
                WaitInfo::showWait();
            }
            break;
        case 88836:
            inputPopup->show(
                TextTable::enterPasswordText,
                std::make_shared<Command>(TextTable::acceptCaption, instance.lock(), 888361, nullptr),
                TextField::TYPE_NUMERIC);
            // After show, which puts the length back to 500, so the limit holds while typing.
            inputPopup->textField->maxLen = 6;
            break;
        case 888361:
        case 88839:
            performPrivatePassword(action);
            break;
        case 88837: {
            const std::string text = inputPopup->textField->getText();
            inputPopup->textField->setText("");
            endDialog();
            if (const auto value = numberOf(trimSpaces(text))) sender.sendNotMap39(*value);
            break;
        }
        case 888391:
            // The text comes from the question asked in performPrivatePassword; it becomes a
            // number just here, and text that is no number sends nothing.
            endDialog();
            if (const auto value = numberOf(textOf(p))) sender.sendNotMap41(*value);
            break;
        case 888393:
            performLogin();
            break;
        case 101023:
            Main::numberQuit = 0;
            break;
        default:
            break;
    }
}

void MainCanvas::performStartUp() {
    endDialog();
    // The splash logo is released before the big images are loaded, so the two need not be in
    // memory together.
    SplashScreen::logo.reset();
    SmallImageStore::loadBigImages();
    SysUtil::freeMemory();
    ServerSelectScreen::resourcesReady = true;
    ServerSelectScreen::resourcesChecked = true;
    GameScreen::initScreenParts();
    // On the login screen the check is left out; without a current screen it runs.
    if (!(currentScreen && currentScreen == loginScreen)) ServerSelectScreen::checkResVersion();
}

void MainCanvas::performLogin() {
    if (!loginScreen) loginScreen = std::make_shared<LoginScreen>();
    // loginScreen is held as a general screen, so the cast is needed to reach doLogin; a screen of
    // another type is passed over.
    if (const auto login = std::dynamic_pointer_cast<LoginScreen>(loginScreen)) login->doLogin();
}

void MainCanvas::performNpcMenu(int32_t action, const std::shared_ptr<void>& p) {
    const auto npc = focusedNpc();
    // The character in focus may have changed or gone since the menu opened; without one the
    // choice is dropped.
    if (!npc || !npc->npcTemplate) return;
    const int32_t templateId = npc->npcTemplate->npcTemplateId;
    RequestSender& sender = RequestSender::getInstance();
    if (action == 88817 || action == 88822) {
        NpcTextBubble::showTalk("", 1, npc);
        sender.selectMenu(templateId, menuSelection(), 0);
    } else if (action == 88821) {
        NpcTextBubble::showTalk("", 1, npc);
        // The answer to a submenu opened below: p carries the row of the first menu, and the
        // menu's present selection is the row of the submenu.
        if (const auto value = intOf(p)) sender.selectMenu(templateId, *value, menuSelection());
    } else if (const auto row = as<std::vector<std::string>>(p)) {
        // The first text belongs to the entry itself and the rest are its sub-choices. A row with
        // fewer than two has nothing to ask and is sent at once.
        if (row->size() < 2) {
            sender.selectMenu(templateId, menuSelection(), 0);
        } else if (menu) {
            ObjectList<Command> commands;
            // The row must be saved before open, because the submenu uses the same menu object and
            // its selection. If row 2 holds three texts and the player picks entry 1 of the
            // submenu, 88821 sends 2 and then 1.
            const auto selection = std::make_shared<int32_t>(menuSelection());
            for (size_t i = 1; i < row->size(); ++i)
                commands.add(std::make_shared<Command>((*row)[i], instance.lock(), 88821, selection));
            menu->open(commands);
        }
    }
}

// Reads the typed password and drops it from the field at once, so it lives on only where it is sent.
void MainCanvas::performPrivatePassword(int32_t action) {
    const std::string text = inputPopup->textField->getText();
    inputPopup->textField->setText("");
    endDialog();
    // Counts characters, not bytes, so letters outside ASCII count once. Longer texts pass;
    // whether they are a number is tested further down.
    if (CodePoints::count(text) < 6) {
        startOKDialog(TextTable::passwordLengthText);
        return;
    }
    if (action == 88839) {
        startYesNoDialogAction(TextTable::cancelProtectionText, 888391, std::make_shared<std::string>(text),
                               8882, nullptr);
        return;
    }
    // Six letters pass the length test but stop here, and so does a number too big for 32 bits.
    if (const auto value = numberOf(text)) {
        RequestSender::getInstance().sendNotMap37(*value);
    } else {
        startOKDialog(TextTable::passwordNumberText);
    }
}

PicturePtr MainCanvas::loadImage(const std::string& path) {
    if (onLoadImage) onLoadImage(path);
    // With res at "res" and zoom level 2, "/mainImage/wait.png" becomes "res/x2/mainImage/wait".
    // The ending is cut off, and a picture that cannot be made gives null, so callers must be
    // ready for a missing one.
    std::string full = Main::res + "/x" + std::to_string(DrawContext::zoomLevel) + path;
    if (auto dot = full.rfind(".png"); dot != std::string::npos) full.erase(dot, 4);
    try {
        return Picture::createImage(full);
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool MainCanvas::isInCamera(int32_t x, int32_t y) {
    // The lower edge reaches 30 further than the screen: with cmy at 100 and a height of 200, y
    // from 100 to 330 counts as visible.
    return x >= GameScreen::cmx && x <= GameScreen::cmx + GameScreen::screenWidth && y >= GameScreen::cmy &&
           y <= GameScreen::cmy + GameScreen::screenHeight + 30;
}

void MainCanvas::connectSecondSession() {
    std::string host;
    int32_t port = 0;
    {
        // Host and port are copied under one lock so that they belong together. The lock ends
        // before connecting, so a slow connect does not hold up whoever sets the address.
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
    // The record is named after the zoom level and the picture's own name: "/img/Big0.png" is "x2Big0".
    // A downloaded file is stored under its full last part, ".png" kept, so that name is tried too.
    const std::string prefix = "x" + std::to_string(DrawContext::zoomLevel);
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path serves as
    // the name.
    const std::string fullName = path.substr(path.rfind('/') + 1);
    std::string name = fullName;
    if (auto dot = name.rfind(".png"); dot != std::string::npos) name.erase(dot, 4);
    auto bytes = RecordStore::loadBytes(prefix + name);
    if (!bytes && name != fullName) bytes = RecordStore::loadBytes(prefix + fullName);
    if (!bytes) return nullptr;
    try {
        // Bytes that are no readable picture give null, just as a missing record does.
        return Picture::createImage(*bytes);
    } catch (const std::exception&) {
        return nullptr;
    }
}
