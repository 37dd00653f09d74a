#pragma once

#include "actors/Npc.h"

// The map's magic bean tree. Stub: the bubble switch the task hints set and the plain npc's construction;
// the NPC work completes it.
class BeanTreeNpc : public Npc {
  public:
    BeanTreeNpc(int32_t npcId, int32_t status, int32_t cx, int32_t cy, int32_t templateId, int32_t iconId)
        : Npc(npcId, status, cx, cy, templateId, iconId) {}
    static inline bool showBubble = true;
};
