/*
 * Turns keys, touches and the mouse wheel into selection, scrolling, tab changes and closing, and
 * advances the panel's motion and timers. updateKey reads the input and hands it on by panel kind,
 * while update does the delayed work. The two meet in shared fields: input sets scrollTargetY,
 * flingSpeed and tapDelay, and update eases scrollY towards the target, runs the fling down and
 * calls fireKind when tapDelay runs out. updateScroll also saves the offset per tab, and the list
 * sizing methods at the end read it back.
 */
#include <algorithm>
#include <cstdlib>

#include "actors/Char.h"
#include "actors/CharClass.h"
#include "actors/ClanIconDialog.h"
#include "actors/PanelMessage.h"
#include "app/ChatInput.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/Scroller.h"
#include "app/WaitInfo.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "foundation/SoundEffects.h"
#include "net/RequestSender.h"
#include "panel/PanelKeys.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

namespace {
bool pressed(int32_t key) { return MainCanvas::isKeyPressed.at(static_cast<size_t>(key)); }
// Clearing the flag keeps later handlers in the same pass from acting on the press again.
void consume(int32_t key) { MainCanvas::isKeyPressed.at(static_cast<size_t>(key)) = false; }
bool isChooserOpen(const std::shared_ptr<ClanIconDialog>& chooser) { return chooser && ClanIconDialog::isShown; }
}  // namespace

// Moves value by 4 / 2^shift of the remaining distance and carries the remainder in fraction. With
// shift 4 and 10 pixels to go, acc is 40, so value gains 2 and 8 is kept. The carry matters for
// short distances: 1 pixel adds 4 a call and completes on the fourth.
void TabPanel::ease(int32_t& value, int32_t target, int32_t& fraction, int32_t shift) {
    const int32_t acc = fraction + 4 * (target - value);
    value += acc >> shift;
    fraction = acc & 15;
}

// The order sets the priority: an open input box, a pending consignment and an open icon chooser
// each end the call early, so scrolling and the tap countdown stand still meanwhile.
void TabPanel::update() {
    areHeldKeysTaken = false;
    isOutsideClose = isInputEnabled;
    if (inputBox && inputBox->isShown) {
        inputBox->update();
        return;
    }
    if (isConsignByGoldPending || isConsignByGemPending) {
        // The price box opens on the tenth call after the request; the nine before it do nothing
        // else.
        if (++consignDelay < 10) return;
        consignDelay = 0;
        // Read before both flags are cleared; gold wins if both were set.
        const bool byGold = isConsignByGoldPending;
        isConsignByGoldPending = isConsignByGemPending = false;
        openConsignPriceBox(byGold);
        return;
    }
    if (scroller) scroller->updateScroll();
    if (isChooserOpen(iconChooser)) {
        iconChooser->update();
        return;
    }
    updateScroll();
    // Fires once per arming: a tap sets 10 and acts on the tenth call, the fire key sets 2 and
    // acts on the second. The row is saved first, because the action may change the tab or the
    // selection.
    if (tapDelay > 0 && --tapDelay == 0) {
        if (currentTab >= 0 && currentTab < static_cast<int32_t>(tabSelected.size()))
            tabSelected[static_cast<size_t>(currentTab)] = selected;
        fireKind();
    }
    for (const auto& message : PanelMessage::messages)
        if (message) message->update();
    updateSpin();
}

bool TabPanel::isPagedShopTab() const {
    if (!isMainPanel() || shopType != 2 || currentTab < 0) return false;
    const auto tab = static_cast<size_t>(currentTab);
    return tab < pageCount.size() && pageCount[tab] > 1;
}

// Asks the paged shop for the previous (step -1) or next (step 1) page of the current tab, wrapping.
void TabPanel::requestShopPage(int32_t step) {
    // Callers check isPagedShopTab first, as a negative tab or a missing page count would make
    // at() throw. With 3 pages, going on from page 2 gives 0 and going back from page 0 gives 2.
    const auto tab = static_cast<size_t>(currentTab);
    const int32_t pages = pageCount.at(tab);
    const int32_t page = tab < currentPage.size() ? currentPage[tab] : 0;
    int32_t next = page + step;
    if (next < 0) next = pages - 1;
    if (next >= pages) next = 0;
    WaitInfo::showWait();
    RequestSender::getInstance().sendConsignment(4, -1, currentTab, next, 0);  // sends the tab, then the page
}

// Carries out what was chosen before the panel slid away, so selected and kind must stay untouched
// during the slide. Each flag is cleared before its action, which keeps the choice from running
// twice.
void TabPanel::endSlideOut() {
    isShow = false;
    infoPopup.reset();
    clearCombineItems();
    if (isZoneChosen) {
        isZoneChosen = false;
        const auto me = Char::getOwnCharacter();
        // With no hit points, or in state 14, the choice is dropped rather than kept for later,
        // since its flag is already cleared.
        if (me && me->hp >= 1 && me->state != 14) {
            WaitInfo::showWait();
            if (kind == PANEL_DESTINATION) {
                AutoTravel::requestMapChange(selected);
            } else if (kind == PANEL_ZONE) {
                RequestSender::getInstance().requestChangeZone(selected, -1);
            }
        }
    }
    if (isPlayerCommandChosen) {
        isPlayerCommandChosen = false;
        if (selected >= 0 && selected < static_cast<int32_t>(playerMenuCommands.size())) {
            if (const auto command = playerMenuCommands[static_cast<size_t>(selected)]) command->perform();
        }
    }
    playerMenuCommands.clear();
    playerMenuTarget.reset();
}

// A speed of 1000 moves the list 10 pixels, then drops by a tenth per call: 1000, 900, 810. At 111
// or less it becomes 0. Past an edge the target alone is clamped, and scrollY is left for
// updateScroll to ease there.
void TabPanel::applyFling() {
    scrollTargetY += flingSpeed / 100;
    if (scrollTargetY < 0) {
        scrollTargetY = 0;
    } else if (scrollTargetY > scrollMaxY) {
        scrollTargetY = scrollMaxY;
    } else {
        scrollY = scrollTargetY;
    }
    flingSpeed = std::abs(9 * flingSpeed) > 999 ? flingSpeed * 9 / 10 : 0;
}

void TabPanel::updateScroll() {
    if (showGuard > 0) --showGuard;
    // Pulling the list more than 50 pixels past an end asks for the neighbouring page: with
    // scrollMaxY 200, a scrollY of 251 asks for the next. releaseDrag arms this and the next press
    // disarms it, so one pull sends one request.
    if (isPageRequestArmed && isPagedShopTab() && (scrollY < -50 || scrollY > scrollMaxY + 50)) {
        isPageRequestArmed = false;
        requestShopPage(scrollY < -50 ? -1 : 1);
    }
    if (slideX != slideTargetX && !isDragging) {
        ease(slideX, slideTargetX, slideFraction, 3);
        // Snaps over the last 9 pixels instead of creeping in.
        if (std::abs(slideTargetX - slideX) <= 9) slideX = slideTargetX;
    }
    // The request to close becomes a slide target here; endSlideOut follows once the slide has
    // covered the width.
    if (isClosing) {
        isClosing = false;
        slideTargetX = listW;
    }
    // A panel never laid out (no list width) has no slide to end.
    if (listW > 0 && slideTargetX >= listW - 10 && slideX >= listW - 10 && side == 0) endSlideOut();
    if (flingSpeed != 0 && !isDragging) applyFling();
    // Inside the list a fling moves both offsets together, so this easing has work after key
    // moves, wheel steps and overshoot.
    if (scrollY != scrollTargetY && !isDragging) ease(scrollY, scrollTargetY, scrollFraction, 4);
    if (currentTab >= 0 && currentTab < static_cast<int32_t>(tabScrollY.size()))
        tabScrollY[static_cast<size_t>(currentTab)] = scrollY;
}

void TabPanel::updateKey() {
    // The main panel's input lock is tested here for whichever panel is running, so it holds back
    // a second panel too.
    const auto& main = MainCanvas::panel;
    if ((inputBox && inputBox->isShown) || (main && !main->isInputEnabled) || WaitInfo::isShown) return;
    if (isChooserOpen(iconChooser)) {
        iconChooser->updateKey();
        return;
    }
    if (isClosing || !isShow) return;
    if (closeButton && closeButton->isPressed()) {
        closeButton->perform();
        return;
    }
    const PanelKeys keys = PanelKeys::current();
    // Back closes the panel or steps back, except on the world map, where it returns to the main
    // list. The slide is zeroed so that the list appears in place, and the method then carries on
    // with it.
    if (pressed(PanelKeys::back)) {
        if (kind != PANEL_WORLD_MAP) {
            closeOrBack();
            return;
        }
        showMain();
        slideX = slideTargetX = 0;
    }
    if (pressed(PanelKeys::leftSoft) || pressed(keys.fire)) tapDelay = 2;
    // A release outside the panel closes it, unless the press began as a drag in the list or a
    // second panel is open.
    if (isMainPanel() && !MainCanvas::panel2 && MainCanvas::isPointerJustRelease && !isDragging &&
        !MainCanvas::isPointerHoldInRect(panelX, panelY, panelW, panelH)) {
        closeOrBack();
        return;
    }
    // While a row of buttons is in use, left and right are kept from changing tabs.
    if (!hasRowButtons) switchTab();
    if (scrollInfoPopup()) {
        MainCanvas::clearKeyHold();
        MainCanvas::clearKeyPressed();
        return;
    }
    switch (kind) {
        case PANEL_MAIN:
            if (currentTab == 0) {
                updateQuestKeys();
                MainCanvas::clearKeyPressed();
                return;
            }
            updateListKeys();
            if (currentTab == 1) updateBagPageKeys();
            if (currentTab == 3 && hasClanTab()) updateClanRowKeys();
            break;
        case PANEL_SHOP:
        case PANEL_CONSIGN:
        case PANEL_INTRINSIC:
            updateListKeys();
            // Bag page keys apply in an ordinary shop on its last tab, and there just when no
            // second panel is shown.
            if (shopType == 0 && (kind == PANEL_CONSIGN || (currentTab == tabCount() - 1 && !MainCanvas::panel2)))
                updateBagPageKeys();
            break;
        case PANEL_CHEST:
        case PANEL_INVENTORY:
            updateListKeys();
            updateBagPageKeys();
            break;
        case PANEL_WORLD_MAP:
            updateMapKeys();
            MainCanvas::clearKeyPressed();
            return;
        // These kinds get no list handling here; their input is simply cleared below.
        case 5:
        case 6:
        case PANEL_AUTO_FUNCTION: break;
        case PANEL_COMBINE: updateCombineKeys(); break;
        case PANEL_TRADE: updateTradeKeys(); break;
        default: updateListKeys(); break;
    }
    // Clears what is left so that the same press is not handled again.
    MainCanvas::clearKeyHold();
    MainCanvas::clearKeyPressed();
}

// Key scrolling happens on the way and does not count: the result is true just for a pointer drag
// that belongs to the popup, and updateKey then skips the list.
bool TabPanel::scrollInfoPopup() {
    if (!infoPopup || !infoPopup->scrollable) return false;
    infoPopup->scrollByKeys(true);
    // A press that moves in the popup's column is the popup's drag; a tap still reaches the row beneath.
    if (!infoPopup->dragScroll() || MainCanvas::isPointerClick) return false;
    // Cancels the list drag the same press may have started, so its release cannot pick a row.
    isDragging = false;
    return true;
}

bool TabPanel::takePopupDrag() {
    return infoPopup && infoPopup->scrollable && infoPopup->dragScroll();
}

// With rows of 24, an offset of 48 and a pointer 30 below listY, 78 / 24 gives row 3. Below the
// last row the result is -1, no selection.
int32_t TabPanel::rowAt(int32_t offset, int32_t pointerY) const {
    if (rowHeight <= 0) return -1;
    const int32_t row = (offset + pointerY - listY) / rowHeight;
    return row < rowCount ? row : -1;
}

void TabPanel::selectByKey(int32_t step) {
    selected += step;
    if (kind == PANEL_NOTIFICATION_TEXT) {
        // The step is already added, so a press moves three rows in all: 4 becomes 7. The ends
        // stop the move instead of wrapping.
        selected = step < 0 ? std::max(selected - 2, 0) : std::min(selected + 2, rowCount - 1);
    } else if (selected < 0 || selected >= rowCount) {
        // Leaving a paged list asks for the next page instead of wrapping. The early return keeps
        // the out-of-range row out of tabSelected.
        if (isPagedShopTab() && currentTab <= 3) {
            requestShopPage(step);
            return;
        }
        if (step > 0) {
            selected = 0;
        } else {
            // Going up from row 0 reaches -1 when buttons or bag pages are present; otherwise it
            // wraps to the last row.
            selected = hasRowButtons || bagPageCount > 0 ? -1 : rowCount - 1;
        }
    }
    if (currentTab >= 0 && currentTab < static_cast<int32_t>(tabSelected.size()))
        tabSelected[static_cast<size_t>(currentTab)] = selected;
    selectedColumn = 0;
    if (hasClanTab() && currentTab == 3) checkClanRowButtons();
    // Brings the row to mid-list: row 20 at height 24 in a list 200 high gives 480 - 100 = 380,
    // before clamping.
    scrollTargetY = std::clamp(selected * rowHeight - listH / 2, 0, std::max(scrollMaxY, 0));
    if (selected == 0) scrollY = scrollTargetY;
}

void TabPanel::dragStep() {
    const int32_t y = MainCanvas::py;
    holdFrames += 1;
    // Six calls without movement count as a hold and highlight the row. Setting pressY to -1000
    // stops this from repeating and keeps releaseDrag from taking the hold for a tap.
    if (holdFrames >= 6 && y == pressY && !wasFlinging) {
        pressY = -1000;
        selected = rowAt(scrollTargetY, y);
        pickClanColumn();
    } else {
        wheelRow = -1;
    }
    // Movement drops the highlight, which turns the press into a scroll.
    if (y != lastPointerY[0] && selected != -1) selected = selectedColumn = -1;
    const int32_t previous = lastPointerY[0];
    lastPointerY = {y, lastPointerY[0], lastPointerY[1]};
    const int32_t dy = y - previous;
    scrollTargetY = std::clamp(scrollTargetY - dy, 0, std::max(scrollMaxY, 0));
    // Past an end the list follows at half speed, so 10 pixels of pointer move it 5. The target
    // stays clamped, and releasing lets the list ease back.
    scrollY -= scrollY < 0 || scrollY > scrollMaxY ? dy / 2 : dy;
}

void TabPanel::releaseDrag() {
    const int32_t y = MainCanvas::py;
    isPageRequestArmed = true;
    MainCanvas::isPointerJustRelease = false;
    // A tap has moved less than 20 pixels and did not land on a running fling; a touch that stops
    // a fling therefore selects nothing.
    if (std::abs(y - lastPointerY[0]) < 20 && std::abs(y - pressY) < 20 && !wasFlinging) {
        flingSpeed = 0;
        pressY = -1000;
        scrollTargetY = scrollY;
        selected = rowAt(scrollY, y);
        pickClanColumn();
        holdFrames = 0;
        tapDelay = 10;
        SoundEffects::getInstance().playTabSound();
    } else if (selected == -1 && !wasFlinging) {
        if (scrollY < 0) {
            scrollTargetY = 0;
        } else if (scrollY > scrollMaxY) {
            scrollTargetY = scrollMaxY;
        } else {
            // Compares with the third-last recorded position. Moving down by more than 10 gives
            // -1000, which runs the list towards its top; slower releases just stop.
            const int32_t v = y - lastPointerY[2];
            flingSpeed = v > 10 ? -1000 : v < -10 ? 1000 : 0;
        }
    } else if (holdFrames > 5) {
        // A row chosen by holding fires on the next update, without the longer wait of a tap.
        holdFrames = 0;
        tapDelay = 1;
    }
    isDragging = false;
    holdFrames = 0;
}

void TabPanel::updateListKeys() {
    if (rowCount <= 0) return;
    // The strip 35 pixels wide starts automatic entry into the touched zone, or stops it if it is
    // already running.
    if (kind == PANEL_ZONE && MainCanvas::isPointerHoldInRect(listW - 35, listY, 35, listH)) {
        const int32_t row = rowHeight > 0 ? (scrollTargetY + MainCanvas::py - listY) / rowHeight : -1;
        MainCanvas::clearPointerEvents();
        if (!AutoAssistant::isEnteringZone) {
            AssistantTasks::start(AssistantTasks::Kind::EnterZone, [row] { return AutoAssistant::enterZoneThread(row); });
            return;
        }
        AutoAssistant::isEnteringZone = false;
        if (GameScreen::infoBar) GameScreen::infoBar->addInfo("Đã dừng auto vào khu", 0);
    }
    const PanelKeys keys = PanelKeys::current();
    if (pressed(keys.up)) {
        selectByKey(-1);
    } else if (pressed(keys.down)) {
        selectByKey(1);
    }
    if (MainCanvas::isPointerDown) {
        isPageRequestArmed = false;
        // The first call of a press just records where it began. wasFlinging must be read before
        // flingSpeed is zeroed.
        if (!isDragging && MainCanvas::isPointerHoldInRect(listX, listY, listW, listH)) {
            lastPointerY.fill(MainCanvas::py);
            isDragging = true;
            wasFlinging = flingSpeed != 0;
            pressY = MainCanvas::py;
            flingSpeed = 0;
            return;
        }
        if (isDragging) dragStep();
    }
    if (MainCanvas::isPointerJustRelease && isDragging) releaseDrag();
}

// Tells whether left and right belong to the bag pages, in which case switchTab leaves them alone.
// With a single tab that holds for a selected row, otherwise for row 0.
bool TabPanel::isBagPageRow() const {
    if (bagPageCount <= 0) return false;
    return tabCount() == 1 ? selected >= 0 : selected == 0;
}

// The tab buttons under the pointer; whether a release there chose a tab.
bool TabPanel::tapOnTabs() {
    hoverTab = -1;
    for (int32_t i = 0; i < tabCount(); ++i) {
        if (!MainCanvas::isPointerHoldInRect(tabStartX + i * tabWidth, 52, tabWidth - 1, 25)) continue;
        hoverTab = i;
        if (!MainCanvas::isPointerJustRelease) continue;
        const bool wasCurrent = i == currentTab;
        currentTab = i;
        rememberedTab.at(static_cast<size_t>(kind)) = i;
        MainCanvas::isPointerJustRelease = false;
        selected = tabSelected.at(static_cast<size_t>(i));
        // Tapping the tab already open sends its list back to the top, unless it is still
        // flinging.
        if (wasCurrent && flingSpeed == 0) {
            scrollTargetY = 0;
            selected = MainCanvas::isTouch ? -1 : 0;
        }
        return true;
    }
    return false;
}

void TabPanel::switchTab() {
    if ((scroller && scroller->isDragging) || isDragging || tabCount() == 0) return;
    const int32_t before = currentTab;
    const PanelKeys keys = PanelKeys::current();
    if (!isBagPageRow() && (pressed(keys.right) || pressed(keys.left))) {
        if (pressed(keys.right)) {
            // Right from the last tab wraps to the first, or with a second panel stays put and
            // passes the focus to it.
            if (++currentTab >= tabCount()) {
                currentTab = MainCanvas::panel2 ? tabCount() - 1 : 0;
                if (MainCanvas::panel2) MainCanvas::isPanel2Focused = true;
            }
            consume(keys.right);
        } else {
            if (--currentTab < 0) currentTab = tabCount() - 1;
            MainCanvas::isPanel2Focused = false;
            consume(keys.left);
        }
        selected = tabSelected.at(static_cast<size_t>(currentTab));
        rememberedTab.at(static_cast<size_t>(kind)) = currentTab;
    }
    tapOnTabs();
    if (currentTab == before) return;
    // The popup described the list that is gone.
    infoPopup.reset();
    bagPageCount = 0;
    SoundEffects::getInstance().playTabSound();
    sizeTab();
    // Repeated because sizing a list may reset the selection to -1 or 0.
    selected = tabSelected.at(static_cast<size_t>(currentTab));
}

void TabPanel::scrollBy(int32_t notches) {
    if (MainCanvas::pxMouse > listW) return;
    // -1 marks no wheel position yet, so the wheel starts from the selected row. Dragging resets
    // it to -1.
    if (wheelRow == -1) wheelRow = selected;
    const int32_t row = wheelRow - notches;
    if (notches != 0 || row < 0) wheelRow = std::max(row, 0);
    // A notch is worth 12 pixels whatever the row height: from position 5, one notch of -1 gives 6
    // and a target of 72.
    if (notches != 0) scrollTargetY = std::clamp(wheelRow * 12, 0, std::max(scrollMaxY, 0));
}

namespace {
// The offsets restored from the tab's memory; beyond the end by the sizing's own rule.
int32_t restoredScroll(const std::vector<int32_t>& memory, int32_t tab) {
    if (tab < 0 || tab >= static_cast<int32_t>(memory.size())) return 0;
    // The saved offset may be negative if the tab was left while pulled past its top.
    return std::max(memory[static_cast<size_t>(tab)], 0);
}
}  // namespace

void TabPanel::initBagList(bool resetSelection) {
    const auto me = Char::getOwnCharacter();
    const int32_t n = me ? static_cast<int32_t>(me->bodyItems.size() + me->bagItems.size()) : 0;
    rowCount = pageRowCount(n);
    rowHeight = 24;
    scrollMaxY = std::max(0, rowCount * rowHeight - listH);
    scrollY = scrollTargetY = restoredScroll(tabScrollY, currentTab);
    // An offset past the end, as after the bag shrank, returns to the top; initFunctionList goes
    // to the end instead.
    if (scrollY > scrollMaxY) scrollY = scrollTargetY = 0;
    if (resetSelection) selected = MainCanvas::isTouch ? -1 : 0;
}

void TabPanel::initSkillList() {
    const auto me = Char::getOwnCharacter();
    rowHeight = 30;
    // Six rows come on top of the skill templates, so a character without a class still gets those
    // six.
    rowCount = (me && me->charClass ? static_cast<int32_t>(me->charClass->skillTemplates.size()) : 0) + 6;
    scrollMaxY = std::max(0, rowCount * rowHeight - listH);
    scrollY = scrollTargetY = restoredScroll(tabScrollY, currentTab);
    if (scrollY > scrollMaxY) scrollY = scrollMaxY;
    selected = MainCanvas::isTouch ? -1 : 0;
}

void TabPanel::initFunctionList() {
    SoundEffects::buildMenuOptionTexts();
    rowCount = static_cast<int32_t>(functionTexts.size());
    rowHeight = 24;
    scrollMaxY = std::max(0, rowCount * rowHeight - listH);
    scrollY = scrollTargetY = restoredScroll(tabScrollY, currentTab);
    if (scrollY > scrollMaxY) scrollY = scrollTargetY = scrollMaxY;
    selected = MainCanvas::isTouch ? -1 : 0;
}

// currentTab must be set beforehand, since it picks both the rows and the saved offset. With 20
// rows in a list 200 high, scrollMaxY is 280 and a saved 300 becomes 280.
void TabPanel::initIntrinsicList() {
    rowHeight = 24;
    rowCount = intrinsicRowCount();
    scrollMaxY = std::max(0, rowCount * rowHeight - listH);
    scrollY = scrollTargetY = std::min(restoredScroll(tabScrollY, currentTab), scrollMaxY);
    selected = MainCanvas::isTouch ? -1 : 0;
}
