// The play screen's key input: soft keys, the bean, the reply, the hotkeys and the captcha code. The
// pressed flags live for one tick; updateKey clears them at its end.
#include <string>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/ChatBubble.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "foundation/CodePoints.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/ConfirmDialog.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

namespace {
constexpr int32_t kStar = 10, kHash = 11, kLeftSoft = 12, kRightSoft = 13;
constexpr int32_t kSpace = 32, kLetterY = 121, kLetterR = 114;
// The canvas marks a fire release as a press of 15 (for the chat box).
constexpr size_t kFireRelease = 15;

bool isChatOpen() {
    return ChatInput::instance && ChatInput::instance->isShown;
}

bool isMenuShown() {
    return MainCanvas::menu && MainCanvas::menu->isShown;
}

// A key went down this tick. The fire release is no new key: it must not end the walk the fire started.
bool isAnyKeyDown() {
    const auto& pressed = MainCanvas::isKeyPressed;
    for (size_t i = 0; i < pressed.size(); ++i)
        if (pressed[i] && i != kFireRelease) return true;
    return false;
}

void performIfAny(const CommandPtr& c) {
    if (c) c->perform();
}

// The chat line's current message came from a character.
bool hasCharacterMessage() {
    const auto& bubble = GameScreen::chatBar ? GameScreen::chatBar->bubble : nullptr;
    return bubble && bubble->current && bubble->current->character;
}
}  // namespace

void GameScreen::updateKey() {
    const auto me = Char::getOwnCharacter();
    if (GameSession::isQueueOnHold || me->isTeleportHidden || WaitInfo::isWaiting) return;
    if (MainCanvas::isTouch && !isChatOpen() && !isMenuShown()) updateTouchHud();
    updateAutoFire();
    runSoftKeys();
    auto& pressed = MainCanvas::isKeyPressed;
    if (me->moveStep && isAnyKeyDown()) me->moveStep.reset();
    if (isChatOpen() && MainCanvas::lastChar != 0) {
        ChatInput::instance->keyPress(MainCanvas::lastChar);
        MainCanvas::lastChar = 0;
        return;
    }
    if (isMenuShown() || Char::movementLocked) return;
    if (pressed[kStar]) {
        pressed[kStar] = false;
        useHealingBean();
        MainCanvas::clearKeyPressed();
    }
    if (pressed[kHash] && !captchaMob) {
        runHashCommand();
        pressed[kHash] = false;
        MainCanvas::clearKeyPressed();
    }
    if (MainCanvas::lastChar == kSpace) {
        useHealingBean();
        MainCanvas::lastChar = 0;
        MainCanvas::clearKeyPressed();
    }
    if (MainCanvas::lastChar == kLetterY && !captchaMob && runHashCommand()) {
        MainCanvas::lastChar = 0;
        MainCanvas::clearKeyPressed();
    }
    updateCameraDrag();
    if (!me->isCharging) updateTap();
    if (me->menuButton && me->menuButton->isPressed()) me->menuButton->perform();
    if (me->skillPaint) return;
    if (MainCanvas::lastChar != 0) runTypedChar();
    moveByState(*me);
    const int32_t down = Main::isPC ? 22 : 8;
    if (pressed[down]) {
        pressed[down] = false;
        me->hoverFrames = 0;
    }
    MainCanvas::clearKeyPressed();
    firedFromSlot = false;
}

// The text bubble's command, else the chat box's three, else the screen's own three; true when one ran.
bool GameScreen::runSoftKeys() {
    const auto& pressed = MainCanvas::isKeyPressed;
    const int32_t fire = fireKey();
    if (const auto bubble = NpcTextBubble::talk) {
        const auto& c = bubble->centreCommand;
        if (!c || !(pressed[fire] || isSoftKeyTouched(c))) return false;
        performSoftKey(c, fire, false);
        return true;
    }
    if (isChatOpen()) {
        const auto chat = ChatInput::instance;
        if (pressed[kLeftSoft] || isSoftKeyTouched(chat->left)) performIfAny(chat->left);
        if (pressed[kRightSoft] || isSoftKeyTouched(chat->right)) performIfAny(chat->right);
        if (pressed[fire] || isSoftKeyTouched(chat->center)) performIfAny(chat->center);
        return false;
    }
    bool ran = false;
    if (left && (pressed[kLeftSoft] || isSoftKeyTouched(left))) performSoftKey(left, kLeftSoft, true), ran = true;
    if (right && (pressed[kRightSoft] || isSoftKeyTouched(right)))
        performSoftKey(right, kRightSoft, true), ran = true;
    if (center && (pressed[fire] || isSoftKeyTouched(center))) performSoftKey(center, fire, false), ran = true;
    return ran;
}

void GameScreen::performSoftKey(const CommandPtr& c, int32_t key, bool dropClick) {
    MainCanvas::isKeyPressed[static_cast<size_t>(key)] = false;
    MainCanvas::isPointerJustRelease = false;
    if (dropClick) MainCanvas::isPointerClick = false;
    pressedButton = -1;
    c->perform();
}

// The confirm dialog's command, else the message log when a character spoke; true when one ran.
bool GameScreen::runHashCommand() {
    if (confirmDialog) {
        performIfAny(confirmDialog->acceptCommand);
        return true;
    }
    if (!hasCharacterMessage() || !MainCanvas::panel) return false;
    MainCanvas::panel->showMessages();
    MainCanvas::panel->show();
    return true;
}

void GameScreen::runTypedChar() {
    const int32_t typed = MainCanvas::lastChar;
    MainCanvas::lastChar = 0;
    if (captchaMob) {
        typeCaptchaChar(typed);
        return;
    }
    const auto& pressed = MainCanvas::isKeyPressed;
    for (int32_t slot = 0; slot < 10; ++slot) {
        // Digit 1 is slot 0, and so on to 9; digit 0 is slot 9.
        if (!pressed[static_cast<size_t>((slot + 1) % 10)]) continue;
        if (const auto skill = keySkills[static_cast<size_t>(slot)]) selectSkill(skill);
        return;
    }
    if (typed == kLetterR) ChatInput::getInstance()->open(getInstance(), "");
}

// The shown code keeps its length: the oldest character goes, the new one comes in upper case.
void GameScreen::typeCaptchaChar(int32_t c) {
    const size_t n = CodePoints::count(captchaText);
    std::string shown = n > 0 ? CodePoints::cut(captchaText, 1) : std::string();
    shown += (c == 10 || c <= 0) ? std::string("-") : CodePoints::fromCodePoint(static_cast<uint32_t>(c));
    for (auto& ch : shown)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    captchaText = shown;
    RequestSender::getInstance().sendCaptchaChar(c);
}
