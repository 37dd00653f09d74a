#include "assistant/AutoTravel.h"

#include "actors/Char.h"
#include "actors/TransportShip.h"
#include "dispatch/MessageDispatcher.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

int32_t AutoTravel::findGroundY(int32_t x) {
    for (int32_t k = 0; k < 30; ++k) {
        const int32_t y = 74 + 24 * k;
        if (TileMap::tileTypeAt(x, y, 2)) return y;
    }
    return -1;
}

bool AutoTravel::processRemoval(TransportShip& ship) {
    if (ship.isMe) {
        const CharPtr me = Char::getOwnCharacter();
        if (ship.type == 0) {
            MessageDispatcher::isQueueOnHold = false;
        } else {
            me->isTeleportHidden = false;
        }
        // Without ground below, my character stays at its height.
        if (const int32_t ground = findGroundY(me->cx); ground >= 0) me->cy = ground;
        RequestSender::getInstance().sendCharMove();
    } else if (const CharPtr c = GameScreen::findCharInMap(ship.charId)) {
        if (ship.type == 0) {
            GameScreen::chars.remove(c);
        } else {
            c->isTeleportHidden = false;
        }
    }
    for (int32_t i = 0; i < TransportShip::ships.size(); ++i) {
        if (TransportShip::ships.at(i).get() == &ship) {
            TransportShip::ships.removeAt(i);
            break;
        }
    }
    return true;
}
