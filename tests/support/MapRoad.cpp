/*
 * Drives a real client through login, game data and map entry by playing the server's side of the
 * talk. The steps build on each other in the order run() calls them, and all of them share the one
 * DispatchClient. Steps that wait for an answer report failure through their result, while
 * sendTileTypesAndTask and sendMyCharacter only send, so a problem there can show no earlier than
 * in enterMap.
 */
#include "support/MapRoad.h"

#include "dispatch/GameDataBodies.h"
#include "foundation/RecordStore.h"
#include "login/LoginScreen.h"
#include "app/MainCanvas.h"

namespace testsupport {

bool MapRoad::logIn() {
    if (!client_.connect()) return false;
    // The account is stored before the login screen is made and doLogin runs, since the login is
    // to use these stored values.
    RecordStore::saveString("acc", "hero");
    RecordStore::saveString("pass", "secret");
    auto login = std::make_shared<LoginScreen>();
    MainCanvas::loginScreen = login;
    login->switchToMe();
    login->doLogin();
    const auto frame = client_.awaitFrame(-29);
    return frame && !frame->payload.empty() && frame->payload[0] == 0;
}

bool MapRoad::loadGameData() {
    return loadGameData(dispatchtest::mapBody(6));
}

bool MapRoad::loadGameData(const std::vector<int8_t>& mapGroup) {
    using namespace dispatchtest;
    // The bodies below are built with the numbers announced here: dataBody(5), mapBody(6) in the
    // overload without arguments, skillBody(7) and itemBody(8, part). Change them together.
    client_.send(versions(5, 6, 7, 8));
    if (!client_.awaitFrame(-87)) return false;
    const auto data = dataBody(5);
    client_.server().sendFrame(-87, std::vector<uint8_t>(data.begin(), data.end()), true);
    client_.send(notMap(6, mapGroup));
    client_.send(notMap(7, skillBody(7)));
    for (int8_t part : {0, 1, 100, 2}) client_.send(notMap(8, itemBody(8, part)));
    // Looks at up to four -28 frames, passing over those whose first byte is not 13. Only after a
    // 13 is the -38 awaited; a missing frame or a fourth without 13 fails the step.
    for (int i = 0; i < 4; ++i) {
        const auto frame = client_.awaitFrame(-28);
        if (!frame) return false;
        if (!frame->payload.empty() && frame->payload[0] == 13) return client_.awaitFrame(-38).has_value();
    }
    return false;
}

void MapRoad::sendTileTypesAndTask(int16_t taskId, int8_t step) {
    client_.send(MessageBuilder(-82).writeByte(1).writeByte(1).writeInt(2).writeByte(1).writeByte(1));
    MessageBuilder task(40);
    task.writeShort(taskId).writeByte(step).writeUTF("Task").writeUTF("Detail").writeByte(1);
    task.writeUTF("Step").writeByte(0).writeShort(0).writeUTF("Info").writeShort(0);
    client_.send(task);
}

std::optional<LoopbackServer::Frame> MapRoad::enterMap(const MapHeader& header, const MapBody& body,
                                                       int32_t width, int32_t height, int32_t groundRow,
                                                       bool packaged) {
    client_.send(mapMessage(header, body));
    if (!packaged) {
        // The size is checked before the bytes are read. The map id travels as one byte, so it is
        // compared after the same cut: 21 stays 21, 300 would become 44.
        const auto ask = client_.awaitFrame(-28);
        // -28/10 names the map whose grid the client lacks.
        if (!ask || ask->payload.size() < 2 || ask->payload[0] != 10 ||
            ask->payload[1] != static_cast<uint8_t>(header.mapId))
            return std::nullopt;
        client_.send(tileGridMessage(width, height, groundRow));
    }
    return client_.awaitFrame(-7);
}

void MapRoad::tick(int n) {
    for (int i = 0; i < n; ++i) client_.host().tick();
}

MyCharacter MapRoad::defaultCharacter() {
    MyCharacter me;
    me.id = 1;
    me.name = "Hero";
    me.skills = {3};
    me.bag = {ItemRecord{2, 1}};
    return me;
}

MapHeader MapRoad::defaultHeader() {
    MapHeader header;
    header.mapId = 21;
    header.mapName = "Town";
    header.tileSetId = 1;
    return header;
}

// Everything stands on y 192, the top of ground row 8 that run() passes (8 x 24), and the exit's
// lower edge is there too. Moving the row means moving these values with it.
MapBody MapRoad::defaultBody() {
    MapBody body;
    body.x = 96;
    body.y = 192;  // on a cell boundary, ground below
    body.exits = {MapExit{0, 168, 24, 192, false, false, "West"}};
    body.mobs = {MapMob{0, 100, 240, 192}, MapMob{0, 100, 300, 192}};
    body.npcs = {MapNpc{6, 48, 192}, MapNpc{0, 360, 192}};
    body.items = {MapGroundItem{5, 2, 150, 192}};
    return body;
}

bool MapRoad::run() {
    if (!logIn() || !loadGameData()) return false;
    sendTileTypesAndTask();
    sendMyCharacter(defaultCharacter());
    // packaged stays false, so this expects a client that has no tile file for map 21 and asks for
    // the grid.
    return enterMap(defaultHeader(), defaultBody(), 20, 20, 8).has_value();
}

}  // namespace testsupport
