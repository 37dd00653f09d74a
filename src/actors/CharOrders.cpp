/*
 * Carries out walking orders along two paths that share moveStep. updateMyOrders keeps the
 * character inside the map, asks for a map exit, reports its position and steers toward moveStep
 * through followWalkTarget by setting speeds. updateQueuedSteps instead plays the steps queued by
 * moveTo: takeNextStep turns one into a state and speed, then easeTowardStep closes the gap until
 * the step is near enough to snap to.
 */
#include <algorithm>
#include <cstdlib>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

bool Char::updateMyOrders() {
    if (charFocus && !GameScreen::chars.contains(charFocus)) charFocus.reset();
    const int32_t right = TileMap::pixelWidth() - 10;
    if (cx <= 10 || cx >= right) {
        cx = std::max(10, std::min(cx, right));
        vx = 0;
    }
    if (tryMapExit()) return false;
    // Reports once the distance, across plus up, exceeds 69: 40 across and 30 up is 70 and is
    // sent. A position lower than the last one sent is not reported here.
    if (state != 4 && std::abs(cx - lastSentX) + std::abs(cy - lastSentY) > 69 && cy - lastSentY < 1) send();
    if (isMoveLocked)
        moveStep.reset();
    else if (moveStep)
        followWalkTarget();
    autoFocus();
    return true;
}

bool Char::tryMapExit() {
    if (exitRequested || !isAtMapExit() || AutoAssistant::isLockMap) return false;
    auto& sender = RequestSender::getInstance();
    // The position goes out before the exit request, so the server receives them in that order.
    // exitRequested then keeps later calls from asking again.
    sender.sendCharMove();
    if (TileMap::isMap39To41())
        sender.requestMapExitAlt();
    else
        sender.requestMapExit();
    movementLocked = true;
    exitRequested = true;
    MainCanvas::clearKeyHold();
    MainCanvas::clearKeyPressed();
    WaitInfo::showWait();
    return true;
}

void Char::followWalkTarget() {
    const int32_t px = moveStep->xEnd, py = moveStep->yEnd;
    const int32_t dx = std::abs(cx - px), dy = std::abs(cy - py);
    if (dx <= 16 && dy <= 16) {
        cx = (cx + px) / 2;
        cy = py;
        moveStep.reset();
        GameScreen::removeTargetMarker();
        vx = vy = 0;
        if (onGround())
            state = 1;
        else
            startHover();
        send();
        runPendingCommand();
        return;
    }
    dir = cx < px ? 1 : -1;
    if (onGround()) {
        state = 2;
        vx = speed * dir;
        vy = 0;
        // Within 10 across but more than 16 apart in height, a target below counts as reached,
        // while one above starts a straight rise.
        if (dx <= 10 && py > cy) {
            reachWalkTarget();
        } else if (dx <= 10 && py < cy) {
            SoundEffects::getInstance().playArriveStepSound();
            state = 10;
            cx = px;
            vx = 0;
            vy = -5;
        }
        // moveStep is tested again because reachWalkTarget may just have cleared it.
        if (moveStep && wallAhead(cy - halfHeight)) {
            state = 10;
            vx = speed * dir;
            vy = -5;
        }
    } else if (py < cy + 10) {
        state = 10;
        vy = -5;
        if (std::abs(py - cy) < 11) {
            vy = 0;
            cy = py;
        }
        vx = dx <= 10 ? 0 : speed * dir;
    } else {
        // Speed is zeroed when a walk or flight turns into a fall, but a fall already under way
        // keeps its speed.
        if (state == 2 || state == 10) vy = 0;
        state = 4;
    }
    // A wall on the way down ends the walk.
    if (moveStep && py > cy && wallAhead(cy - halfHeight)) {
        vx = vy = 0;
        state = 4;
        moveStep.reset();
        GameScreen::removeTargetMarker();
    }
}

void Char::reachWalkTarget() {
    moveStep.reset();
    GameScreen::removeTargetMarker();
    state = 1;
    vx = vy = 0;
    runPendingCommand();
}

void Char::runPendingCommand() {
    // Taken out before it runs, so a new pending command set by perform is not wiped afterwards.
    const auto command = std::move(pendingCommand);
    pendingCommand.reset();
    if (command) command->perform();
}

void Char::updateQueuedSteps() {
    if (MainCanvas::gameTick % 20 == 0) updateNameOverlap();
    if ((state == 6 || state == 1) && moveStep) {
        const MoveStep step = *moveStep;
        if (std::abs(cx - step.xEnd) <= 16 && std::abs(cy - step.yEnd) <= 24) {
            cx = step.xEnd;
            cy = step.yEnd;
            moveStep.reset();
            if (onGround()) {
                targetY = 0;
                state = 1;
                dustBothSides();
            } else {
                state = 4;
                vy = stateTimer = 0;
            }
        } else if ((stateBeforeMove != 10 && frame != 8) || moveSteps.size() == 0) {
            easeTowardStep(step);
        }
        return;
    }
    if (moveSteps.size() > 0) takeNextStep();
}

// Halves the remaining distance per call: from 100 to 140 it goes 120, 130, and then
// updateQueuedSteps snaps it, as 10 is within 16. Going down, vy grows by one per call, and once
// it reaches 17 the height is halved as well.
void Char::easeTowardStep(const MoveStep& step) {
    if (step.yEnd == cy) {
        if (step.xEnd == cx) return;
        cx = (cx + step.xEnd) / 2;
        frame = MainCanvas::gameTick % 5 + 2;
    } else if (step.yEnd > cy) {
        frame = 12;
        cx = (cx + step.xEnd) / 2;
        vy = std::max(vy, 0);
        cy += vy;
        if (onGround()) dustBothSides();
        if (++vy >= 17) cy = (cy + step.yEnd) / 2;
    } else {
        frame = 7;
        cx = (cx + step.xEnd) / 2;
        cy = (cy + step.yEnd) / 2;
    }
}

void Char::takeNextStep() {
    const auto next = moveSteps.at(0);
    // Removed before the null check, so an empty entry cannot block the queue.
    moveSteps.removeAt(0);
    if (!next) return;
    const MoveStep step = *next;
    moveStep = step;
    const int32_t dx = cx - step.xEnd;
    const auto faceIt = [&] {
        if (dx > 0) dir = -1;
        if (dx < 0) dir = 1;
    };
    switch (step.act) {
        case 4:
            state = 4;
            faceIt();
            // Speed comes from the distance: 90 pixels give 10 per tick, and fewer than 9 give 0.
            vx = dir * (std::abs(dx) / 9);
            vy = 0;
            break;
        case 3:
            // A jump needs ground within reach below; without it the step is flown, as is a walk
            // in the next case.
            if (!TileMap::tileTypeAt(cx, cy + 23, kGround)) return flyToStep(step);
            state = 3;
            dustBothSides();
            faceIt();
            vx = dir * (std::abs(dx) / 10);
            vy = -10;
            break;
        case 2:
            if (!TileMap::tileTypeAt(cx, cy + 12, kGround)) return flyToStep(step);
            state = 2;
            faceIt();
            vx = dir * speed;
            vy = 0;
            break;
        default:
            cx = step.xEnd;
            cy = step.yEnd;
            moveStep.reset();
    }
}

void Char::flyToStep(const MoveStep& step) {
    state = 10;
    stateTimer = targetX = 0;
    vx = (step.xEnd - cx) / 10;
    vy = (step.yEnd - cy) / 10;
    const int32_t dx = cx - step.xEnd;
    if (dx > 0) dir = -1;
    if (dx < 0) dir = 1;
}

void Char::leadCompanion() {
    const auto companion = GameScreen::chars.at(0);
    if (!companion) return;
    if (companion->state != 2) {
        const int32_t x = companion->companionSide != 0 ? cx + 45 : cx - 45;
        companion->moveTo(x, cy, 0);
        companion->lastSyncTime = SysUtil::nowMillis();
        // Sides swap once the companion is within 10 pixels of its spot, so it runs back and forth
        // between 45 left and 45 right. A companion more than 100 away is placed there by moveTo
        // at once and swaps immediately.
        if (std::abs(companion->cx - x) <= 10)
            companion->companionSide = companion->companionSide != 0 ? 0 : 1;
    }
    if (MainCanvas::gameTick % 100 == 0) companion->addChatBubble("Cắc cùm cum");
}
