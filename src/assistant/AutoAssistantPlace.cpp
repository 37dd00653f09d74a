/*
 * Holds the character in place, enters full zones by waiting for a free place, and runs the lag,
 * barracks and world-chat timers. The plain methods do at most one action per call behind a time
 * gate, whereas enterZoneThread is a coroutine that keeps running across waits. isEnteringZone is
 * its shared stop signal: clearing it elsewhere ends the wait at the next turn.
 */
#include <memory>
#include <string>

#include "actors/Char.h"
#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantLines.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "foundation/SysUtil.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "platform/HeldKeys.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kBarracksMapId = 27;
constexpr int32_t kBarracksNpc = 25;
constexpr int32_t kLagSeconds = 30;

using assistantlines::addInfo;
using assistantlines::isQuitKeyHeld;

// The zone's index in the zone list is its number; a zone outside the list has no place to wait for.
bool isInZoneList(int32_t zone) {
    return zone >= 0 && static_cast<size_t>(zone) < GameScreen::zonePlayers.size() &&
           static_cast<size_t>(zone) < GameScreen::zoneCapacity.size();
}

// Indexes both lists unchecked, so isInZoneList must have accepted the zone just before.
bool hasFreePlace(int32_t zone) {
    const auto index = static_cast<size_t>(zone);
    return GameScreen::zonePlayers[index] < GameScreen::zoneCapacity[index];
}

}  // namespace

void AutoAssistant::holdPosition() {
    if (!isLockPosition || SysUtil::nowMillis() - lastLockPositionMs <= 599) return;
    lastLockPositionMs = SysUtil::nowMillis();
    const auto me = Char::getOwnCharacter();
    // The time stamp is already taken here, so a dead character is looked at again about 600 ms
    // later rather than on the next call.
    if (me->state == 14 || me->hp <= 0) return;
    me->cx = lockX;
    me->cy = lockY;
    RequestSender::getInstance().sendCharMove();
}

AssistantTask AutoAssistant::enterZoneThread(int32_t zone) {
    isEnteringZone = true;
    enterZoneRow = zone;
    // The start is remembered because any change of map or zone ends the wait, even one that leads
    // somewhere else. If the character is already in the wanted zone, no request is sent.
    const int32_t mapId = TileMap::mapId, zoneId = TileMap::zoneId;
    addInfo("Vào Khu: " + std::to_string(zone));
    while (TileMap::mapId == mapId && TileMap::zoneId == zoneId && TileMap::zoneId != zone) {
        if (isQuitKeyHeld()) {
            addInfo("Đã dừng auto vào khu");
            break;
        }
        // The zone panel, a map load or a notice cleared the flag: stop where we stand.
        if (!isEnteringZone || !isInZoneList(zone)) break;
        // The request itself drops repeats less than 500 ms apart.
        if (hasFreePlace(zone)) RequestSender::getInstance().requestChangeZone(zone, -1);
        // Hands control back between turns; without it the zone lists, the key state and the flag
        // could not change while the loop runs.
        co_await AssistantTasks::wait(1);
    }
    isEnteringZone = false;
}

void AutoAssistant::checkLag() {
    // On other screens the timer is not even consulted, so the countdown stands still there.
    if (!std::dynamic_pointer_cast<GameScreen>(MainCanvas::currentScreen) || !isDue(lastLagTickMs, 1000))
        return;
    // Starting from 30, the thirtieth due tick reaches 0 and closes both sessions. The counter is
    // refilled first, so the next expiry is a full countdown away.
    if (--lagCountdown > 0) return;
    lagCountdown = kLagSeconds;
    GameSession::getInstance().close();
    SecondSession::getInstance().close();
    if (GameApp::canvas) GameApp::canvas->onDisconnected(true);
}

void AutoAssistant::autoBarracks() {
    if (!isAutoBarracks || !isDue(lastBarracksMs, 750)) return;
    // Read before the map test, so the switch can be turned off from any map.
    if (isQuitKeyHeld()) {
        isAutoBarracks = false;
        addInfo("Đã tắt auto doanh trại");
        return;
    }
    if (TileMap::mapId != kBarracksMapId) return;
    goToNpc(kBarracksNpc);
    auto& sender = RequestSender::getInstance();
    sender.openNpcMenu(kBarracksNpc);
    sender.confirmMenu(kBarracksNpc, 0);
}

void AutoAssistant::autoChat() {
    if (!isAutoWorldChat || !isDue(lastWorldChatMs, 5000)) return;
    // An empty text sends nothing but leaves the switch on, so chatting starts once a text is set.
    if (!worldChatText.empty()) RequestSender::getInstance().sendText71(worldChatText);
}
