/*
 * Looks up characters and NPCs on the current map, and the NPC and map of my current task step.
 * The task's index selects the row in taskNpcTable and taskMapTable, and findTaskNpc searches the
 * map's NPCs for the id found there.
 */
#include "actors/Task.h"
#include "play/GameScreen.h"

CharPtr GameScreen::findCharInMap(int32_t charId) {
    for (const auto& c : chars)
        if (c && c->id == charId) return c;
    return nullptr;
}

int32_t GameScreen::getTaskNpcId() {
    const auto task = Char::getOwnCharacter()->task;
    if (!task) return -1;
    const int32_t step = task->index;
    // A step outside the table gives 0 here but -1 in getTaskMapId; only a missing task gives -1
    // in both.
    if (step < 0 || step >= static_cast<int32_t>(taskNpcTable.size())) return 0;
    return static_cast<int8_t>(taskNpcTable[static_cast<size_t>(step)]);
}

int32_t GameScreen::getTaskMapId() {
    const auto task = Char::getOwnCharacter()->task;
    if (!task) return -1;
    const int32_t step = task->index;
    if (step < 0 || step >= static_cast<int32_t>(taskMapTable.size())) return -1;
    return taskMapTable[static_cast<size_t>(step)];
}

std::shared_ptr<Npc> GameScreen::findTaskNpc() {
    const int32_t templateId = getTaskNpcId();
    for (const auto& npc : npcs)
        if (npc && npc->npcTemplate && npc->npcTemplate->npcTemplateId == templateId) return npc;
    return nullptr;
}
