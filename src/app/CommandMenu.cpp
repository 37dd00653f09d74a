/*
 * Runs a pop-up row of buttons from opening to the chosen command. open fills the row and parks
 * the buttons at the bottom edge; update slides them in, counts down to a choice and slides them
 * out, after which close performs the command or reports the cancel. updateKeys accepts input only
 * while the row is at rest, and turns it into a selection, a scroll, a countdown or a cancel. The
 * button heights and scroll values are static, so all menus share them.
 */
#include "app/CommandMenu.h"

#include <algorithm>
#include <cstdlib>

#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "app/Scroller.h"
#include "app/UiSkin.h"
#include "app/WaitInfo.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/SoundEffects.h"
#include "foundation/TextTable.h"

namespace {
constexpr int32_t BUTTON = 60;

bool isFlashing() {
    return CommandMenu::isScreenFlashing && CommandMenu::isScreenFlashing();
}

void closePanelBubble(const std::shared_ptr<TabPanel>& panel) {
    if (CommandMenu::dropPanelBubble) CommandMenu::dropPanelBubble(panel);
}

void playMenuSound() {
    SoundEffects::getInstance().playMenuSound();
}

bool anyPressed(std::initializer_list<int> keys) {
    return std::any_of(keys.begin(), keys.end(), [](int k) { return MainCanvas::isKeyPressed.at(k); });
}
}  // namespace

// Both carry action 0, which Command::perform does not forward; takeSoftKeys does the work of
// these keys itself.
CommandMenu::CommandMenu()
    : left(std::make_shared<Command>(TextTable::selectCaption, nullptr, 0, nullptr)),
      right(std::make_shared<Command>(TextTable::closeCaption, nullptr, 0, nullptr, -71, -25)) {}

void CommandMenu::loadImages() {
    buttonImage = MainCanvas::loadImage("/mainImage/myTexture2dbtMenu1.png");
    buttonImageSelected = MainCanvas::loadImage("/mainImage/myTexture2dbtMenu2.png");
}

// isShown stays true until the slide-out has ended, so a request made during it is ignored.
void CommandMenu::open(const ObjectList<Command>& list) {
    if (isShown) return;
    isClosing = runAfterClose = isCancelled = false;
    frameCount = 0;
    // A lone chat entry runs at once, and no menu is shown.
    if (list.size() == 1 && list.at(0)->caption == TextTable::chatCaption) {
        list.at(0)->perform();
        WaitInfo::showWait();
        return;
    }
    SoundEffects::getInstance().playMenuOpenSound();
    isFromServer = false;
    MainCanvas::npcTalk = nullptr;
    if (onOpen) onOpen();
    WaitInfo::hide();
    if (list.size() == 0) return;

    commands = list;
    buttonWidth = buttonHeight = BUTTON;
    for (const auto& c : commands) {
        if (!c) continue;
        // close plays the menu sound for the chosen entry, so the command's own click is turned
        // off. The flag stays off after the menu has gone.
        c->isClickSound = false;
        if (BitmapFont::tahoma_7_yellow)
            c->captionLines = BitmapFont::tahoma_7_yellow->splitFontArray(c->caption, 50);
    }
    const int32_t n = commands.size();
    const int32_t W = MainCanvas::w, H = MainCanvas::h;
    // Starting at the bottom edge makes isAnimating true, which holds back input until the row has
    // arrived.
    buttonY.assign(static_cast<size_t>(n), H);
    // On a 240-pixel screen, three buttons start at 30; five need 300, so they start at 1 and
    // maxScroll becomes 60.
    menuX = W - n * BUTTON < 2 ? 1 : (W - n * BUTTON) / 2;
    menuY = H - UiSkin::barHeight - 35;
    if (MainCanvas::isTouch) menuY -= 3;
    isShown = true;
    selected = 0;
    maxScroll = std::max(0, n * BUTTON - W);
    scrollTarget = scrollX = 0;
    width = std::min(n * BUTTON - 1, W - 2);
    // Without a desktop keyboard nothing is highlighted until a touch selects an entry.
    if (!Main::isPC) selected = -1;
}

void CommandMenu::openAt(const ObjectList<Command>& list, int32_t x, int32_t y) {
    const bool wasShown = isShown;
    open(list);
    // A menu that was already up keeps its place, and an empty list or a lone chat entry leaves
    // nothing to move.
    if (wasShown || !isShown) return;
    // y rises in steps of 2 until the button fits: with height 240, 200 becomes 180. menuY is only
    // the slide's target, so it can be set after open.
    menuX = x;
    while (y + BUTTON > MainCanvas::h) y -= 2;
    menuY = y;
}

void CommandMenu::openFromServer(const ObjectList<Command>& list) {
    open(list);
    // Set after open, which clears the flag.
    isFromServer = true;
}

void CommandMenu::scrollStep() {
    if (isDragging) return;
    if (velocity != 0) Scroller::coast(scrollTarget, scrollX, velocity, maxScroll);
    Scroller::ease(scrollX, scrollTarget, scrollRemainder);
}

void CommandMenu::slideIn() {
    const int32_t n = static_cast<int32_t>(buttonY.size());
    // frameCount releases one more button per tick, which staggers the row.
    for (int32_t i = 0; i < n && i < frameCount; ++i) {
        int32_t& by = buttonY[static_cast<size_t>(i)];
        if (by <= menuY) continue;
        // Half the distance goes each tick: 7, 4, 2, 1, 0. The last pixel needs its own case
        // because 1 / 2 is 0.
        const int32_t distance = by - menuY;
        by -= distance == 1 ? 1 : distance / 2;
    }
    // The last button starts last and so arrives last. Resetting the count lets slideOut stagger
    // from the first button again.
    if (n > 0 && buttonY.back() <= menuY) frameCount = 0;
}

void CommandMenu::slideOut() {
    const int32_t n = static_cast<int32_t>(buttonY.size());
    const int32_t H = MainCanvas::h;
    for (int32_t i = 0; i < n && i < frameCount; ++i) {
        int32_t& by = buttonY[static_cast<size_t>(i)];
        // The extra 2 keeps the button moving when half the distance rounds to 0; overshooting the
        // edge is fine, as the end test is >=.
        if (by < H) by += (H - by) / 2 + 2;
    }
    if (n == 0 || buttonY.back() >= H) {
        frameCount = 0;
        close();
    }
}

void CommandMenu::update() {
    scrollStep();
    ++frameCount;
    if (isClosing) {
        slideOut();
    } else {
        slideIn();
    }
    if (isAnimating()) return;
    // The countdown runs only while the row is at rest. With nothing selected, runSelected just
    // hides the wait display and the menu stays up.
    if (runCountdown > 0 && --runCountdown == 0) {
        if (selected < 0) {
            runSelected();
        } else {
            isClosing = runAfterClose = true;
            closePanelBubble(MainCanvas::panel);
        }
    }
}

bool CommandMenu::isAnimating() const {
    if (buttonY.empty()) return false;
    if (isClosing) return buttonY.back() < MainCanvas::h;
    return menuY < buttonY.back();
}

bool CommandMenu::moveSelection() {
    const bool previous = Main::isPC ? anyPressed({21, 23}) : anyPressed({2, 4});
    const bool next = Main::isPC ? anyPressed({22, 24}) : anyPressed({8, 6});
    if (!previous && !next) return false;
    const int32_t n = commands.size();
    // Next wins if both are pressed, and the ends wrap; from -1, next gives the first entry and
    // previous the last.
    selected += next ? 1 : -1;
    if (selected >= n) selected = 0;
    if (selected < 0) selected = n - 1;
    scrollTarget = std::clamp((selected + 1) * BUTTON - MainCanvas::w / 2, 0, maxScroll);
    // At either end the row jumps instead of easing, so a wrap does not sweep across the whole
    // row.
    if (selected == 0 || selected == n - 1) scrollX = scrollTarget;
    return true;
}

bool CommandMenu::takeSoftKeys() {
    if (moveSelection()) return true;
    if (MainCanvas::isKeyPressed.at(Main::isPC ? 25 : 5)) {
        runCountdown = 2;
        return true;
    }
    // The lock stops only the soft keys; moving and choosing above still work.
    if (isInputLocked) return false;
    if (MainCanvas::isKeyPressed.at(12)) {
        runCountdown = 2;
        playMenuSound();
        return true;
    }
    if (!isFromServer && (MainCanvas::isKeyPressed.at(13) || ScreenBase::isSoftKeyTouched(right))) {
        isCancelled = isClosing = true;
        playMenuSound();
        return true;
    }
    return false;
}

bool CommandMenu::dismissOnTapOutside() {
    // A drag that began on the row and ends outside it is not a dismissal.
    if (isFromServer || isInputLocked || isDragging || !MainCanvas::isPointerJustRelease)
        return false;
    if (MainCanvas::isPointerHoldIn(menuX, menuY, width, BUTTON)) return false;
    holdTicks = 0;
    MainCanvas::clearPointerEvents();
    isClosing = isCancelled = true;
    playMenuSound();
    return true;
}

void CommandMenu::release(int32_t px) {
    // A tap must end within 20 pixels of both the press and the last sample. With scrollX 30,
    // menuX 1 and px 100, 129 / 60 picks entry 2. The countdown of 10 leaves the highlight visible
    // before the menu closes.
    if (std::abs(px - pointerHistory[0]) <= 20 && std::abs(px - pressX) <= 20 && !wasFlinging) {
        velocity = 0;
        scrollTarget = scrollX;
        pressX = -1000;
        holdTicks = 0;
        runCountdown = 10;
        selected = (scrollX + px - menuX) / BUTTON;
    } else if (selected == -1 && !wasFlinging) {
        // A row pulled past an end returns to it; otherwise the travel since the oldest sample
        // sets the fling.
        if (scrollX < 0) {
            scrollTarget = 0;
        } else if (scrollX > maxScroll) {
            scrollTarget = maxScroll;
        } else {
            velocity = Scroller::flingVelocity(px - pointerHistory[2]);
        }
    } else if (holdTicks > 5) {
        runCountdown = 1;
    }
    isDragging = false;
    holdTicks = 0;
}

void CommandMenu::handlePointer() {
    const int32_t px = MainCanvas::px;
    if (MainCanvas::isPointerDown) {
        if (!isDragging && MainCanvas::isPointerHoldIn(menuX, menuY, width, BUTTON)) {
            pointerHistory.fill(px);
            pressX = px;
            // A touch that stops a coasting row must not also choose the button under it.
            wasFlinging = velocity != 0;
            velocity = 0;
            isDragging = true;
        }
        if (isDragging) {
            ++holdTicks;
            if (holdTicks > 5 && px == pressX && !wasFlinging) {
                // With pressX out of reach this selection happens once, and release skips its tap
                // branch and runs the held entry through holdTicks.
                pressX = -1000;
                selected = (scrollTarget + px - menuX) / BUTTON;
            }
            if (px != pointerHistory[0]) selected = -1;
            // dx must be taken before the history shifts, since it compares with the newest stored
            // position.
            const int32_t dx = px - pointerHistory[0];
            pointerHistory = {px, pointerHistory[0], pointerHistory[1]};
            Scroller::drag(scrollTarget, scrollX, dx, maxScroll);
        }
    }
    if (MainCanvas::isPointerJustRelease && isDragging) {
        MainCanvas::isPointerJustRelease = false;
        release(px);
    }
}

void CommandMenu::updateKeys() {
    if (!isShown || isAnimating() || isFlashing()) return;
    takeSoftKeys();
    const bool isPanelBubbleTouched = takePanelBubbleTouch && takePanelBubbleTouch();
    if (!isPanelBubbleTouched && dismissOnTapOutside()) return;
    handlePointer();
    MainCanvas::clearKeyPressed();
    MainCanvas::clearKeyHold();
}

void CommandMenu::dropPanelBubbles() {
    closePanelBubble(MainCanvas::panel);
    closePanelBubble(MainCanvas::panel2);
}

void CommandMenu::close() {
    isClosing = false;
    // Cleared before the command runs, because that command may open another menu and open refuses
    // while isShown is set.
    isShown = false;
    WaitInfo::hide();
    if (isCancelled) {
        dropPanelBubbles();
        if (onCancel) onCancel();
    } else if (runAfterClose) {
        dropPanelBubbles();
        if (hasEntry(selected)) {
            playMenuSound();
            // The local copy keeps the command alive if performing it replaces the list.
            if (auto c = commands.at(selected)) c->perform();
        }
    }
}

void CommandMenu::runSelected() {
    WaitInfo::hide();
    if (!hasEntry(selected)) return;
    if (auto c = commands.at(selected)) c->perform();
}

void CommandMenu::paint(DrawContext& g) {
    if (isFlashing()) return;
    MainCanvas::resetTranslate(g);
    g.translate(-scrollX, 0);
    for (int32_t i = 0; i < commands.size() && i < static_cast<int32_t>(buttonY.size()); ++i) {
        const auto c = commands.at(i);
        const int32_t bx = menuX + BUTTON * i;
        const int32_t by = buttonY[static_cast<size_t>(i)];
        const auto& image = i == selected ? buttonImageSelected : buttonImage;
        if (image) g.drawImage(image, bx + 1, by, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
        // A null entry keeps its slot and button picture but has no text.
        if (!c) continue;
        const auto& font = i == selected ? BitmapFont::tahoma_7b_green2 : BitmapFont::tahoma_7b_brown;
        if (!font) continue;
        const std::vector<std::string> lines =
            c->captionLines.empty() ? std::vector<std::string>{c->caption} : c->captionLines;
        // Centres the 14-pixel lines in the button: two lines give (60 - 28) / 2 + 1, so text
        // starts at by + 17 and by + 31.
        const int32_t top = by + (BUTTON - static_cast<int32_t>(lines.size()) * 14) / 2 + 1;
        for (size_t k = 0; k < lines.size(); ++k) {
            font->drawString(g, lines[k], bx + 30, top + static_cast<int32_t>(k) * 14,
                             BitmapFont::ALIGN_CENTER);
        }
    }
    g.translate(-g.getTranslateX(), -g.getTranslateY());
}
