/*
 * Turns plain map records into the bytes of a map message or a tile file. mapMessage writes the
 * header and hands over to writeMapBody, which writes each list as a count followed by its
 * records. The bytes carry no field names, so the order and width of the writes are the format
 * itself. writeTileFile and tileGridMessage both take their cells from gridCells, so a grid on
 * disk and one sent over the wire agree for the same arguments.
 */
#include "support/MapMessages.h"

#include <filesystem>
#include <fstream>

#include "platform/Paths.h"

namespace testsupport {

namespace {

void writeExit(MessageBuilder& m, const MapExit& e) {
    m.writeShort(e.minX).writeShort(e.minY).writeShort(e.maxX).writeShort(e.maxY);
    m.writeBool(e.isEnter).writeBool(e.isOffline).writeUTF(e.name);
}

void writeMob(MessageBuilder& m, const MapMob& mob) {
    for (int i = 0; i < 5; ++i) m.writeBool(false);
    // hp goes out twice with a byte between, so both values always agree.
    m.writeByte(mob.templateId).writeByte(0).writeInt(mob.hp).writeByte(1).writeInt(mob.hp);
    m.writeShort(mob.x).writeShort(mob.y).writeByte(mob.status).writeByte(0).writeBool(mob.isBig);
}

void writeNpc(MessageBuilder& m, const MapNpc& npc) {
    m.writeByte(npc.status).writeShort(npc.cx).writeShort(npc.cy).writeByte(npc.templateId).writeShort(npc.avatar);
}

void writeItem(MessageBuilder& m, const MapGroundItem& item) {
    m.writeShort(item.itemMapID).writeShort(item.itemTemplateID).writeShort(item.x).writeShort(item.y);
    m.writeInt(item.playerId);
    // r follows for playerId -2 alone: that record takes 14 bytes, one with the default -1 takes
    // 12. Writing it for the others would shift whatever is read next.
    if (item.playerId == -2) m.writeShort(item.r);
}

// Cells run row by row: with width 20 and groundRow 8, indexes 160 to 179 hold groundTile and the
// rest 0. A groundRow outside 0 to height - 1 gives a grid without ground.
std::vector<int8_t> gridCells(int32_t width, int32_t height, int32_t groundRow, int32_t groundTile) {
    std::vector<int8_t> cells;
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column)
            cells.push_back(static_cast<int8_t>(row == groundRow ? groundTile : 0));
    return cells;
}

}  // namespace

void writeMapBody(MessageBuilder& m, const MapBody& body) {
    m.writeShort(body.x).writeShort(body.y);
    m.writeByte(static_cast<int32_t>(body.exits.size()));
    for (const auto& e : body.exits) writeExit(m, e);
    m.writeByte(static_cast<int32_t>(body.mobs.size()));
    for (const auto& mob : body.mobs) writeMob(m, mob);
    m.writeByte(0);  // reserved
    m.writeByte(static_cast<int32_t>(body.npcs.size()));
    for (const auto& npc : body.npcs) writeNpc(m, npc);
    m.writeByte(static_cast<int32_t>(body.items.size()));
    for (const auto& item : body.items) writeItem(m, item);
    // Decorations and effects have two-byte counts, unlike the one-byte counts of the lists above.
    m.writeShort(static_cast<int32_t>(body.decorations.size()));
    for (const auto& d : body.decorations) m.writeShort(d.id).writeShort(d.x).writeShort(d.y);
    m.writeShort(static_cast<int32_t>(body.effects.size()));
    for (const auto& [key, value] : body.effects) m.writeUTF(key).writeUTF(value);
    m.writeByte(body.bgVariant).writeByte(body.arrivalKind);
}

MessageBuilder mapMessage(const MapHeader& header, const MapBody& body, bool withDarkFlag) {
    MessageBuilder m(-24);
    m.writeByte(header.mapId).writeByte(header.planetId).writeByte(header.tileSetId);
    m.writeByte(header.backgroundType).writeByte(0).writeUTF(header.mapName).writeByte(header.zoneId);
    writeMapBody(m, body);
    if (withDarkFlag) m.writeByte(0);
    return m;
}

void writeTileFile(int32_t mapId, int32_t width, int32_t height, int32_t groundRow, int32_t groundTile) {
    std::vector<int8_t> bytes{static_cast<int8_t>(width), static_cast<int8_t>(height)};
    const auto cells = gridCells(width, height, groundRow, groundTile);
    bytes.insert(bytes.end(), cells.begin(), cells.end());
    const auto file = platform::Paths::resourceDir() / "mymap" / std::to_string(mapId);
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on return; an earlier file of the same map is replaced.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

MessageBuilder tileGridMessage(int32_t width, int32_t height, int32_t groundRow, int32_t groundTile) {
    MessageBuilder m(-28);
    m.writeByte(10).writeByte(width).writeByte(height);
    m.writeBytes(gridCells(width, height, groundRow, groundTile));
    return m;
}

}  // namespace testsupport
