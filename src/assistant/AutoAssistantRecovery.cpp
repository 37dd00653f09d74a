/*
 * Brings the character back after an interruption: return to the saved map, zone and spot, log in
 * again, or go back to a saved zone; it also runs the two-skill attack on a boss and the
 * treasure-map entry. The long jobs are coroutines that alternate a request with a wait and then
 * test the live game state again. gobackThread and reconnectThread merely start theirs through
 * AssistantTasks, and gobackSteps runs gobackZoneThread as its last part. Most loops end on a
 * changed map, the quit key or a limit, so each turn has to read that state afresh.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/BeanTreeNpc.h"
#include "actors/Char.h"
#include "actors/MapItem.h"
#include "actors/Skill.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantLines.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/InfoBar.h"
#include "assistant/TravelRunner.h"
#include "foundation/CodePoints.h"
#include "foundation/SysUtil.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "net/RequestSender.h"
#include "platform/HeldKeys.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
constexpr int32_t kFireKey = -5;
constexpr int32_t kConnected = 2;
constexpr int32_t kTreasureMap = 5, kTreasureNpc = 13;
constexpr int32_t kFirstSkillIcon = 3783, kSecondSkillIcon = 540;
// Limits where the server never lets the task finish.
constexpr int64_t kGobackTravelLimitMs = 300000;
constexpr int32_t kGobackZoneAttempts = 60;
constexpr int64_t kReturnToZoneLimitMs = 30000;
constexpr int32_t kSkillAttempts = 40;

using assistantlines::addInfo;
using assistantlines::isQuitKeyHeld;
using assistantlines::trimmedLower;

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

bool isAlive(const AutoAssistant::CharPtr& c) {
    // Positive hp is not enough, because the pointer keeps a character alive in memory after it
    // has left the zone's list.
    return c && c->hp > 0 && GameScreen::chars.contains(c);
}

bool isMenuShown() {
    return MainCanvas::menu && MainCanvas::menu->isShown;
}

// One scan of the boat's menu: true when the level entry was chosen and the menu stage is over.
bool scanTreasureMenu() {
    // The menu is dereferenced without a test, so call this right after isMenuShown has returned
    // true.
    const auto menu = MainCanvas::menu;
    for (int32_t i = 0; i < menu->commands.size(); ++i) {
        const auto command = menu->commands.at(i);
        if (!command) continue;
        const std::string caption = trimmedLower(command->caption);
        const bool talk = contains(caption, "nói") || contains(caption, "kho báu");
        // An entry that matches a talk text counts as talk even if it also names a level. The
        // function then returns false and the caller scans again, since the level entry is
        // expected in the following menu.
        if (!talk && !contains(caption, "cấp độ")) continue;
        // The entry must be selected before the key press, because the press carries no entry of
        // its own.
        menu->selected = i;
        MainCanvas::keyPressed(kFireKey);
        return !talk;
    }
    return false;
}
}  // namespace

void AutoAssistant::gobackThread() {
    AssistantTasks::start(AssistantTasks::Kind::Goback, gobackSteps);
}

AssistantTask AutoAssistant::gobackSteps() {
    co_await AssistantTasks::wait(5000);
    auto& sender = RequestSender::getInstance();
    const auto tree = GameScreen::beanTree;
    // Beans are harvested just on the map whose id is planet + 21, so planet 0 needs map 21 and
    // planet 2 needs map 23, and just when the tree has finished growing and holds some.
    if (tree && !tree->growing && tree->beans > 0 && TileMap::mapId == Char::getOwnCharacter()->planet + 21) {
        sender.sendByte34b(1);
        co_await AssistantTasks::wait(500);
        MainCanvas::keyPressed(kFireKey);
        co_await AssistantTasks::wait(1000);
    }
    // The list changes while the task waits, so the walk goes over the items seen now.
    std::vector<std::shared_ptr<MapItem>> items(GameScreen::items.begin(), GameScreen::items.end());
    for (const auto& item : items) {
        if (!item) continue;
        // Moves along x alone and keeps cy. The waits before and after the request make the walk
        // last about two seconds per item.
        Char::getOwnCharacter()->cx = item->x;
        sender.sendCharMove();
        co_await AssistantTasks::wait(1000);
        sender.pickUpItem(item->itemMapID);
        co_await AssistantTasks::wait(1000);
    }
    TravelRunner::setTarget(gobackMapId);
    // The clock starts after the item walk, so the five-minute limit covers the journey alone. The
    // target has to be set before the loop, which gives up as soon as no journey is running.
    const int64_t start = SysUtil::nowMillis();
    while (TileMap::mapId != gobackMapId) {
        // A journey that stopped short, "q" or a map that never comes ends the return.
        if (!AutoTravel::isTravelling || isQuitKeyHeld() ||
            SysUtil::nowMillis() - start >= kGobackTravelLimitMs)
            co_return;
        co_await AssistantTasks::wait(100);
    }
    // Switched on upon arrival, before the zone change, so attacking stays on even if
    // gobackZoneThread gives up early.
    GameScreen::autoAttackOn = true;
    co_await AssistantTasks::subStep(AssistantTasks::Kind::Goback, gobackZoneThread());
}

AssistantTask AutoAssistant::gobackZoneThread() {
    // attempts counts the requests sent, about one a second, so the limit of 60 amounts to roughly
    // a minute. Giving up skips the teleport below, as the saved spot belongs to the saved zone.
    for (int32_t attempts = 0; TileMap::zoneId != gobackZoneId;) {
        if (attempts == kGobackZoneAttempts || isQuitKeyHeld()) co_return;
        co_await AssistantTasks::wait(1000);
        // The zone may have changed during the wait; testing again saves a needless request.
        if (TileMap::zoneId == gobackZoneId) break;
        RequestSender::getInstance().requestChangeZone(gobackZoneId, -1);
        ++attempts;
    }
    co_await AssistantTasks::wait(2000);
    teleportTo(gobackX, gobackY);
    GameScreen::autoAttackOn = true;
}

void AutoAssistant::reconnectThread() {
    AssistantTasks::start(AssistantTasks::Kind::Reconnect, reconnectSteps);
}

AssistantTask AutoAssistant::reconnectSteps() {
    co_await AssistantTasks::wait(1000);
    MainCanvas::startOKDialog("Vui Lòng Đợi 25 Giây...");
    // Together with the first second this makes 24 seconds before the connection is looked at.
    co_await AssistantTasks::wait(23000);
    // This loop has no limit: the server screen is brought up again every second until the state
    // reads connected.
    while (ServerSelectScreen::connectionState != kConnected) {
        if (!MainCanvas::serverSelectScreen)
            MainCanvas::serverSelectScreen = std::make_shared<ServerSelectScreen>();
        MainCanvas::serverSelectScreen->switchToMe();
        co_await AssistantTasks::wait(1000);
    }
    if (!MainCanvas::loginScreen) MainCanvas::loginScreen = std::make_shared<LoginScreen>();
    co_await AssistantTasks::wait(1000);
    // Another screen may have dropped it meanwhile.
    if (!MainCanvas::loginScreen) MainCanvas::loginScreen = std::make_shared<LoginScreen>();
    // The member may hold another kind of screen; the cast then gives null and the task ends
    // without logging in.
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    if (!login) co_return;
    login->switchToMe();
    login->doLogin();
}

AssistantTask AutoAssistant::returnToSavedZone() {
    if (!isReturnToZone || savedZoneId < 0) co_return;
    // Copies the zone and the map, so a new saved zone during the waits does not shift the goal,
    // and a change of map ends the attempt.
    const int32_t zone = savedZoneId, mapId = TileMap::mapId;
    const int64_t start = SysUtil::nowMillis();
    while (TileMap::zoneId != zone) {
        if (!isReturnToZone || TileMap::mapId != mapId || isQuitKeyHeld()) co_return;
        if (SysUtil::nowMillis() - start >= kReturnToZoneLimitMs) co_return;
        RequestSender::getInstance().requestChangeZone(zone, -1);
        // The request's own throttle drops repeats within 500 ms.
        co_await AssistantTasks::wait(500);
    }
}

AssistantTask AutoAssistant::twoSkillThread() {
    const auto me = Char::getOwnCharacter();
    const auto first = findSkillByIcon(kFirstSkillIcon), second = findSkillByIcon(kSecondSkillIcon);
    const auto boss = findAttackableBoss();
    if (!boss) co_return;
    // Setting the focus may not take at once, so it is repeated, with a yield in between, until it
    // holds or the boss is gone.
    while (me->charFocus != boss) {
        if (!isAlive(boss)) co_return;
        me->setFocus(boss);
        if (me->charFocus != boss) co_await AssistantTasks::wait(0);
    }
    const auto screen = GameScreen::getInstance();
    // Each phase also ends when the boss is gone or the skill never takes.
    for (int32_t attempt = 0; first && attempt < kSkillAttempts && isAlive(boss); ++attempt) {
        // A skill whose lastUsedAt is 0 counts as never used, and its cooldown is ignored. Once it
        // has been used and is cooling down, the phase has done its work and ends.
        if (skillCooldownLeft(*first) > 0 && first->lastUsedAt != 0) break;
        if (me->mp < first->manaCost) break;
        screen->selectSkill(first);
        // Forty tries at 250 ms bound this phase to ten seconds; a skill that was not found skips
        // it through the loop condition.
        co_await AssistantTasks::wait(250);
    }
    for (int32_t attempt = 0; second && attempt < kSkillAttempts; ++attempt) {
        // The first wait is longer, to let the first skill play out. The checks follow the wait,
        // so they see fresh values; the phase lasts at most 1000 + 39 × 250 = 10,750 ms.
        co_await AssistantTasks::wait(attempt == 0 ? 1000 : 250);
        if (!isAlive(boss)) break;
        if (second->lastUsedAt != 0 && skillCooldownLeft(*second) > 0) break;
        if (me->mp < second->manaCost) break;
        screen->selectSkill(second);
    }
}

AssistantTask AutoAssistant::treasureMapThread(int32_t level) {
    auto& sender = RequestSender::getInstance();
    // Repeats the whole dialogue until the character leaves the map, as a single pass may fail to
    // get through.
    while (TileMap::mapId == kTreasureMap) {
        if (isQuitKeyHeld()) {
            addInfo("Auto BDKB đã tắt");
            co_return;
        }
        sender.openNpcMenu(kTreasureNpc);
        // If no menu is up right after the request, the scan is skipped and the form is sent
        // directly; the next pass opens the menu again.
        while (isMenuShown()) {
            if (scanTreasureMenu()) {
                co_await AssistantTasks::wait(500);
                break;
            }
            co_await AssistantTasks::wait(500);
            if (isQuitKeyHeld()) {
                addInfo("Auto BDKB đã tắt");
                co_return;
            }
        }
        // The level goes out as text, so 80 is sent as "80", and the confirmation must follow it.
        sender.sendInputForm({std::to_string(level)});
        sender.confirmMenu(kTreasureNpc, 0);
        co_await AssistantTasks::wait(500);
    }
    // Reached once the map is no longer the treasure map, including when the task was started
    // elsewhere; the quit key leaves earlier with its own message.
    addInfo("Hết tiền xuống xe");
}
