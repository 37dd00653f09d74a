#include "actors/Char.h"

#include "app/InfoBubble.h"
#include "app/Waypoint.h"
#include "world/TileMap.h"

std::shared_ptr<Char> Char::getOwnCharacter() {
    if (!myChar) myChar = std::make_shared<Char>();
    return myChar;
}

std::shared_ptr<Waypoint> Char::isStandingOnWaypointA() const {
    return standingOn(true);
}

std::shared_ptr<Waypoint> Char::isStandingOnWaypointB() const {
    return standingOn(false);
}

std::shared_ptr<Waypoint> Char::standingOn(bool offline) const {
    for (const auto& waypoint : TileMap::waypoints) {
        if (!waypoint) continue;
        if (waypoint->popup && !waypoint->popup->isShown) return nullptr;
        const bool holdsMe = cx >= waypoint->minX && cx <= waypoint->maxX && cy >= waypoint->minY &&
                             cy <= waypoint->maxY;
        if (holdsMe && waypoint->isEnter && waypoint->isOffline == offline) return waypoint;
    }
    return nullptr;
}
