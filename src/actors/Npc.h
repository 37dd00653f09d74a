#pragma once
#include <cstdint>
#include <memory>

#include "actors/Char.h"

// An NPC's template. Stub: the id the canvas's menu actions send; the game data work completes it.
struct NpcTemplate {
    int32_t npcTemplateId = 0;
};

// A non-player character. Stub: its template; the NPC work completes it.
class Npc : public Char {
  public:
    std::shared_ptr<NpcTemplate> npcTemplate;
};
