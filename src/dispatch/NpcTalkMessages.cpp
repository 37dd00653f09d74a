#include "dispatch/NpcTalkMessages.h"

void NpcTalkMessages::onCommand1(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand7(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand27(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand32(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand33(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand38(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand44(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand50(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand57(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand69(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand88(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand92(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand94(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand112(const MessagePtr& message) {
    switch (message->reader->readByte()) {
        case 0:
            onCommand112Kind0(message);
            break;
        case 1:
            onCommand112Kind1(message);
            break;
        default:
            break;
    }
}
void NpcTalkMessages::onCommand112Kind0(const MessagePtr& /*message*/) {}
void NpcTalkMessages::onCommand112Kind1(const MessagePtr& /*message*/) {}
