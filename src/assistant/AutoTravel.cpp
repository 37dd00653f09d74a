/*
 * Connects chat commands, ticks and server events to the journey that TravelRunner carries out. A
 * travel command starts or cancels a journey, tick moves it on, and a refusal from the server
 * stops it. isTransportListReady tells a list the journey waits for from one to show to the
 * player. The ship shortcut applies a transport's end state at once instead of letting the ship
 * run.
 */
#include "assistant/AutoTravel.h"

#include "actors/Char.h"
#include "actors/TransportShip.h"
#include "app/MainCanvas.h"
#include "assistant/ChatArgs.h"
#include "assistant/InfoBar.h"
#include "assistant/MapTable.h"
#include "assistant/TravelRunner.h"
#include "dispatch/MessageDispatcher.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

const std::string kTravel = "xmp";
const std::string kCancelled = "Đã hủy Dove";
const std::string kRefused = "Bạn chưa thể đến khu vực này";

void addInfo(const std::string& text) {
    if (GameScreen::infoBar) GameScreen::infoBar->addInfo(text, 0);
}

}  // namespace

void AutoTravel::tick() {
    // The graph step comes first, so a journey stepped in the same tick sees its result.
    if (const auto& table = MapTable::instance; table && table->isBuildingGraph) table->tick();
    if (isTravelling) TravelRunner::tick();
}

bool AutoTravel::handleChatCommand(const std::string& text) {
    const bool isTravel = text == kTravel || ChatArgs::matches<int32_t>(text, kTravel);
    if (isTravel) {
        // While travelling, any travel command only cancels, even one with a new map number; it
        // must be typed again to set out for that map.
        if (isTravelling) {
            TravelRunner::stop();
            addInfo(kCancelled);
        } else if (text == kTravel) {
            TravelRunner::showMapChooser();
        } else if (const int32_t target = ChatArgs::parse<int32_t>(text, kTravel); target < 0) {
            // No map has a negative id: no journey starts, so say there is no road now.
            addInfo("Không tìm thấy đường đi");
        } else {
            TravelRunner::setTarget(target);
        }
        return true;
    }
    if (text == "csb") {
        toggleCapsule(isNormalCapsuleOn, "Sử dụng capsule thường Dove: ");
        return true;
    }
    if (text == "csdb") {
        toggleCapsule(isSpecialCapsuleOn, "Sử dụng capsule đặc biệt Dove: ");
        return true;
    }
    return false;
}

void AutoTravel::toggleCapsule(bool& isOn, const std::string& label) {
    isOn = !isOn;
    addInfo(label + (isOn ? "Bật" : "Tắt"));
}

void AutoTravel::onServerText(const std::string& text) {
    // Rises even when the same line comes twice, so a reader can tell a repeat from no new text.
    ++serverTextCount;
    lastServerText = text;
    if (text == kRefused) TravelRunner::stop();
}

void AutoTravel::onTransportList() {
    // The first list after a capsule use only sets the flag and returns, which keeps the panel
    // closed during a journey. A list that arrives with the flag already set opens the panel.
    if (!isTransportListReady) {
        isTransportListReady = true;
        return;
    }
    if (const auto& panel = MainCanvas::panel) {
        panel->showDestinations();
        panel->show();
    }
}

// The dispatcher's failure path runs the same code.
void AutoTravel::requestReload() {
    MessageDispatcher::requestReload();
}

void AutoTravel::requestMapChange(int32_t row) {
    // Must run before the request: once the map changes, the character no longer stands at the old
    // place.
    TravelRunner::rememberOldPlace();
    RequestSender::getInstance().requestMagicTree(row);
}

int32_t AutoTravel::findGroundY(int32_t x) {
    // Searches from the top down, so the highest ground in the column wins. A hit at k = 5 probes
    // y 194 and returns 192; the last probe, k = 29, is at 770 and returns 768.
    for (int32_t k = 0; k < 30; ++k) {
        if (TileMap::tileTypeAt(x, 74 + 24 * k, 2)) return 72 + 24 * k;
    }
    return 770;
}

bool AutoTravel::processRemoval(TransportShip& ship) {
    if (ship.isMe) {
        const CharPtr me = Char::getOwnCharacter();
        if (ship.type == 0) {
            MessageDispatcher::isQueueOnHold = false;
        } else {
            me->isTeleportHidden = false;
        }
        // The height is set before the move is sent, so the ground position is in place by then.
        me->cy = findGroundY(me->cx);
        RequestSender::getInstance().sendCharMove();
    } else if (const CharPtr c = GameScreen::findCharInMap(ship.charId)) {
        // For another player, type 0 takes the character off the map's list and other types make
        // it visible again. If the character is not found, only the ship is removed.
        if (ship.type == 0) {
            GameScreen::chars.remove(c);
        } else {
            c->isTeleportHidden = false;
        }
    }
    for (int32_t i = 0; i < TransportShip::ships.size(); ++i) {
        // Matched by address. The list entry may be the ship's last owner, so do not read ship
        // after removeAt.
        if (TransportShip::ships.at(i).get() == &ship) {
            TransportShip::ships.removeAt(i);
            break;
        }
    }
    return true;
}
