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

std::shared_ptr<NpcTextBubble> NpcTextBubble::show(const std::string& text, int32_t timeout,
                                                   std::shared_ptr<Npc> npc) {
    return showTalk(text, timeout, std::move(npc));
}

void NpcTextBubble::showNotice(const std::string& text, int32_t timeout, std::shared_ptr<Npc> npc) {
    notice = show(text, timeout, std::move(npc));
}
