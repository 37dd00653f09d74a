#include "dispatch/CharStateMessages.h"

#include "actors/Char.h"
#include "actors/ItemTime.h"
#include "foundation/ByteReader.h"
#include "net/NetMessage.h"

void CharStateMessages::onCommandMinus128(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommandMinus124(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommandMinus123(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommandMinus119(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommandMinus115(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommandMinus106(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t idIcon = reader.readShort();
    const int16_t seconds = reader.readShort();
    if (auto timer = ItemTime::findMine(idIcon))
        timer->setSeconds(seconds);
    else
        Char::itemTimes.add(std::make_shared<ItemTime>(idIcon, seconds));
}
void CharStateMessages::onCommand31(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommand51(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommand52(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommand113(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommand123(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommand125(const MessagePtr& /*message*/) {}
