#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "actors/MoveStep.h"
#include "app/Command.h"

class ChatPopup;
class Waypoint;

// A character on the map. Stub: the fields and look-ups the shell's widgets use; the character
// work completes it.
class Char {
  public:
    static std::shared_ptr<Char> getOwnCharacter();
    static inline std::shared_ptr<Char> myChar;
    // A map exit request is out; no position request is sent until it is cleared.
    static inline bool exitRequested = false;
    // Key movement of the play screen is off while set.
    static inline bool movementLocked = false;

    int32_t cx = 0, cy = 0;
    int32_t dir = 1;
    int32_t state = 0;
    int32_t poseFrame = 0;
    int8_t planet = 0;
    int64_t gold = 0;
    int32_t gems = 0, rubies = 0;
    std::optional<MoveStep> moveStep;
    CommandPtr pendingCommand;
    std::shared_ptr<ChatPopup> follower;
    // The current task, when there is one: its id and step.
    bool hasTask = false;
    int16_t taskId = 0;
    int8_t taskStep = 0;

    int32_t getTotalGems() const { return gems + rubies; }
    // Whether my poses use the small image (the character work fills it in).
    bool hasPoseHit(int32_t) const { return false; }
    // The exit that holds me with both flags set / entering only; none otherwise.
    std::shared_ptr<Waypoint> isStandingOnWaypointA() const;
    std::shared_ptr<Waypoint> isStandingOnWaypointB() const;

  private:
    std::shared_ptr<Waypoint> standingOn(bool offline) const;
};
using CharPtr = std::shared_ptr<Char>;
