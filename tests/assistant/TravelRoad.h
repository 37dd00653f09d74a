#pragma once
#include <gtest/gtest.h>

#include "actors/Char.h"
#include "dispatch/ServerTalkRoad.h"

namespace assistanttest {

// My character on the map the road reaches, alive: the road sends no stats, so its HP would be 0 and
// the travel would take it for dead.
class TravelRoad : public dispatchtest::ServerTalkRoad {
  protected:
    void SetUp() override {
        ServerTalkRoad::SetUp();
        if (HasFatalFailure()) return;
        const auto me = Char::getOwnCharacter();
        me->hp = me->maxHp = 1000;
    }
};

}  // namespace assistanttest
