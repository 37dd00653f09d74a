// Taps on the world and the camera drag: a single tap walks my character after 300 ms unless a second
// tap or an object took it; a drag of more than 15 px looks around the map instead.
#include <algorithm>
#include <cstdlib>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/ChatBubble.h"
#include "actors/MoveStep.h"
#include "actors/TouchPad.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "assistant/InfoBar.h"
#include "foundation/SysUtil.h"
#include "play/ConfirmDialog.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
using MC = MainCanvas;
constexpr int64_t kDoubleTapMillis = 300;
constexpr int32_t kDragSlop = 15;
constexpr int32_t kPressTicks = 10;

bool isFar(int32_t x, int32_t y, int32_t fromX, int32_t fromY) {
    return std::abs(x - fromX) > kDragSlop || std::abs(y - fromY) > kDragSlop;
}

// The shown bubble under the world point; on maps 45, 46 and 48 a fighter's search ends at a bubble
// near the top with none.
std::shared_ptr<InfoBubble> findTappedBubble(int32_t x, int32_t y) {
    for (const auto& b : InfoBubble::bubbles) {
        if (!b || !b->isShown || b->isHidden) continue;
        if (x < b->x || x > b->x + b->w || y < b->y || y > b->y + b->h) continue;
        if (b->y <= 24 && TileMap::isMap45Or46Or48() && Char::getOwnCharacter()->typePk != 0) return nullptr;
        return b;
    }
    return nullptr;
}

// The box the chat bar draws around a line another character sent (its shade and the time bar below
// it), in screen coordinates.
bool isChatLineTapped() {
    const auto& bar = GameScreen::chatBar;
    const auto bubble = bar ? bar->bubble : nullptr;
    if (!bubble || !bubble->current || !bubble->current->character) return false;
    const int32_t left = bar->x + bubble->boxX - 23, top = bar->y + bubble->boxY - 5;
    const int32_t right = left + bubble->boxW + 25, bottom = bar->y + bubble->boxY + bubble->boxH + 7;
    return MC::px >= left && MC::px < right && MC::py >= top && MC::py < bottom;
}
}  // namespace

void GameScreen::updateCameraDrag() {
    if (padMode || (touchPad && touchPad->isActive())) return;
    const auto me = Char::getOwnCharacter();
    me->isCameraTarget = true;
    if (MC::isPointerDownEvent) {
        MC::isPointerDownEvent = false;
        dragActive = true;
        dragFrames = 0;
        dragStartX = dragLastX = MC::px;
        dragStartY = dragLastY = MC::py;
    } else if (!dragActive) {
        return;
    }
    if (!dragMoved && isFar(MC::px, MC::py, dragStartX, dragStartY)) dragMoved = true;
    const int32_t dx = MC::px - dragLastX, dy = MC::py - dragLastY;
    dragLastX = MC::px;
    dragLastY = MC::py;
    ++dragFrames;
    if (dragMoved) {
        me->isCameraTarget = false;
        moveCameraByDrag(dx, dy);
    }
    if (!MC::isPointerJustRelease) return;
    dragActive = dragMoved = false;
    // A long drag is no tap.
    if (isFar(MC::px, MC::py, dragStartX, dragStartY)) MC::isPointerJustRelease = false;
}

// Past an edge the camera moves less the further it goes, and never shows beyond the map's ends.
void GameScreen::moveCameraByDrag(int32_t dx, int32_t dy) {
    cmx -= dx;
    cmy -= dy;
    if (cmx <= 21) cmx = cmx + dx - dx / ((24 - cmx) / 3);
    if (cmx <= 23) cmx = 24;
    if (cmx > camMaxX + 2) cmx = cmx + dx - dx / ((cmx - camMaxX) / 3);
    if (cmx > camMaxX) cmx = camMaxX;
    if (cmy < -2) cmy = cmy + dy - dy / (-cmy / 3);
    if (cmy < 0) cmy = 0;
    if (cmy > camMaxY) cmy = camMaxY;
    camTargetX = cmx;
    camTargetY = cmy;
}

void GameScreen::updateTap() {
    if (isBusy()) return;
    if (confirmDialog && confirmDialog->acceptCommand && confirmDialog->acceptCommand->isPressed()) {
        confirmDialog->acceptCommand->perform();
        return;
    }
    if (isLetterRowTouched()) return;
    const int64_t now = SysUtil::nowMillis();
    if (pendingTapMillis != 0 && now - pendingTapMillis > kDoubleTapMillis) {
        pendingTapMillis = 0;
        MC::isPointerDownEvent = false;
        if (!lastTapHitObject) {
            tapWalk();
            MC::isPointerJustRelease = false;
        }
    }
    if (!MC::isPointerJustRelease) return;
    // A tap that only focused an object is no walk either.
    const bool hit = findObjectAt(cmx + MC::px, cmy + MC::py) != nullptr;
    lastTapHitObject = pickObjectAtTap() || hit;
    if (now - pendingTapMillis < kDoubleTapMillis) {
        pendingTapMillis = 0;
        handleDoubleTap();
    } else {
        pendingTapMillis = now;
        tapCameraX = cmx;
        tapCameraY = cmy;
    }
    MC::isPointerJustRelease = false;
}

void GameScreen::tapWalk() {
    const int32_t x = tapCameraX + MC::px, y = tapCameraY + MC::py;
    if (const auto bubble = findTappedBubble(x, y)) {
        bubble->pressTimer = kPressTicks;
        return;
    }
    if (isChatLineTapped()) {
        chatBar->openMessagesCountdown = kPressTicks;
        return;
    }
    walkToPoint(x, y);
}

// The first ground cell from fromY in steps of 24 while fewer than limit pixels were searched.
bool GameScreen::findGround(int32_t fromY, int32_t step, int32_t limit, int32_t& foundY) {
    const int32_t x = walkTargetX, bottom = TileMap::pixelHeight() - 24;
    for (int32_t y = fromY, searched = 0; y < bottom && y >= 0 && searched < limit; y += step, searched += 24) {
        if (!TileMap::tileTypeAt(x, y, TileMap::FLAG_GROUND)) continue;
        foundY = TileMap::alignY(y);
        return true;
    }
    return false;
}

void GameScreen::walkToPoint(int32_t x, int32_t y) {
    if (touchPad && touchPad->isPressed()) return;
    const auto me = Char::getOwnCharacter();
    const int32_t w = TileMap::pixelWidth();
    // Near the map's ends the walk goes to the end itself, at the tapped height.
    if (x > 0 && x < 48) {
        me->moveStep = MoveStep(0, y);
        return;
    }
    if (x > w - 48 && x < w) {
        me->moveStep = MoveStep(w, y);
        return;
    }
    walkTargetX = x;
    walkTargetY = y;
    walkGroundFound = false;
    me->hoverFrames = 0;
    const int32_t depth = me->canFly && me->mp > 0 ? 0 : 1000;
    if (me->cy < y && std::abs(x - me->cx) < 12) return;
    walkGroundFound = findGround(y, 24, depth + 60, walkTargetY);
    walkGroundFound = findGround(walkTargetY, -24, depth + 40, walkTargetY) || walkGroundFound;
    walkMarkerY = walkGroundFound ? std::min(y, walkTargetY) : 30;
    walkMarkerPending = true;
    walkMarkerOnTarget = false;
    if (!walkGroundFound && walkTargetY < me->cy - 50) me->hoverFrames = 20;
    walkMarkerTicks = 30;
    autoFireTicks = 0;
    if (me->isBinding) me->clearBindState();
    me->moveStep = MoveStep(walkTargetX, walkTargetY);
    me->dir = walkTargetX >= me->cx ? 1 : -1;
    me->pendingCommand.reset();
    autoAttackOn = false;
}
