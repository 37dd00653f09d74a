#include "actors/Char.h"

#include <mutex>

#include "app/InfoBubble.h"
#include "app/Waypoint.h"
#include "world/TileMap.h"

namespace {
// Assistant threads ask for my character too.
std::mutex ownCharMutex;
CharPtr ownChar;
}  // namespace

CharPtr Char::getOwnCharacter() {
    std::lock_guard<std::mutex> lock(ownCharMutex);
    if (!ownChar) {
        ownChar = std::make_shared<Char>();
        ownChar->isMe = true;
    }
    return ownChar;
}

void Char::clearOwnCharacter() {
    std::lock_guard<std::mutex> lock(ownCharMutex);
    ownChar.reset();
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
        const bool holdsMe =
            cx >= waypoint->minX && cx <= waypoint->maxX && cy >= waypoint->minY && cy <= waypoint->maxY;
        if (holdsMe && waypoint->isEnter && waypoint->isOffline == offline) return waypoint;
    }
    return nullptr;
}

void Char::moveTo(int32_t x, int32_t y, int32_t kind) {
    if (kind != 1) return;
    cx = x;
    cy = y;
    poseFrame = 25;
    moveStep.reset();
}
