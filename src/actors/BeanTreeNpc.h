#pragma once

#include "actors/Npc.h"

// The map's magic bean tree. Stub: the bubble switch the task hints set; the NPC work completes it.
class BeanTreeNpc : public Npc {
  public:
    static inline bool showBubble = true;
};
