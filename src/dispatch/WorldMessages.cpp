#include "dispatch/WorldMessages.h"

#include "actors/ItemTime.h"
#include "foundation/ByteReader.h"
#include "net/NetMessage.h"
#include "play/GameScreen.h"

void WorldMessages::onCommand2(const MessagePtr& /*message*/) {}
void WorldMessages::onCommand11(const MessagePtr& /*message*/) {}
void WorldMessages::onCommand29(const MessagePtr& /*message*/) {}
void WorldMessages::onCommand39(const MessagePtr& /*message*/) {}
void WorldMessages::onCommand65(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t id = reader.readByte();
    const std::string text = reader.readUTF();
    const int16_t seconds = reader.readShort();
    auto timer = ItemTime::findGlobal(id);
    if (!timer) {
        timer = std::make_shared<ItemTime>();
        timer->init(id, text, seconds);
        GameScreen::smallTimers.add(timer);
    } else if (seconds != 0) {
        timer->init(id, text, seconds);
    } else {
        GameScreen::smallTimers.remove(timer);
    }
}
void WorldMessages::onCommand68(const MessagePtr& /*message*/) {}
