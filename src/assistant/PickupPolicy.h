#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class MapItem;
class Mob;
class Skill;

// The training loop: on each fixed tick it either picks up the items the filters allow or chooses a
// monster and a skill and attacks, walking or teleporting to the monster. Its waits never block the
// tick: a waiting step only returns. Settings come from AutoTrainConfig. Main thread only.
class PickupPolicy {
  public:
    enum class PickItemMode { CanNotPickItem = 0, PickItemNormal = 1, PickItemTDLT = 2, PickItemTanSat = 3 };
    using MapItemPtr = std::shared_ptr<MapItem>;
    using MobPtr = std::shared_ptr<Mob>;
    using SkillPtr = std::shared_ptr<Skill>;

    static constexpr std::array<int8_t, 5> alwaysReadySkillIds{0, 9, 2, 17, 4};
    static constexpr std::array<int8_t, 5> neverUsedSkillIds{10, 11, 14, 23, 7};

    static inline bool isBatchActive = false;
    static inline bool isWaiting = false;
    static inline int64_t waitStartMs = 0, waitMs = 0;
    static inline std::vector<MapItemPtr> pickBatch;
    static inline int32_t batchIndex = 0;

    static void decide();
    // Sets my character walking to the point, raised to the highest ground on the way when crossing
    // terrain is on.
    static void moveTo(int32_t x, int32_t y);
    // The ground row of column x nearest to my character's y; -1 when the column has none.
    static int32_t groundYNear(int32_t x);

    static PickItemMode decideItem(const MapItem& item);
    static bool passesItemFilters(const MapItem& item);
    static bool isMobInLists(const Mob& mob);
    static bool isMobAttackable(const Mob& mob);
    // A strong super monster may take over the death time of the monster it replaced.
    static bool isMobWaitable(Mob& mob);
    static MobPtr findNearestMob();
    static MobPtr findRespawnWaitMob();
    static SkillPtr chooseSkill();
    static bool isBetterSkill(const SkillPtr& candidate, const SkillPtr& best);
    static bool isSkillUsable(Skill& skill);
    static int64_t manaCost(const Skill& skill);
    // (x, y) of the highest ground between the two columns, in 24 px steps from toX; y is the map's
    // height and x -1 when no column is higher.
    static std::pair<int32_t, int32_t> findHighestGround(int32_t fromX, int32_t toX);
    static void waitFor(int64_t ms);
    static bool isWaitingNow();

  private:
    static void useBeanByPercent();
    // False when the pick-up part ended the step.
    static bool pickStep();
    static void attackStep();
    static void attackTarget(const MobPtr& mob);
    static void approach(const Mob& mob);
    static bool isTrainingItemActive();
};
