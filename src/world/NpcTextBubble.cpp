#include "world/NpcTextBubble.h"

#include "actors/Char.h"
#include "actors/Npc.h"

std::shared_ptr<NpcTextBubble> NpcTextBubble::showTalk(const std::string& text, int32_t timeout,
                                                       std::shared_ptr<Npc> npc) {
    auto bubble = std::make_shared<NpcTextBubble>();
    bubble->text = text;
    bubble->timeout = timeout;
    bubble->npc = std::move(npc);
    Char::npcBubble = bubble;
    return bubble;
}
