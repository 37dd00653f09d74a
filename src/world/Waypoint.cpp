/*
 * Places the exits of the current map and takes the player's own character through them. create()
 * builds an exit and, unless the map skips it, gives it a name bubble and adds it to
 * TileMap::waypoints. The bubble's command comes back through perform(), which walks to the exit
 * or calls enter(). enter() asks for the map change when the character already stands on an exit;
 * otherwise it walks there and leaves a pending command that leads back to enter().
 */
#include "world/Waypoint.h"

#include "actors/Char.h"
#include "app/Command.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "app/WeakListener.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

struct Anchor {
    int32_t x, y, action;
};

}  // namespace

Waypoint::Waypoint(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY, bool isEnter, bool isOffline)
    : minX(minX), minY(minY), maxX(maxX), maxY(maxY), isEnter(isEnter), isOffline(isOffline) {}

bool Waypoint::isSkipped() const {
    const int32_t map = TileMap::mapId;
    if ((map == 21 || map == 22 || map == 23) && minX >= 0 && minX <= 24) return true;
    if (isOffline) {
        const int8_t planet = Char::getOwnCharacter()->planet;
        // On maps 0, 7 and 14 an offline exit is kept just for a character of planet 0, 1 and 2
        // respectively.
        if ((map == 0 && planet != 0) || (map == 7 && planet != 1) || (map == 14 && planet != 2)) return true;
    }
    return TileMap::isMap45Or46Or48() && minY > 150;
}

std::shared_ptr<Waypoint> Waypoint::create(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY,
                                           bool isEnter, bool isOffline, const std::string& name) {
    auto waypoint = std::make_shared<Waypoint>(minX, minY, maxX, maxY, isEnter, isOffline);
    // A skipped exit is still returned, but its popup stays null and it is not in
    // TileMap::waypoints.
    if (waypoint->isSkipped()) return waypoint;
    const int32_t centreX = minX + (maxX - minX) / 2;
    Anchor anchor{minX, minY - 24, ACTION_WALK};
    // These maps are tested first, so an exit with isEnter set still gets the walking command
    // here.
    if (TileMap::isMap45Or46Or48() || TileMap::mapId == 47) {
        anchor = Anchor{centreX, minX <= 100 ? maxY - 48 : maxY - 24, ACTION_WALK};
    } else if ((isEnter || isOffline) && TileMap::isMap39To41()) {
        anchor = Anchor{minX, minY - 16, ACTION_ENTER};
    } else if (isEnter || isOffline) {
        // An exit at the top edge uses 32, because minY - 16 would put the bubble at -16, above
        // the map.
        anchor = Anchor{centreX, minY == 0 ? 32 : minY - 16, ACTION_ENTER};
    }
    waypoint->popup = std::make_shared<InfoBubble>(name, anchor.x, anchor.y);
    // The exit owns the bubble and the bubble owns the command, so the listener is weak: a strong
    // one would close a cycle and keep all of them alive.
    waypoint->popup->command = std::make_shared<Command>(
        "", std::make_shared<WeakListener>(waypoint->weak_from_this()), anchor.action, nullptr);
    waypoint->popup->autoShow = true;
    waypoint->popup->isShown = false;
    InfoBubble::add(waypoint->popup);
    TileMap::waypoints.push_back(waypoint);
    return waypoint;
}

void Waypoint::perform(int32_t action, std::shared_ptr<void>) {
    if (action == ACTION_ENTER) {
        enter();
    } else if (action == ACTION_WALK) {
        GameScreen::tapMoveCount = 0;
        // An exit taller than 24 px is aimed at by its middle, a lower one by its bottom: 100 to
        // 200 gives 150, 180 to 200 gives 200.
        walkTo(minY + 24 < maxY ? (minY + maxY) / 2 : maxY);
        RequestSender::getInstance().sendCharMove();
    }
}

void Waypoint::enter() {
    GameScreen::tapMoveCount = 0;
    auto me = Char::getOwnCharacter();
    RequestSender& sender = RequestSender::getInstance();
    if (me->isStandingOnWaypointA()) {
        sender.sendCharMove();
        WaitInfo::showWait();
        sender.requestMapExitAlt();
        Char::exitRequested = true;
    } else if (me->isStandingOnWaypointB()) {
        sender.sendCharMove();
        sender.requestMapExit();
        Char::exitRequested = true;
        Char::movementLocked = true;
        MainCanvas::clearKeyHold();
        MainCanvas::clearKeyPressed();
        WaitInfo::showWait();
    } else {
        walkTo(maxY);
        // This command holds the exit strongly, so the exit lives at least as long as the command.
        // Running it with ACTION_ENTER calls enter() again.
        me->pendingCommand = std::make_shared<Command>("", shared_from_this(), ACTION_ENTER, nullptr);
    }
}

void Waypoint::walkTo(int32_t yEnd) {
    auto me = Char::getOwnCharacter();
    const int32_t xEnd = (minX + maxX) / 2;
    me->moveStep = MoveStep{xEnd, yEnd};
    me->dir = me->cx <= xEnd ? 1 : -1;
}
