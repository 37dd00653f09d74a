#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Clan.h"
#include "actors/Item.h"
#include "actors/MoveStep.h"
#include "app/Command.h"

class Char;
class NpcTextBubble;
class Npc;
using CharPtr = std::shared_ptr<Char>;
class ChatPopup;
class DrawContext;
class Waypoint;

// One character on the map. Stub: the fields the move request reads and writes, the aura switch the
// settings use and the key lock the canvas's key mapping reads; the character's own work completes it.
class Char {
  public:
    // While set, the play screen's direction and fire keys do nothing.
    static inline bool movementLocked = false;
    // Special auras are painted; stored as the record "isPaintAura".
    static inline bool isPaintAura = true;
    // The NPC text bubble shown with an NPC's menu.
    static inline std::shared_ptr<NpcTextBubble> npcBubble;

    // My own character, made on first use.
    static CharPtr getOwnCharacter();
    static void clearOwnCharacter();

    // A map exit request is out: no position is sent until the map changes. Set from assistant threads too.
    static inline std::atomic<bool> exitRequested{false};

    int32_t id = 0;
    int8_t planet = 0;
    bool isMe = false;
    int32_t cx = 0, cy = 0;
    // The position, facing and state of the last move sent; written only by the move request.
    int32_t lastSentX = 0, lastSentY = 0;
    int32_t dir = 1, lastSentDir = 1;
    int32_t state = 0, lastSentState = 0;
    bool isTeleportHidden = false;
    bool noMoveSend = false;
    // Flying costs mana once the first tasks are done, unless the character has a mount.
    bool tutorialDone = true;
    bool hasMount = false;
    // 1 in monkey form: flying costs twice as much.
    int8_t transformKind = 0;
    int32_t mp = 0, maxMp = 0;
    // The NPC my character talks to, or none.
    std::shared_ptr<Npc> npcFocus;
    // While set the wait overlay shows.
    static inline std::atomic<bool> isLoadingMap{false};

    // Stub members of the shell's widgets (purse, companion, tasks, exits, poses).
    int32_t poseFrame = 0;
    int64_t gold = 0;
    int32_t gems = 0, rubies = 0;
    std::optional<MoveStep> moveStep;
    CommandPtr pendingCommand;
    std::shared_ptr<ChatPopup> follower;
    // The current task, when there is one: its id and step.
    bool hasTask = false;
    int16_t taskId = 0;
    int8_t taskStep = 0;
    // The worn hat, -1 for none; the accessories row offers to show them then.
    int16_t hatId = -1;
    // The server says I have a disciple.
    bool hasDisciple = false;

    int32_t getTotalGems() const { return gems + rubies; }
    // Whether my poses use the small image (the character work fills it in).
    bool hasPoseHit(int32_t) const { return false; }
    // The exit that holds me with both flags set / entering only; none otherwise.
    std::shared_ptr<Waypoint> isStandingOnWaypointA() const;
    std::shared_ptr<Waypoint> isStandingOnWaypointB() const;

    std::string name;
    int32_t height = 0;
    std::string goldText, gemsText, rubiesText;
    std::vector<ItemPtr> bagItems;
    std::shared_ptr<Clan> clan;
    // Kind 1 jumps to the point (pose frame 25, pending move step cleared); the character work
    // adds the walk.
    void moveTo(int32_t x, int32_t y, int32_t kind);
    // Painters and the skill start of the character work; they draw and start nothing yet.
    void paintHeadPose(DrawContext&, int32_t, int32_t, bool) const {}
    void paintBody(DrawContext&, int32_t, int32_t, int32_t, int32_t, bool) const {}
    void paintStateIcon(DrawContext&, const std::vector<int16_t>&, int32_t, int32_t, int32_t, bool) const {}
    void useSkill(int32_t, bool) {}

  private:
    std::shared_ptr<Waypoint> standingOn(bool offline) const;
};
