#pragma once

#include <string>
#include <vector>

#include "actors/Npc.h"

// The map's magic bean tree. Stub: the bubble switch the task hints set; the NPC work completes it.
class BeanTreeNpc : public Npc {
  public:
    static inline bool showBubble = true;

    // ---- Stubs of the tree's work: the state the server sends (its picture row is imageSlot and the
    // seconds left secondsLeft, both of Npc).
    int32_t level = 0;
    int32_t beans = 0, maxBeans = 0;
    std::string info;
    int32_t secondsTotal = 0;
    // Bean positions on the tree, one pair per bean slot.
    std::vector<int32_t> beanXs, beanYs;
    bool growing = false;
    int64_t countdownStart = 0, countdownTick = 0;
    bool refreshBubble = false;
    // A harvest stops once beans come down to it.
    int32_t harvestTarget = 0;
    bool harvesting = false;
};
