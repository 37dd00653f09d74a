#pragma once
#include <string>

#include "actors/Mob.h"
#include "foundation/SysUtil.h"

// Auto attack and pick-up settings. Stub: its own work completes it.
class AutoTrainConfig {
  public:
    static void tick() {}
    // Auto attack of monsters (typed "ts"); while on, the play screen's boss focus rests.
    static inline bool isAutoAttackMobs = false;
    // True when the chat text was one of the assistant's commands and was handled.
    static bool handleCommand(const std::string& /*text*/) { return false; }
    // Stamps and counts the death of a monster that was alive; the count wraps to 0 above 10.
    static void onMobDeath(Mob& mob) {
        if (mob.status < Mob::STATUS_STAND) return;
        mob.lastDeathMillis = SysUtil::nowMillis();
        mob.deathCount = mob.deathCount >= 10 ? 0 : mob.deathCount + 1;
    }
};
