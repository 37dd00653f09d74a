/*
 * Moves a character one step per call according to its state and reports the own character's
 * position. runStateRoutine picks the routine, which changes position, speed and frame and may set
 * the state for the next call. The own character is driven by its speed and slows down by itself;
 * others are steered toward moveStep and halted by stop. targetX, targetY and stateTimer are
 * shared between states, as goals in the thrown flights and as counters elsewhere, so a change of
 * state usually has to reset them. send filters unchanged positions, and sendOwnMove does the
 * checks and bookkeeping of a move.
 */
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <mutex>

#include "actors/Char.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "foundation/SoundEffects.h"
#include "foundation/Wrapping.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
// The main thread and the assistant's threads both send moves: one at a time reads and updates the
// last sent position, so two calls never send the same move or charge the same flight twice.
std::mutex ownMoveMutex;
}  // namespace

void Char::runStateRoutine() {
    switch (state) {
        case 1:
            return updateStand();
        case 2:
            return updateWalk();
        case 3:
            return updateJump();
        case 4:
            return updateFall();
        case 5:
            return updateDeadFly();
        case 6:
            return updateStill();
        case 9:
            return updateAutoJump();
        case 10:
            return updateFly();
        case 12:
            return updateGlide();
        case 14:
            if (++stateTimer > 30) stateTimer = 0;
            // A cycle of 15 counts: frame 0 for the first five, frame 1 for the other ten.
            frame = stateTimer % 15 >= 5 ? 1 : 0;
            return;
        case 16:
            return updateFlyTo();
        default:
            return;
    }
}

void Char::updateStand() {
    touchHoldAlt = touchHold = flyAfterJump = false;
    if (++stateTimer > 30) stateTimer = 0;
    frame = stateTimer % 15 > 4 ? 1 : 0;
    vx = vy = 0;
    markGroundUnderFeet();
    // While another character stands, targetY counts calls; on the 51st a leftover move step is
    // dropped.
    if (!isMe && ++targetY > 50) {
        targetY = 0;
        moveStep.reset();
    }
    updatePowerAura();
    if (isMe && TileMap::mapId == 50) leadCompanion();
}

void Char::updateWalk() {
    if (cx >= GameScreen::cmx && cx <= GameScreen::cmx + GameScreen::screenWidth) {
        auto& sounds = SoundEffects::getInstance();
        if (transformKind == 1)
            sounds.playTransformedStepSound(stepSoundVolume());
        else
            sounds.playStepSound(stepSoundVolume());
    }
    idleFrames = 0;
    endHoldAndRegen();
    if (++stateTimer > 9) {
        stateTimer = 0;
        runSpeedBonus = 0;
    }
    frame = stateTimer / 2 + 2;
    // The distance before the move is kept so that the test near the end can tell when the step
    // led away from the goal, and stop there.
    const int32_t before = moveStep ? std::abs(moveStep->xEnd - cx) : 0;
    int32_t stepX = (!isMe && transformKind == 1 ? 2 : 1) * vx;
    if (TileMap::tileTypeAt(cx, cy - 1, kWater)) stepX >>= 1;
    cx += stepX;
    // Another character just halts at a wall. The own one is set flush against the wall's edge, so
    // it neither sinks in nor leaves a gap.
    if (wallAhead(cy - halfHeight)) {
        if (!isMe) {
            stop();
        } else {
            cx = dir == 1 ? TileMap::alignX(cx + halfWidth) - halfWidth
                          : TileMap::alignX(cx - halfWidth - 1) + 24 + halfWidth;
            vx = 0;
        }
    }
    if (isMe) {
        slowDownX();
        if (vx == 0) {
            if (cx != lastSentX) send();
            state = 1;
            runSpeedBonus = 0;
        }
    }
    if (!onGround()) {
        // The own character reports the edge it left and starts to fall with a small forward
        // speed. Another one goes to state 6, where updateStill starts its fall if there is no
        // ground.
        if (isMe) {
            send();
            frame = 7;
            hoverFrames = 0;
            state = 4;
            vx = dir * 3;
            targetX = 0;
        } else {
            stop();
        }
    }
    if (!isMe && moveStep && std::abs(moveStep->xEnd - cx) > before) stop();
    if (auto canvas = MainCanvas::instance.lock()) canvas->startDust(dir, cx - 8 * dir, cy);
    markGroundUnderFeet();
    spawnLandingDust(2);
}

void Char::updateJump() {
    checkMountCall();
    idleFrames = 0;
    endHoldAndRegen();
    spawnLandingDust(3);
    cx += vx;
    cy += vy;
    // At the top of the map the speed becomes -1, which the next line raises to 0, so the jump
    // ends in this same call.
    if (cy < 0) {
        cy = 0;
        vy = -1;
    }
    // The climb loses 1 per call and ends at 0: a start of -10 lifts the character 10 + 9 + ... +
    // 1 = 55 pixels.
    vy = std::min(vy + 1, 0);
    if (!isMe) steerToStep();
    wallSnap();
    if (vy == 0) {
        if (isMe || flyAfterJump)
            startHover();
        else
            stop();
    }
    if (isMe && tryMapExit()) return;
    if (state != 16 && (TileMap::tileTypeAt(cx, cy - height + 24, kCeiling) || cy < 0)) {
        targetX = 0;
        state = 4;
        vy = 1;
        stateTimer = 0;
        hoverFrames = 0;
        cy = TileMap::alignY(std::max(cy, 0) + 25);
        MainCanvas::clearKeyHold();
    }
    if (targetY < 0) ++targetY;
    frame = 7;
    if (!isMe && moveStep && cy < moveStep->yEnd) stop();
}

void Char::updateFall() {
    // A character that is binding someone stays in the air; its fall goes on once isBinding is
    // cleared.
    if (isBinding) return;
    idleFrames = 0;
    if (cy + 4 >= TileMap::pixelHeight()) {
        state = 1;
        if (isMe) SoundEffects::getInstance().playSoftStepSound();
        vx = vy = targetY = 0;
        return;
    }
    // An exact landing counts only on a cell boundary; landFall below catches faster falls that
    // would pass it.
    if (cy % TileMap::tileSize == 0 && onGround()) {
        hoverFrames = 0;
        if (isMe) {
            send();
            state = 1;
            targetY = 0;
            return;
        }
        stop();
        frame = 0;
        targetY = 0;
        dustBothSides();
        spawnLandingDust(1);
    }
    if (hoverFrames > 0) {
        // Hovering delays the fall with a small bob: from 10, four calls go down one pixel and six
        // go up.
        const bool down = (hoverFrames - 1) % 10 > 5;
        --hoverFrames;
        cy += down ? 1 : -1;
        return;
    }
    frame = vy < -4 ? 7 : 12;
    cx += vx;
    if (!isMe) steerToStep();
    vy = std::min(vy + 1, 8);
    // A running skill animation holds the character in the air.
    if (!skillPaintData) cy += vy;
    wallSnap();
    if (landFall()) return;
    frame = 12;
    if (!isMe && TileMap::tileTypeAt(cx, cy + 1, kGround)) frame = 0;
    if (!isMe && moveStep && cy > moveStep->yEnd) stop();
}

// Looks 3 pixels below the feet and snaps to the top of that cell, as a fast fall can step over
// the boundary. With cells of 24 and cy at 238, the probe at 241 lands the character at 240.
bool Char::landFall() {
    if (vy < 4 || !TileMap::tileTypeAt(cx, cy + 3, kGround)) return false;
    const int32_t cellTop = TileMap::alignY(cy + 3);
    // While flyStartY is set, a floor higher than it is passed through.
    if (flyStartY != 0 && cellTop < flyStartY) return false;
    vx = vy = stateTimer = targetX = 0;
    cy = cellTop;
    if (isMe) {
        flyStartY = 0;
        state = 1;
        SoundEffects::getInstance().playSoftStepSound();
        targetY = 0;
    } else {
        stop();
        frame = 0;
    }
    dustBothSides();
    spawnLandingDust(1);
    // Sent only after cy was snapped, so the reported position is the landed one.
    if (isMe) send();
    return true;
}

void Char::updateDeadFly() {
    endHoldAndRegen();
    frame = 23;
    if (!stepThrown()) return;
    state = 14;
    if (!isMe) return;
    GameScreen::getInstance()->resetScreenState();
    send();
}

// Moves toward targetX and targetY and returns true on arrival. With stateTimer starting at 0, the
// first seven calls rise by 9, 8, 7 down to 3 pixels, 42 in all; after that y closes a quarter of
// its gap per call like x.
bool Char::stepThrown() {
    ++stateTimer;
    cx += (targetX - cx) / 4;
    cy += stateTimer < 8 ? stateTimer - 10 : (targetY - cy) / 4;
    // The tolerance is needed: a quarter of a gap of 3 is 0, so x could never reach the goal by
    // itself. The last pixels are set directly.
    if (std::abs(cx - targetX) > 3 || std::abs(cy - targetY) > 9) return false;
    cx = targetX;
    cy = targetY;
    return true;
}

void Char::updateStill() {
    if (hurtFrames <= 0) {
        frame = 0;
    } else if (stateBeforeMove == 10) {
        cx += vx;
    } else if (frame == 0 || frame == 1) {
        ++stateTimer;
        frame = stateTimer <= 6 ? 1 : 0;
        if (stateTimer > 10) stateTimer = 0;
    }
    // Frames 7 and 12 may hang in the air here; with other frames a missing floor starts the fall.
    if (frame != 7 && frame != 12 && !TileMap::tileTypeAt(cx, cy + 1, kGround)) {
        vx = vy = 0;
        state = 4;
        frame = 7;
    }
    if (isMe) return;
    // targetY counts calls again: from the 11th, another character without ground sinks 5 pixels
    // per call, and after 50 its move step is dropped.
    if (++targetY >= 11) {
        if (TileMap::tileTypeAt(cx, cy + 1, kGround))
            frame = 0;
        else
            cy += 5;
    }
    if (targetY > 50) {
        targetY = 0;
        moveStep.reset();
    }
}

void Char::updateAutoJump() {
    endHoldAndRegen();
    cx += vx * dir;
    const int32_t before = hopSpeed;
    cy += hopSpeed;
    ++hopSpeed;
    frame = stateTimer != 0 ? 23 : 7;
    // Speeds -4, -3 and -2 show frames 8, 9 and 10. The hop ends at -1, still on its way up, and
    // state 6 takes over.
    if (before >= -4 && before <= -2) frame = 8 + (before + 4);
    if (before != -1) return;
    frame = 11;
    targetY = 0;
    state = 6;
    if (const auto first = moveSteps.at(0)) first->act = 4;
    hopDone = true;
    vy = 1;
    stateTimer = 0;
}

void Char::updateFly() {
    checkMountCall();
    if (state != 16 && (TileMap::tileTypeAt(cx, cy - height + 24, kCeiling) || cy < 0)) {
        cy = std::max(cy, height);
        vx = targetX = 0;
        frame = 7;
        state = 4;
        moveStep.reset();
        return;
    }
    if (++stateTimer > 8) {
        stateTimer = 0;
        runSpeedBonus = 0;
        // Another character's speed lasts at most nine counts, then it drifts at the slow pace set
        // below.
        if (!isMe) vx = vy = 0;
    }
    frame = 8;
    const int32_t mult = !isMe && transformKind == 1 ? 2 : 1;
    if (std::abs(vx) <= 4) {
        if (isMe && moveStep) {
            const int32_t dx = std::abs(moveStep->xEnd - cx), dy = std::abs(moveStep->yEnd - cy);
            // Frame 8 is for mostly level flight: dx 100 with dy 40 gives 8, dx 40 with dy 20
            // gives 7.
            frame = dy * 10 < dx || (dy < dx && dx > 48 && dy > 32) ? 8 : 7;
        } else if (isMe) {
            frame = 7;
            vy = std::max(0, std::min(vy, 16));
        } else {
            if (std::abs(vx) <= 1) vx = 2 * mult * dir;
            if (vy != 0) frame = 7;
            // In this state targetX counts slow calls of another character; the 33rd ends the
            // flight and lets it fall.
            if (std::abs(vx) <= 2 && ++targetX > 32) {
                state = 4;
                vx = vy = 0;
            }
        }
    }
    // The wall test must come before the move: it sets vx to 0, so the step below does not push
    // into the wall.
    updateFlyWall();
    cx += mult * vx;
    cy += mult * vy;
    updateFlyLevel();
}

void Char::updateFlyWall() {
    if (dir == 1 && TileMap::tileTypeAt(cx + halfWidth, cy - 1, kWallRight)) {
        cx = TileMap::alignX(cx + halfWidth) - halfWidth;
    } else if (dir == -1 && TileMap::tileTypeAt(cx - halfWidth - 1, cy - 1, kWallLeft)) {
        cx = TileMap::alignX(cx - halfWidth - 1) + 24 + halfWidth;
    } else {
        return;
    }
    vx = 0;
    // A step that still climbs or sinks is kept, so the character can go on along the wall.
    if (vy == 0) moveStep.reset();
}

void Char::updateFlyLevel() {
    if (vy == 0 && !mountArriving) {
        ++idleFrames;
        flightSwing();
        // After 20 level calls the trail appears and the own character loses speed until it drops
        // out of flight. The hoverFrames set here make it bob before it falls.
        if (idleFrames > 20) {
            hoverFrames = 10;
            if (MainCanvas::gameTick % 3 == 0) {
                const int32_t x = dir == 1 ? cx - 17 : cx + 27;
                auto trail = std::make_shared<Effect>(111, x, cy + bobOffset + 13, 3, 1, 1);
                // Mirrored when flying left.
                if (dir != 1) trail->transform = 1;
                EffectManager::addEffect(trail);
            }
            if (isMe) {
                slowDownX();
                if (vx == 0 && vy == 0) {
                    state = 4;
                    checkHoverBelow();
                    send();
                }
            }
        }
    }
    if (!isMe) return;
    // Ground close below ends the own flight. flyStartY is cleared so that landFall accepts any
    // floor.
    if (TileMap::tileTypeAt(cx, cy + 20, kGround) || TileMap::tileTypeAt(cx, cy + 40, kGround)) {
        if (vy == 0) hoverFrames = 0;
        flyStartY = 0;
        vx = vy = stateTimer = targetX = 0;
        state = 4;
        spawnLandingDust(3);
    }
    // In flight, moves are reported only after more than 96 pixels sideways or at least 25 up or
    // down, which limits the number of requests.
    if (std::abs(cx - lastSentX) > 96 || std::abs(cy - lastSentY) >= 25) send();
}

void Char::updateGlide() {
    idleFrames = 0;
    ++stateTimer;
    if ((dir == 1 && TileMap::tileTypeAt(cx + halfWidth, cy - halfHeight, kWallRight)) ||
        (dir == -1 && TileMap::tileTypeAt(cx - halfWidth, cy - halfHeight, kWallLeft)))
        vx = 0;
    if (cy > height && TileMap::tileTypeAt(cx, cy - height + 24, kCeiling)) {
        if (onGround()) {
            cy = TileMap::alignY(cy);
        } else {
            state = 4;
            vy = 1;
            stateTimer = targetX = 0;
        }
    }
    cx += vx;
    cy += vy;
    if (cy < 0) cy = vy = 0;
    if (vy < 0) {
        // The speed goes from -1 straight to 1, skipping 0, because a speed of 0 without ground
        // means falling to the test below.
        vy = vy == -1 ? 1 : vy + 1;
    } else if (vy > 0) {
        if (vy >= 20)
            vy = 3;
        else if (stateTimer % 5 == 0 && vy < 3)
            ++vy;
        const int32_t cellTop = TileMap::alignY(cy + 3);
        if (TileMap::tileTypeAt(cx, cy + 3, kGround) && cellTop >= cy) {
            vx = vy = 0;
            cy = cellTop;
        }
    }
    if (vy == 0 && !onGround()) {
        state = 4;
        vx = dir * (speed / 2);
        stateTimer = targetX = 0;
    }
    slowDownX();
}

void Char::updateFlyTo() {
    WaitInfo::hide();
    MainCanvas::clearKeyHold();
    MainCanvas::clearKeyPressed();
    moveStep.reset();
    if (!stepThrown()) return;
    targetY = 0;
    state = 1;
    // Cleared before the position is sent, since sendOwnMove drops any move while it is set.
    exitRequested = false;
    send();
}

bool Char::onGround() const {
    return TileMap::tileTypeAt(cx, cy, kGround);
}

bool Char::wallAhead(int32_t y) const {
    if (dir == 1) return TileMap::tileTypeAt(cx + halfWidth, y, kWallRight);
    // One pixel further than on the right: cx + halfWidth and cx - halfWidth - 1 are the first
    // pixels outside the body.
    if (dir == -1) return TileMap::tileTypeAt(cx - halfWidth - 1, y, kWallLeft);
    return false;
}

// Halts in state 6 but leaves moveStep alone; updateStill drops it later if nothing else does.
void Char::stop() {
    state = 6;
    vx = vy = stateTimer = targetX = targetY = 0;
}

void Char::send() {
    if (!isMe || (cx == lastSentX && cy == lastSentY)) return;
    RequestSender::getInstance().sendCharMove();
}

void Char::sendOwnMove() {
    std::lock_guard<std::mutex> lock(ownMoveMutex);
    const CharPtr me = getOwnCharacter();
    const int32_t cx = me->cx;
    const int32_t cy = me->cy;
    const int32_t lastY = me->lastSentY;
    if (exitRequested) return;
    // Tested again under the lock, as another thread may have sent this position since the test in
    // send.
    if (cx == me->lastSentX && cy == lastY) return;
    if (GameSession::isQueueOnHold) return;
    if (me->isTeleportHidden) return;
    if (cy < 1) return;
    if (me->noMoveSend) return;
    // Recorded before the tile lookup, so a position off the map also counts as sent and is not
    // tried again until the character moves. lastY keeps the old height for the comparison in the
    // request.
    me->lastSentX = cx;
    me->lastSentY = cy;
    me->lastSentDir = me->dir;
    me->lastSentState = me->state;
    bool onGround = false;
    try {
        onGround = TileMap::tileFlagsAtCell(cx / TileMap::tileSize, cy / TileMap::tileSize) != 0;
    } catch (const std::exception&) {
        return;  // off the map: the move is dropped like any request that fails while it is built
    }
    // Reached only by moves that passed every test above, so standing still or a blocked move
    // costs nothing.
    if (!onGround) me->chargeFlight();
    if (RequestSender::getInstance().sendCharMove(onGround, cx, cy, cy != lastY))
        GameScreen::timingState += 1;
}

void Char::chargeFlight() {
    if (!tutorialDone) return;
    if (!hasMount) {
        const int32_t k = transformKind == 1 ? 2 : 1;
        // Costs one percent of maxMp, doubled for transformKind 1. The division drops the rest:
        // 1250 gives 12, or 24 doubled, and a maximum below 100 costs nothing.
        mp = Wrapping::sub(mp, Wrapping::mul(k, maxMp / 100));
        if (mp < 0) mp = 0;
    }
    GameScreen::mpBarHold = true;
    GameScreen::mpBarHoldTicks = 0;
}

void Char::endHoldAndRegen() {
    isSuspended = false;
    // The moving routines call this again and again; the flag makes sure the server is told only
    // once.
    if (!isRegenerating) return;
    isRegenerating = false;
    RequestSender::getInstance().sendByte45(3);
}

void Char::dustBothSides() const {
    const auto canvas = MainCanvas::instance.lock();
    if (!canvas) return;
    canvas->startDust(-1, cx + 8, cy);
    canvas->startDust(1, cx - 8, cy);
}

void Char::wallSnap() {
    if (dir == 1 && TileMap::tileTypeAt(cx + halfWidth, cy - 1, kWallRight)) {
        const int32_t edge = TileMap::alignX(cx + halfWidth);
        // If the centre is already past the middle of the wall cell, the character is left where
        // it is instead of being pulled back to the edge.
        if (edge + 12 < cx) return;
        cx = edge - halfWidth;
        vx = 0;
    } else if (dir == -1 && TileMap::tileTypeAt(cx - halfWidth, cy - 1, kWallLeft)) {
        if (cx < TileMap::alignX(cx - halfWidth) + 12) return;
        cx = TileMap::alignX(cx - halfWidth + 24) + halfWidth;
        vx = 0;
    }
}

void Char::flightSwing() {
    // Ten calls shift the offset one way and the next ten back, so from 0 it swings between 0 and
    // 10.
    const bool wraps = bobCounter == 9;
    ++bobCounter;
    bobOffset += bobDown ? -1 : 1;
    if (!wraps) return;
    bobCounter = 0;
    bobDown = !bobDown;
}

void Char::steerToStep() {
    if (!moveStep) return;
    const int32_t gap = moveStep->xEnd - cx;
    const bool away = (vx > 0 && gap < 0) || (vx < 0 && gap > 0);
    const bool overshoots = (vx > 0) == (gap > 0) && std::abs(vx) > std::abs(gap);
    // The speed is set to the exact gap when it points away or would overshoot: vx 8 with a gap of
    // 5 becomes 5, and vx 5 with a gap of -3 becomes -3.
    if (gap == 0 || away || overshoots) vx = gap;
}

void Char::slowDownX() {
    if (vx > 0) --vx;
    if (vx < 0) ++vx;
}
