#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"

class EffectTemplate;

// An NPC's template. Stub: the id the canvas's menu actions send and its name; the game data work
// completes it.
struct NpcTemplate {
    int32_t npcTemplateId = 0;
    std::string name;
    int32_t headId = 0, bodyId = 0, legId = 0;
    // Rows of texts; the first text of a row is its caption.
    std::vector<std::vector<std::string>> menu;
};

// A non-player character. Stub: its template, its task mark and the constructor the task hints use;
// the NPC work completes it.
class Npc : public Char {
  public:
    Npc() = default;
    // The template comes from the table when it holds the id, else a bare one with that id.
    Npc(int32_t npcId, int32_t status, int32_t cx, int32_t cy, int32_t templateId, int32_t avatar);

    std::shared_ptr<NpcTemplate> npcTemplate;
    std::shared_ptr<EffectTemplate> taskMark;
    int32_t taskMarkFrame = -1;

    static inline std::map<int32_t, std::shared_ptr<NpcTemplate>> templates;

    // ---- Stubs of the NPC work that the server's notices set.
    // The number list the server sends, the entry shown and its countdown.
    std::vector<int32_t> images;
    int32_t imageSlot = 0;
    int32_t secondsLeft = 0;
    int64_t lastSecond = 0;
    void setTimer(int32_t slot, int32_t seconds);
    // The falling-bean show.
    static inline bool treeFall = false;
    static inline int32_t treeFallCount = 0;
    // Every NPC of the map loses its task mark.
    static void clearTaskMarks();
};
