#pragma once
#include <cstdint>
#include <memory>

// A monster on the map. Stub: what an attack request reads; the monster's own work completes it.
class Mob {
  public:
    virtual ~Mob() = default;
    // One tick. Stub: the monster's work moves and animates it.
    virtual void update() {}
    int32_t mobId = 0;
    // A summoned monster carries its owner's int id, which does not fit in one byte.
    bool isSummoned = false;
};

using MobPtr = std::shared_ptr<Mob>;
