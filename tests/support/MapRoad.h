#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "support/CharMessages.h"
#include "support/DispatchClient.h"
#include "support/MapMessages.h"

namespace testsupport {

// The scripted road from a connected client to a map with actors, over the loopback server: the
// stored-account login, the game data versions with minimal group bodies, the tile types, a task, my
// character and the map (with its grid when no tile file is packaged). Each step reports whether the
// client answered as expected; later tests start their scenarios where the road ends.
class MapRoad {
  public:
    explicit MapRoad(DispatchClient& client) : client_(client) {}

    // Key exchange, client information and the login request (-29/0) of a stored account.
    bool logIn();
    // -28/4 with new versions, the four groups answered, then the client's -28/13 and -38.
    bool loadGameData();
    // The same with a map group body of the caller's (maps, npc and monster templates).
    bool loadGameData(const std::vector<int8_t>& mapGroup);
    // -82: tile set 1 whose tile 1 is ground; 40: a task past every npc filter.
    void sendTileTypesAndTask(int16_t taskId = 20, int8_t step = 0);
    void sendMyCharacter(const MyCharacter& me) { client_.send(myCharacterMessage(me)); }
    // -24; without a packaged tile file the client's -28/10 is answered with a grid whose ground row is
    // groundRow. The client's first -7 after the map, if any.
    std::optional<LoopbackServer::Frame> enterMap(const MapHeader& header, const MapBody& body, int32_t width,
                                                  int32_t height, int32_t groundRow, bool packaged = false);
    // The whole road with the defaults below.
    bool run();
    // Ticks the client n times.
    void tick(int n);

    // What run() sends: my character of class 0 with skill 3, a map of 20 x 20 cells whose row 8 is
    // ground, an exit, two monsters, two npcs (one of template 6) and one ground item.
    static MyCharacter defaultCharacter();
    static MapHeader defaultHeader();
    static MapBody defaultBody();

  private:
    DispatchClient& client_;
};

}  // namespace testsupport
