/*
 * Starts and ends movements by setting state, targets and timers that later updates act on. moveTo
 * either jumps or queues steps in moveSteps, which takeNextStep consumes; startFlyTo,
 * stopAndStand, startTeleportOut and revive each prepare their own kind of change. The remaining
 * methods probe the map around cx, cy for waypoints, exits and ground, and startHover reports the
 * position when it has strayed from the last one sent.
 */
#include <cstdlib>

#include "actors/Char.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "actors/Task.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

// A forced or far move jumps at once and drops the queue, so old steps cannot pull the character
// back; a near one is queued. Later tests on act win, so height outranks width: dx = 40, dy = -24
// gives act 3, and act 2 is left for level walks.
void Char::moveTo(int32_t x, int32_t y, int32_t kind) {
    const int32_t dx = x - cx, dy = y - cy;
    if (kind == 1 || std::abs(dx) > 100 || std::abs(dy) > 300) {
        setMoveSnapshot(cx, cy, 10);
        cx = x;
        cy = y;
        moveSteps.clear();
        moveStep.reset();
        frame = 25;
    } else {
        const int32_t sign = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
        int32_t act = 2;
        if (dx == 0 && dy == 0) act = 1;
        if (dy > 0) act = 4;
        if (dy < 0) act = 3;
        moveSteps.add(std::make_shared<MoveStep>(x, y, act, sign));
        // State 6 is skipped so that a second queued step does not overwrite the state from before
        // the first, which updateQueuedSteps reads.
        if (state != 6) stateBeforeMove = state;
    }
    targetY = 0;
    state = 6;
}

void Char::setMoveSnapshot(int32_t x, int32_t y, int32_t ticks) {
    ghostX = x;
    ghostY = y;
    ghostFrames = ticks;
}

void Char::startFlyTo(int32_t x, int32_t y) {
    WaitInfo::hide();
    moveStep.reset();
    // At equal height there is no flight: the character is placed directly and both flags set by
    // tryMapExit are cleared, which allows another exit request.
    if (y == cy) {
        cx = x;
        exitRequested = false;
        movementLocked = false;
        return;
    }
    stateTimer = 0;
    targetX = x;
    targetY = y;
    state = 16;
    if (!isMe) return;
    // The arrival is then not sent again as a move.
    lastSentX = x;
    lastSentY = y;
}

// Ends in state 5 with hp 0; x and y become targets while cx and cy stay as they are. For the
// player's own character deathDelayed stops this early, after transformKind and isMeditating are
// cleared.
void Char::stopAndStand(int16_t x, int16_t y) {
    transformKind = 0;
    isMeditating = false;
    if (isMe) {
        if (deathDelayed) return;
        isMoveLocked = true;
        for (const auto& other : GameScreen::chars) {
            if (other) other->duelPartnerId = -9999;
        }
        for (const auto& panel : {MainCanvas::panel, MainCanvas::panel2}) {
            if (panel) panel->playerMenuTarget.reset();
        }
    }
    targetY = y;
    targetX = x;
    state = 5;
    stateTimer = 0;
    hp = 0;
    fightPartnerId = duelPartnerId = -9999;
    typePk = 0;
    const bool keepsAttack = currentSkill && currentSkill->template_ && currentSkill->template_->id == 14;
    if (isMe && !keepsAttack) stopAttackState();
}

void Char::setPendingMove(int16_t x, int16_t y) {
    pendingMoveX = x;
    pendingMoveY = y;
}

void Char::startTeleportOut(int16_t x, int16_t y, int8_t kind) {
    teleportPending = true;
    teleportX = x;
    teleportY = y;
    teleportKind = kind;
    teleportCounter = 0;
    if (!isMe) return;
    for (const auto& panel : {MainCanvas::panel, MainCanvas::panel2}) {
        if (panel && panel->isShow) panel->closeOrBack();
    }
}

void Char::revive() {
    hp = maxHp;
    mp = maxMp;
    stateTimer = targetX = targetY = 0;
    state = 1;
    AttachedEffect::addToCharacter(109, weak_from_this().lock(), 2);
    // The death menu and the HUD belong to my character alone.
    if (!isMe) return;
    // The centre command is removed just when it is still the revive one, so another command there
    // survives. The comparison has to come before reviveCommand is reset.
    if (const auto& screen = GameScreen::instance; screen && screen->center == GameScreen::reviveCommand)
        screen->center.reset();
    GameScreen::reviveCommand.reset();
    GameScreen::hudMode = 1;
}

void Char::vanishWithEffect() {
    isHidden = true;
    EffectManager::addEffect(std::make_shared<Effect>(107, cx, cy + 25, 3, 15, 1));
}

void Char::appearWithEffect() {
    isHidden = false;
    EffectManager::addEffect(std::make_shared<Effect>(107, cx, cy + 25, 3, 10, 1));
}

bool Char::isWaypointBubbleHidden(size_t index) {
    const auto& bubbles = InfoBubble::bubbles;
    // Bubbles match waypoints by index; with fewer bubbles than waypoints, none is reported as
    // hidden.
    if (bubbles.size() < static_cast<int32_t>(TileMap::waypoints.size())) return false;
    const auto bubble = bubbles.at(static_cast<int32_t>(index));
    return bubble && !bubble->isShown;
}

std::shared_ptr<Waypoint> Char::findWaypointAtFeet() const {
    const auto myTask = getOwnCharacter()->task;
    if (myTask && myTask->taskId == 0 && myTask->index <= 6) return nullptr;
    const auto& waypoints = TileMap::waypoints;
    for (size_t i = 0; i < waypoints.size(); ++i) {
        // A hidden bubble ends the whole search, so the waypoints after it are not considered
        // either.
        if (isWaypointBubbleHidden(i)) return nullptr;
        const auto& w = waypoints[i];
        if (!w || !w->isEnter || w->isOffline) continue;
        if (w->minX <= cx && cx <= w->maxX && w->minY <= cy && cy <= w->maxY) return w;
    }
    return nullptr;
}

bool Char::isAtMapExit() const {
    const bool pitMap = TileMap::isMap45Or46Or48();
    if (pitMap && cy >= TileMap::pixelHeight() - 48) return true;
    if (isTeleportHidden || isLeavingMap) return false;
    for (const auto& w : TileMap::waypoints) {
        if (!w) continue;
        const bool spanned = w->minY + w->maxY >= cy && w->minX < cx && cx < w->maxX;
        // On these maps the first waypoint that spans the character decides, whatever its isEnter
        // says; on the pit maps a nonzero typePk turns the answer to no.
        if ((TileMap::mapId == 47 || pitMap) && spanned) return !(pitMap && typePk != 0);
        const bool inside = w->minX <= cx && cx <= w->maxX && w->minY <= cy && cy <= w->maxY;
        if (inside && !w->isEnter) return true;
    }
    return false;
}

void Char::startHover() {
    vy = stateTimer = targetX = 0;
    state = 10;
    flyStartY = cy;
    vx = dir * 4;
    cy = TileMap::alignY(cy) + 12;
    const bool near = std::abs(cx - lastSentX) <= 96 && std::abs(cy - lastSentY) < 25;
    if (!near) send();
}

void Char::checkHoverBelow() {
    // Probes seven points, from 0 to 144 below. Ground or the map's lower border at one of them
    // leaves hoverFrames unchanged.
    for (int32_t offset = 0; offset < 150; offset += 24) {
        const int32_t y = cy + offset;
        if (TileMap::tileTypeAt(cx, y, kGround) || y > TileMap::pixelHeight() - 24) return;
    }
    hoverFrames = 40;
}

// Searches down in 24 pixel steps and gives up after 30, so over a deep drop groundY ends about
// 720 below cy. The mount code takes groundY - cy as the height above ground.
void Char::findGroundBelow() {
    groundX = cx;
    groundY = cy;
    if (onGround()) return;
    for (int32_t i = 0; i < 30; ++i) {
        groundY += 24;
        if (TileMap::tileTypeAt(groundX, groundY, kGround)) break;
    }
    groundY = TileMap::alignY(groundY);
}

void Char::spawnLandingDust(int32_t kind) {
    if (MainCanvas::isLowGraphic) return;
    int32_t id = 19, y = cy + 20;
    if (kind == 1) {
        if (powerLevel < 9) return;
    } else if (kind == 3) {
        if (powerLevel < 9 || groundY - cy > 5) return;
        y = groundY + 20;
    } else if (kind == 2) {
        if (!isFused || (isMe && transformKind == 1) || MainCanvas::gameTick % 5 != 0) return;
        id = 22;
        y = cy + 35;
    } else {
        return;
    }
    EffectManager::addEffect(std::make_shared<Effect>(id, cx - 5, y, 2, 1, -1));
}

float Char::stepSoundVolume() const {
    if (isMe) return 0.1f;
    return std::abs(cx - getOwnCharacter()->cx) <= 50 ? 0.1f : 0.05f;
}

void Char::markGroundUnderFeet() {
    if (MainCanvas::isLowGraphic) return;
    if (TileMap::tileTypeAt(cx, cy + 1, kSinks)) {
        TileMap::setTileType(cx, cy + 1, kPressed);
        TileMap::setTileType(cx, cy - 2, kPressed);
    }
    // The tiles on either side lose the pressed flag, so the mark follows the character from tile
    // to tile.
    for (const int32_t x : {cx - TileMap::tileSize, cx + TileMap::tileSize}) {
        if (!TileMap::tileTypeAt(x, cy + 1, kPressed)) continue;
        TileMap::clearTileType(x, cy + 1, kPressed);
        TileMap::clearTileType(x, cy - 2, kPressed);
    }
}

bool Char::isInBallMaps() {
    return TileMap::mapId >= 85 && TileMap::mapId <= 91;
}
