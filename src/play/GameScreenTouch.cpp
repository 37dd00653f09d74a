// The buttons painted over the world: the menu corner, chat, talk, pad, bean, the assistant's rows, the
// skill bar and the captcha letters. A button acts on a click's release unless it says otherwise.
#include <algorithm>

#include "actors/Char.h"
#include "actors/TouchPad.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/TravelRunner.h"
#include "foundation/CodePoints.h"
#include "foundation/SoundEffects.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

namespace {
using MC = MainCanvas;
constexpr int32_t kDeadState = 14;
constexpr int32_t kStar = 10;

// Both flags must be set. The release flag alone can also come from a finger that slid or was
// held, which only the fire button and the skill bar accept.
bool isClickReleased() {
    return MC::isPointerClick && MC::isPointerJustRelease;
}

// Under the finger: later presses elsewhere and the camera drag leave this button alone.
void holdForButton() {
    MC::isPointerDownEvent = false;
    if (const auto screen = GameScreen::instance) screen->dragActive = false;
}

// Used once a tap has been taken: the walk in progress is cancelled and the pointer state cleared,
// so nothing later in the tick acts on the same tap.
void dropWalkAndPointer() {
    Char::getOwnCharacter()->moveStep.reset();
    MC::clearPointerEvents();
}

bool isDead() {
    return Char::getOwnCharacter()->state == kDeadState;
}

struct LetterRow {
    int32_t left, top, width, height;
};

// Centres a row of square cells 40 pixels above the canvas bottom. With a letterWidth of 30 and a
// canvas 320 wide, 5 letters give a width of 150 and a left edge of 85.
LetterRow letterRow(int32_t letters) {
    const int32_t w = GameScreen::letterWidth * letters;
    return {(MC::w - w) / 2, MC::h - 40, w, GameScreen::letterWidth};
}
}  // namespace

// The first test turns the whole touch HUD off on a small screen while this screen is the current
// one. Any open chat input, wait notice, dialog, NPC talk, menu or panel does the same on every
// screen size.
bool GameScreen::isTouchHudBlocked() const {
    const bool current = MC::currentScreen.get() == this;
    return (!MC::isMediumScreen && current) || (ChatInput::instance && ChatInput::instance->isShown) ||
           WaitInfo::isShown || MC::currentDialog || NpcTextBubble::talk ||
           (MC::menu && MC::menu->isShown) || (MC::panel && MC::panel->isShow);
}

bool GameScreen::isLetterRowTouched() {
    if (!captchaMob) return false;
    const LetterRow row = letterRow(5);
    return MC::isPointerHoldIn(row.left, row.top, row.width, row.height);
}

// The call order is the priority: an updater that returns true has taken the tap, and the rest of
// the HUD is skipped for this tick. A button that is merely held returns false, so the others
// still run.
void GameScreen::updateTouchHud() {
    if (isTouchHudBlocked()) return;
    // Cleared on each unblocked tick and set again by the button under the finger, so it never
    // outlasts the hold.
    pressedButton = -1;
    if (MC::isMediumScreen) {
        if (updateMenuCorner()) return;
        if (Main::isPC) updateHoverIds();
        if (!TileMap::isMapInSpecialList() && updateChatButton()) return;
        if (updateTalkButton()) return;
        // The pad comes before the bean: when fire takes a release it clears the pointer flags,
        // and the bean button then sees no click.
        updatePadButtons();
        updateBeanButton();
    }
    // While a captcha is up, its letters replace the player rows, the boss rows and the skill bar.
    if (captchaMob) {
        updateLetterRow();
    } else if (hudEnabled) {
        if (isBusy()) return;
        hoverSlot = -1;
        updatePlayerRows();
        if (updateBossRows()) return;
        updateSkillBarTouch();
    }
    // A release that a button above has already taken stops here, because that button cleared this
    // flag.
    if (!MC::isPointerJustRelease) return;
    // Lifting the finger stops what the touch pad held.
    const bool pc = Main::isPC;
    auto& hold = MC::isKeyHold;
    const int32_t keys[] = {1, pc ? 21 : 2, 3, pc ? 23 : 4, pc ? 24 : 6};
    // If a pad key was held, the release belonged to the pad. Consuming it keeps later readers in
    // this tick from taking the lifted finger for a tap.
    bool anyHeld = false;
    for (const int32_t k : keys) anyHeld = anyHeld || hold[static_cast<size_t>(k)];
    if (anyHeld) MC::isPointerJustRelease = false;
    for (const int32_t k : keys) hold[static_cast<size_t>(k)] = false;
}

// My character's panel in the top-left corner performs its talk command.
bool GameScreen::updateMenuCorner() {
    // Returns false while the corner is only held; the tap is taken on a released click, even when
    // there is no command to perform.
    if (!MC::isPointerHoldIn(0, 0, 60, 50) || !isClickReleased()) return false;
    const auto me = Char::getOwnCharacter();
    if (me->menuButton) me->menuButton->perform();
    dropWalkAndPointer();
    menuCornerTapped = true;
    menuCornerTicks = 5;
    return true;
}

void GameScreen::updateHoverIds() {
    const auto over = [](int32_t x, int32_t y, int32_t w, int32_t h) { return MC::isMouseOver(x, y, w, h); };
    if (over(chatX, chatY, 34, 34)) {
        if (!TileMap::isMapInSpecialList()) hoverButton = 15;
    } else if (over(beanX, beanY, 40, 40)) {
        if (!isDead()) hoverButton = 10;
    } else if (over(fireX, fireY, 40, 40)) {
        if (!isDead()) hoverButton = 5;
    } else if (menuCommand && over(menuCommand->x, menuCommand->y, menuCommand->w / 2, menuCommand->h)) {
        hoverButton = 1;
    } else {
        hoverButton = -1;
    }
}

// Holding marks the button and cancels the camera drag, but returns true only once the click is
// released and the chat input opened.
bool GameScreen::updateChatButton() {
    if (!MC::isPointerHoldIn(chatX, chatY, 34, 34)) return false;
    pressedButton = 15;
    holdForButton();
    if (!isClickReleased()) return false;
    ChatInput::getInstance()->open(getInstance(), "");
    SoundEffects::getInstance().playClickSound();
    dropWalkAndPointer();
    return true;
}

bool GameScreen::updateTalkButton() {
    const auto talk = Char::getOwnCharacter()->menuButton;
    // The command's x and y are the centre of the button: with x at 100 the touch area starts at
    // 83 and is 34 wide.
    if (!talk || !MC::isPointerHoldIn(talk->x - 17, talk->y - 17, 34, 34)) return false;
    pressedButton = 20;
    if (!isClickReleased()) return false;
    // Cleared before the command runs, so whatever it opens starts with no leftover click.
    MC::clearPointerEvents();
    talk->perform();
    return true;
}

void GameScreen::updatePadButtons() {
    if (!padMode || isDead()) return;
    if (MC::isPointerHoldIn(fireX, fireY, 40, 40)) {
        pressedButton = 5;
        // Fire takes a finger slid onto it: no click needed.
        if (MC::isPointerJustRelease) {
            // Fire is passed on as a key press, so touch and keyboard share one attack path. All
            // three pointer flags are then dropped, which also hides this release from the pad
            // updated next.
            MC::isKeyPressed[static_cast<size_t>(fireKey())] = true;
            MC::isPointerJustRelease = MC::isPointerDownEvent = MC::isPointerClick = false;
        }
    }
    if (touchPad) touchPad->update();
    if (MC::isPointerHoldIn(focusX, focusY, 34, 34)) {
        pressedButton = 13;
        holdForButton();
        if (isClickReleased()) {
            Char::getOwnCharacter()->rebuildFocusList();
            MC::isPointerJustRelease = false;
        }
    }
}

void GameScreen::updateBeanButton() {
    if (isDead() || captchaMob) return;
    // With the pad on, the bean's touch area is smaller: 34 pixels a side in place of 40.
    const int32_t size = padMode ? 34 : 40;
    if (!MC::isPointerHoldIn(beanX, beanY, size, size)) return;
    pressedButton = 10;
    if (!isClickReleased()) return;
    // updateKey eats the bean in this same tick.
    MC::isKeyPressed[kStar] = true;
    MC::isPointerJustRelease = false;
}

void GameScreen::updateLetterRow() {
    const auto n = static_cast<int32_t>(CodePoints::count(captchaLetters));
    // Rebuilt before any early return, so the marks match the current letters in number and an old
    // mark does not linger after the finger leaves.
    captchaLetterMarks.assign(static_cast<size_t>(n), -1);
    if (!MC::isMediumScreen || n == 0) return;
    const LetterRow row = letterRow(n);
    if (!MC::isPointerHoldIn(row.left, row.top, row.width, row.height)) return;
    // The row's right edge belongs to the last letter.
    const int32_t i = std::clamp((MC::px - row.left) / letterWidth, 0, n - 1);
    captchaLetterMarks[static_cast<size_t>(i)] = 1;
    if (!isClickReleased()) return;
    // Letters are counted and cut by code point, so a multi-byte letter does not shift the ones
    // after it. The typed value is the first byte, made unsigned so it cannot be negative.
    const std::string letter = CodePoints::cut(captchaLetters, static_cast<size_t>(i), 1);
    typeCaptchaChar(static_cast<unsigned char>(letter.front()));
}

// These rows act as soon as they are held, without waiting for a release. Rows are 10 pixels high
// from y 95, and a null entry takes no row: the third non-null player sits at 115.
void GameScreen::updatePlayerRows() {
    const auto rows = [](const auto& players) {
        int32_t y = 95;
        for (const auto& c : players) {
            if (!c) continue;
            if (MC::isPointerHoldIn(MC::w - 155, y, 150, 10)) {
                AutoAssistant::teleportTo(c->cx, c->cy);
                Char::getOwnCharacter()->setFocus(c);
                dropWalkAndPointer();
            }
            y += 10;
        }
    };
    if (AutoAssistant::isShowPlayersInfo) rows(AutoAssistant::overlayPlayers);
    if (AutoAssistant::isShowPlayersInfoNoDisciples) rows(AutoAssistant::overlayPlayersNoDisciples);
}

// A boss notice row stops a journey, or starts one to the notice's map.
bool GameScreen::updateBossRows() {
    // Unlike the player rows, a null notice still uses up its 10 pixels, so a row's position
    // follows from its list index: index 2 is at y 55.
    if (!AutoAssistant::isBossNotices) return false;
    int32_t y = 35;
    for (const auto& notice : AutoAssistant::bossNoticeList) {
        if (notice && MC::isPointerHoldIn(MC::w - 23, y, 28, 9)) {
            holdForButton();
            if (!isClickReleased()) return false;
            if (AutoTravel::isTravelling)
                TravelRunner::stop();
            else
                TravelRunner::setTarget(AutoAssistant::findMapByName(notice->mapName));
            dropWalkAndPointer();
            return true;
        }
        y += 10;
    }
    return false;
}

void GameScreen::updateSkillBarTouch() {
    // Slots 0 and 5 start the two rows, so both must have a position before the rows can be
    // tested.
    if (skillX.size() < 6 || skillY.size() < 6) return;
    const int32_t s = skillSlotSize;
    const auto inRow = [&](size_t first) {
        return MC::isPointerHoldIn(skillBarX + skillX[first] - s / 2 + 12, skillY[first] - s / 2 + 12, 5 * s, s);
    };
    // The size test comes first and also guards the division by s below.
    if (s <= 0 || !(inRow(0) || inRow(5))) return;
    holdForButton();
    // From the press: a press that began left of the bar selects nothing, in either row.
    const int32_t fromLeft = MC::pxPress + s / 2 - skillBarX - skillX[0] - 12;
    // Negative distances need their own test, since integer division rounds toward zero and would
    // turn -5 / 28 into slot 0.
    int32_t slot = fromLeft < 0 ? -1 : fromLeft / s;
    // The second row lies above the first, so a press higher than skillY[0] adds 5: slot 2 becomes
    // 7.
    if (slot >= 0 && MC::pyPress < skillY[0]) slot += 5;
    hoverSlot = slot;
    // Any release counts here, click or not, so a finger that moved along the bar still selects
    // the slot it first pressed.
    if (!MC::isPointerJustRelease) return;
    MC::isPointerJustRelease = MC::isPointerDownEvent = MC::isPointerClick = false;
    // A press far to the right can divide to a slot beyond the last; the cap keeps the index
    // within 0 to 9. A slot of -1 passes through and is rejected on the next line.
    pressedSlot = std::min(slot, 9);
    if (pressedSlot < 0) return;
    const auto& slots = Main::isPC ? keySkills : onScreenSkills;
    if (const auto skill = slots[static_cast<size_t>(pressedSlot)]) selectSkill(skill);
}
