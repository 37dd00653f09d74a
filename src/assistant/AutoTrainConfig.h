#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/Mob.h"
#include "foundation/SysUtil.h"

// The settings of the training loop (PickupPolicy) and the map-chat commands that edit them. Nothing is
// saved: every start begins with the defaults. Main thread only.
class AutoTrainConfig {
  public:
    static constexpr std::array<int8_t, 5> defaultSkillIds{0, 2, 17, 4, 13};
    static constexpr std::array<int16_t, 10> defaultBlockedItemIds{225, 353, 354, 355, 356,
                                                                   357, 358, 359, 360, 362};

    // Auto attack of monsters (typed "ts"); while on, the play screen's boss focus rests.
    static inline bool isAutoAttackMobs = false;
    static inline bool isAvoidSuperMobs = false;
    // The loop's walk takes the highest ground on the way.
    static inline bool isCrossTerrain = true;
    // Empty lists allow any monster.
    static inline std::vector<int32_t> mobIds, mobTemplateIds;
    // Skill template ids the attack may use, in order of preference.
    static inline std::vector<int8_t> skillIds{defaultSkillIds.begin(), defaultSkillIds.end()};
    static inline bool isPickFromKills = false;
    static inline bool isSkipOthersItems = true;
    // With auto attack on, an item is asked for at most pickLimit + 1 times.
    static inline bool isLimitPicks = true;
    static inline int32_t pickLimit = 7;
    // Empty "only" lists allow any item.
    static inline std::vector<int16_t> onlyItemIds;
    static inline std::vector<int16_t> blockItemIds{defaultBlockedItemIds.begin(),
                                                    defaultBlockedItemIds.end()};
    static inline std::vector<int8_t> onlyItemTypes, blockItemTypes;
    static inline int32_t beanHpPercent = 0, beanMpPercent = 0;

    // One step of the training loop.
    static void tick();
    // Applies one command of this set and shows its reply; false when the text is none of them.
    static bool handleCommand(const std::string& text);
    // Stamps and counts the death of a monster that was alive; the count wraps to 0 above 10.
    static void onMobDeath(Mob& mob) {
        if (mob.status < Mob::STATUS_STAND) return;
        mob.lastDeathMillis = SysUtil::nowMillis();
        mob.deathCount = mob.deathCount >= 10 ? 0 : mob.deathCount + 1;
    }
    // The item lists as at start: the ten default blocked ids, the other three empty.
    static void resetItemFilters();

  private:
    static bool handlePointedCommand(const std::string& text);
    static bool handleItemCommand(const std::string& text);
    static bool handleMobCommand(const std::string& text);
    static bool handleSkillCommand(const std::string& text);
    static bool handleBeanCommand(const std::string& text);
};
