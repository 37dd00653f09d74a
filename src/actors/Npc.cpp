#include "actors/Npc.h"

#include "foundation/SysUtil.h"
#include "play/GameScreen.h"

Npc::Npc(int32_t npcId, int32_t status, int32_t x, int32_t y, int32_t templateId, int32_t avatarId) {
    id = npcId;
    state = status;
    cx = x;
    cy = y;
    avatar = avatarId;
    const auto it = templates.find(templateId);
    if (it != templates.end() && it->second) {
        npcTemplate = it->second;
    } else {
        npcTemplate = std::make_shared<NpcTemplate>();
        npcTemplate->npcTemplateId = templateId;
    }
}

void Npc::clearTaskMarks() {
    for (const auto& npc : GameScreen::npcs) {
        if (!npc) continue;
        npc->taskMark.reset();
        npc->taskMarkFrame = -1;
    }
}

void Npc::setTimer(int32_t slot, int32_t seconds) {
    imageSlot = slot;
    secondsLeft = seconds;
    lastSecond = SysUtil::nowMillis();
}
