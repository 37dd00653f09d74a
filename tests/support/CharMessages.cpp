/*
 * Builds the message with a character's full state. The payload carries no field names, so moving,
 * dropping or resizing one write shifts everything after it.
 */
#include "support/CharMessages.h"

namespace testsupport {

void writeItemRecord(MessageBuilder& m, const ItemRecord& item) {
    m.writeShort(item.templateId);
    // An empty slot is its two-byte id alone; anything more would be read as the next record.
    if (item.templateId == -1) return;
    m.writeInt(item.quantity).writeUTF("").writeUTF("").writeByte(0);
}

MessageBuilder myCharacterMessage(const MyCharacter& me, bool goldIsInt) {
    MessageBuilder m(-30);
    m.writeByte(0).writeInt(me.id).writeByte(0).writeByte(me.planet).writeShort(me.head).writeUTF(me.name);
    m.writeByte(0).writeByte(0).writeLong(me.power).writeShort(1).writeShort(1).writeByte(me.classIndex);
    m.writeByte(static_cast<int32_t>(me.skills.size()));
    for (int16_t id : me.skills) m.writeShort(id);
    if (goldIsInt) {
        // Gold above 2,147,483,647 does not survive this narrowing.
        m.writeInt(static_cast<int32_t>(me.gold));
    } else {
        m.writeLong(me.gold);
    }
    m.writeInt(me.rubies).writeInt(me.gems);
    for (const auto* list : {&me.body, &me.bag, &me.box}) {
        m.writeByte(static_cast<int32_t>(list->size()));
        for (const auto& item : *list) writeItemRecord(m, item);
    }
    m.writeShort(0);                                  // head icons
    m.writeShort(1).writeShort(2).writeShort(3);      // guide avatars
    m.writeByte(0).writeInt(me.serverSeconds).writeByte(0);  // fused, seconds, name mark
    // Without the tail the message ends five bytes earlier (2 + 1 + 2).
    if (me.withTail) m.writeShort(7).writeByte(2).writeShort(9);
    return m;
}

}  // namespace testsupport
