/*
 * Turns key and pointer state into changes of the panel's selection, page, scroll and map offset.
 * Some input is consumed as it is used: the combine and quest buttons clear the pointer event they
 * act on, and takeHeldKeys lets only one caller apply the held keys. Scroll and map offsets are
 * first moved freely and then clamped.
 */
#include <algorithm>

#include "actors/PanelMessage.h"
#include "app/MainCanvas.h"
#include "app/Scroller.h"
#include "foundation/SoundEffects.h"
#include "panel/PanelKeys.h"
#include "panel/TabPanel.h"
#include "world/TileMap.h"

namespace {
bool pressed(int32_t key) { return MainCanvas::isKeyPressed.at(static_cast<size_t>(key)); }
bool held(int32_t key) { return MainCanvas::isKeyHold.at(static_cast<size_t>(key)); }
}  // namespace

void TabPanel::updateBagPageKeys() {
    if (selected < 0) return;
    const PanelKeys keys = PanelKeys::current();
    // Stepping past either end clamps the page and can move the focus to the other panel: with 3
    // pages, right on page 2 makes 3, which falls back to 2 and focuses panel2 if there is one.
    if (pressed(keys.left) && --bagPage < 0) {
        bagPage = 0;
        if (MainCanvas::isPanel2Focused) {
            MainCanvas::isPanel2Focused = false;
            if (MainCanvas::panel) MainCanvas::panel->selected = 0;
        }
    }
    if (pressed(keys.right) && ++bagPage >= bagPageCount) {
        bagPage = std::max(bagPageCount - 1, 0);
        if (const auto second = MainCanvas::panel2) {
            MainCanvas::isPanel2Focused = true;
            second->selected = 0;
        }
    }
}

void TabPanel::updateCombineKeys() {
    updateListKeys();
    if (currentTab != 0) return;
    combineButtonState = -1;
    // The row after the last item is the button, so with 5 items it is row 5. Clearing the click
    // keeps later code from taking it again.
    if (selected == combineItems.size() && MainCanvas::isPointerClick) {
        MainCanvas::isPointerClick = false;
        combineButtonState = 1;
    }
}

void TabPanel::updateTradeKeys() {
    updateListKeys();
    if (currentTab == 0 && isMainPanel()) updateBagPageKeys();
}

int32_t TabPanel::clanRowButtonCount(int32_t row) const {
    // The header's own buttons: rowButtons may still hold the last message row's.
    if (row == 0) return static_cast<int32_t>(clanButtons.size());
    // The count comes from selectedMessage, not from row, so the caller must first set it for that
    // row, as updateClanRowKeys does.
    if (row < 2 || !selectedMessage) return 0;
    return static_cast<int32_t>(selectedMessage->actions.size());
}

void TabPanel::updateClanRowKeys() {
    if (rowButtons.empty()) return;
    const PanelKeys keys = PanelKeys::current();
    const bool left = pressed(keys.left), right = pressed(keys.right);
    if (!left && !right) return;
    selectedMessage = selected >= 2 ? PanelMessage::messages.at(selected - 2) : nullptr;
    const bool wraps = selected == 0 || (selected >= 2 && isClanMessageView);
    const int32_t buttons = clanRowButtonCount(selected);
    selectedColumn += left ? -1 : 1;
    if (!wraps || buttons <= 0) return;
    // With 3 buttons, right from column 2 gives 3 and wraps to 0, and left from 0 wraps to 2.
    if (selectedColumn < 0) selectedColumn = buttons - 1;
    if (selectedColumn >= buttons) selectedColumn = 0;
}

void TabPanel::pickClanColumn() {
    if (!hasClanTab() || currentTab != 3 || selected == -1) return;
    int32_t start = 0;
    if (selected == 0) {
        // The header buttons are centred: with listX 0, listW 180, tabWidth 40 and 3 buttons they
        // start at 30, so px 115 gives column 85 / 40 = 2.
        start = listX + listW / 2 - tabWidth * clanRowButtonCount(0) / 2;
        if (tabWidth > 0) selectedColumn = (MainCanvas::px - start) / tabWidth;
    } else {
        selectedMessage = selected >= 2 ? PanelMessage::messages.at(selected - 2) : nullptr;
        const int32_t buttons = selectedMessage ? static_cast<int32_t>(selectedMessage->actions.size()) : 0;
        if (buttons > 0) {
            start = listX + listW - 40 * buttons - 2;
            selectedColumn = (MainCanvas::px - start) / 40;
        }
    }
    // Integer division rounds toward zero, so a tap just left of the first button would count as
    // column 0 without this check.
    if (MainCanvas::px < start) selectedColumn = -1;
}

void TabPanel::updateQuestKeys() {
    const PanelKeys keys = PanelKeys::current();
    if (takeHeldKeys()) {
        if (held(keys.up)) questScroll -= 5;
        if (held(keys.down)) questScroll += 5;
    }
    // At 12 per line, 30 lines in a list 200 high scroll to 360 - 200 + 60 = 220 at most; the
    // inner max holds short texts at 0.
    questScroll = std::clamp(questScroll, 0, std::max(questLineCount * 12 - listH + 60, 0));
    if (scroller) {
        if (!MainCanvas::isTouch) scroller->scrollY = questScroll;
        scroller->getSelection();
    }
    questButtonHover = -1;
    const int32_t map = TileMap::mapId;
    if (!isMapAllowed || (map >= 53 && map <= 62) || (scroller && scroller->isDragging)) return;
    const int32_t cx = listX + listW / 2;
    const int32_t cy = listY + listH - (MainCanvas::h <= 300 ? 15 : 20);
    if (!MainCanvas::isPointerHoldInRect(cx - 35, cy - 15, 70, 30)) return;
    questButtonHover = 1;
    if (!MainCanvas::isPointerJustRelease) return;
    SoundEffects::getInstance().playClickSound();
    tapDelay = 2;
    MainCanvas::clearPointerEvents();
}

bool TabPanel::takeHeldKeys() {
    // True only for the first call until the flag is lowered again, so held keys are not applied
    // twice.
    const bool first = !areHeldKeysTaken;
    areHeldKeysTaken = true;
    return first;
}

// The cursor's 5-px steps by the held keys.
void TabPanel::moveMapCursor() {
    const PanelKeys keys = PanelKeys::current();
    if (held(keys.up)) {
        mapCursorY -= 5;
        // The offset is taken from the cursor before the cursor is limited; updateMapKeys limits
        // the offset afterwards.
        mapOffsetY = mapCursorY - listY - listH / 2;
        mapCursorY = std::max(mapCursorY, listY);
    }
    if (held(keys.down)) {
        mapCursorY += 5;
        mapOffsetY = mapCursorY - listY - listH / 2;
        mapCursorY = std::min(mapCursorY, listY + 200);
    }
    if (held(keys.left)) {
        mapCursorX -= 5;
        mapOffsetX = mapCursorX - listW / 2;
        if (mapCursorX <= 15) mapCursorX = 16;
    }
    if (held(keys.right)) {
        mapCursorX += 5;
        mapOffsetX = mapCursorX - listW / 2;
        mapCursorX = std::min(mapCursorX, 250);
    }
}

void TabPanel::updateMapKeys() {
    if (takeHeldKeys()) moveMapCursor();
    if (MainCanvas::isPointerDown) {
        isDragging = true;
        if (!isMapDragging) {
            isMapDragging = true;
            mapDragStartX = mapOffsetX;
            mapDragStartY = mapOffsetY;
        }
        // The map follows the pointer: from a start offset of 100, a press at 60 moved to 40 gives
        // 120. Measuring from the stored start keeps repeated calls from adding up.
        mapOffsetX = mapDragStartX + MainCanvas::pxPress - MainCanvas::px;
        mapOffsetY = mapDragStartY + MainCanvas::pyPress - MainCanvas::py;
    }
    if (MainCanvas::isPointerJustRelease) {
        isMapDragging = false;
        MainCanvas::pxPress = MainCanvas::px;
        MainCanvas::pyPress = MainCanvas::py;
        mapDragOriginX = mapOffsetX + MainCanvas::pxPress;
        mapDragOriginY = mapOffsetY + MainCanvas::pyPress;
    }
    if (MainCanvas::isPointerClick) isDragging = false;
    // Cursor steps and drags can both overshoot. The inner max is needed because std::clamp
    // requires a lower bound not above the upper one.
    mapOffsetX = std::clamp(mapOffsetX, 0, std::max(mapMaxX, 0));
    mapOffsetY = std::clamp(mapOffsetY, 0, std::max(mapMaxY, 0));
}
