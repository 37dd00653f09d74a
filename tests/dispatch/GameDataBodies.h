/*
 * Builds fixed byte payloads for the map, skill, item and data groups. The body functions start at
 * the version byte, and notMap puts a sub-command byte in front and wraps the result as command
 * -28. Counts and lengths must match the entries written after them, as nothing else marks where a
 * list ends.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/MessageBuilder.h"

// Bodies of the game data groups as the server sends them, from their version byte on.
namespace dispatchtest {
using testsupport::MessageBuilder;

inline std::vector<int8_t> mapBody(int8_t version) {
    MessageBuilder m(0);
    m.writeByte(version).writeByte(2).writeUTF("Town").writeUTF("Cave");
    m.writeByte(1).writeUTF("Elder").writeShort(10).writeShort(11).writeShort(12);
    m.writeByte(1).writeByte(2).writeUTF("Talk").writeUTF("Now");
    m.writeByte(1).writeByte(4).writeUTF("Slime").writeInt(100).writeByte(30).writeByte(2).writeByte(1);
    return m.payload();
}

// The one template allows levels up to 7 but brings a single level, with skill id 3.
inline std::vector<int8_t> skillBody(int8_t version) {
    MessageBuilder m(0);
    m.writeByte(version).writeByte(1).writeUTF("Punch");
    m.writeByte(1).writeUTF("Fighter").writeByte(1);
    m.writeByte(0).writeUTF("Punch").writeByte(7).writeByte(1).writeByte(1).writeShort(500);
    m.writeUTF("Hits").writeUTF("Hits hard").writeByte(1);
    m.writeShort(3).writeByte(1).writeLong(1000).writeShort(5).writeInt(800).writeShort(40).writeShort(30);
    m.writeByte(1).writeShort(10).writeShort(0).writeUTF("");
    return m.payload();
}

// No id is written: it follows from the template's place in the part.
inline void writeItemTemplate(MessageBuilder& m, const std::string& name) {
    m.writeByte(0).writeByte(1).writeUTF(name).writeUTF("desc").writeByte(1).writeInt(10).writeShort(100);
    m.writeShort(5).writeBool(false);
}

// Item group part 0, 1, 2 (template 2) or 100.
inline std::vector<int8_t> itemBody(int8_t version, int8_t part) {
    MessageBuilder m(0);
    m.writeByte(version).writeByte(part);
    switch (part) {
        case 0:
            m.writeByte(2).writeUTF("HP+#").writeByte(0).writeUTF("MP+#").writeByte(1);
            break;
        case 1:
            m.writeShort(2);
            writeItemTemplate(m, "Shirt");
            writeItemTemplate(m, "Pants");
            break;
        case 2:
            // The range runs from 2 up to but not including 3, so exactly one template follows.
            m.writeShort(2).writeShort(3);
            writeItemTemplate(m, "Hat");
            break;
        // Any part other than 0, 1 and 2 gets this layout, not just 100.
        default:
            m.writeShort(1).writeByte(2).writeShort(600).writeShort(601);
            break;
    }
    return m.payload();
}

// Each block is filled with its own position counted from 1, so a block stored in the wrong place
// can be told by its bytes.
inline std::vector<std::vector<int8_t>> dataBlocks() {
    return {{1}, {2, 2}, {3}, {4}, {5}, {6, 6, 6}};
}

inline std::vector<int8_t> dataBody(int8_t version) {
    MessageBuilder m(0);
    m.writeByte(version);
    // Six lengths of 4 bytes, 9 block bytes and the version make 34 bytes in all.
    for (const auto& block : dataBlocks()) m.writeInt(static_cast<int32_t>(block.size())).writeBytes(block);
    return m.payload();
}

// The versions after a login: data, map, skill, item, the unused byte, then the thresholds.
inline MessageBuilder versions(int8_t data, int8_t map, int8_t skill, int8_t item,
                               const std::vector<int64_t>& thresholds = {}) {
    MessageBuilder m(-28);
    m.writeByte(4).writeByte(data).writeByte(map).writeByte(skill).writeByte(item).writeByte(0);
    m.writeByte(static_cast<int32_t>(thresholds.size()));
    for (const int64_t power : thresholds) m.writeLong(power);
    return m;
}

// With sub 8 and itemBody(12, 1) the payload starts 8, 12, 1: sub-command, version, part.
inline MessageBuilder notMap(int8_t sub, const std::vector<int8_t>& body = {}) {
    MessageBuilder m(-28);
    m.writeByte(sub).writeBytes(body);
    return m;
}

}  // namespace dispatchtest
