#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "dispatch/MessagePtr.h"

class ByteReader;
class Char;
class Mob;

// Big monster actions.
class BossMessages {
  public:
    static void onCommand101(const MessagePtr& message);
    static void onCommand102(const MessagePtr& message);

    // The targets of an attack: a count, then per target a character id and a value; an id not on
    // the map keeps a null at its place.
    struct TargetList {
        std::vector<std::shared_ptr<Char>> chars;
        std::vector<int32_t> values;
    };
    static TargetList readTargetList(ByteReader& reader);
    // Actions 10 to 29 of the monster at the index read, when it is a big mob; its own failures end
    // only this operation.
    static void bigMobAction(ByteReader& reader, int8_t action);

  private:
    static void bossMonsterAction(ByteReader& reader, int8_t action);
    static void giantMobAction(ByteReader& reader, int8_t action);
    // Home point, move target and position far outside the map.
    static void sendAway(Mob& mob, int32_t& xTo, int32_t& yTo);
};
