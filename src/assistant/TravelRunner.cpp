/*
 * Carries a character over several maps one link at a time. setTarget stores the goal, and tick
 * then has MapTable build the graph, has MapRouteFinder turn it into a route, sends the requests
 * of one step and compares the current map id with the route to see whether that step worked. A
 * map that fits neither end of the step sets needReroute, which throws away graph and route. The
 * journey state is static and is used together with the AutoTravel flags and the MapTable graph;
 * stop clears the target, the route and that graph. The chooser menus feed the same path, since a
 * chosen map ends in setTarget.
 */
#include "assistant/TravelRunner.h"

#include <exception>

#include "actors/Char.h"
#include "actors/ItemTime.h"
#include "actors/MapKindInfo.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/AutoTravel.h"
#include "assistant/InfoBar.h"
#include "assistant/MapRouteFinder.h"
#include "assistant/MapTable.h"
#include "foundation/ObjectList.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

void addInfo(const std::string& text) {
    if (GameScreen::infoBar) GameScreen::infoBar->addInfo(text, 0);
}

RequestSender& sender() { return RequestSender::getInstance(); }

// at() turns a list that is too short into an exception, which runStep catches; plain indexing
// would read past the end.
int32_t infoAt(const std::vector<int32_t>& info, size_t i) { return info.at(i); }

}  // namespace

const std::shared_ptr<TravelRunner> TravelRunner::instance = std::make_shared<TravelRunner>();

void TravelRunner::setTarget(int32_t mapId) {
    // Returning before the writes leaves a journey already under way with its target.
    if (mapId < 0) return;
    targetMapId = mapId;
    AutoTravel::isTravelling = true;
}

// A pause that is still running is not cut short here: waiting and stepSent keep their values, and
// stepIndex is set again when the next route is found.
void TravelRunner::stop() {
    targetMapId = -1;
    AutoTravel::isTravelling = false;
    needReroute = false;
    path.reset();
    const auto& table = MapTable::instance;
    if (!table) return;
    // Without a graph the next journey's first routing tick has to request a new one.
    table->graph.reset();
    // A transport list that never comes must not keep the next journey from starting.
    if (table->isWaitingTransportList) {
        table->isWaitingTransportList = false;
        table->isBuildingGraph = false;
        AutoTravel::isTransportListReady = true;
    }
}

void TravelRunner::tick() {
    if (isWaiting()) return;
    const auto table = MapTable::getInstance();
    if (table->isBuildingGraph) return;
    // A step sent at 0 ms sets a 300 ms pause. The first tick after it lands here and adds 100 ms,
    // so the map id is compared with the route after 400 ms at the earliest.
    if (stepSent) {
        waitMillis(100);
        stepSent = false;
        return;
    }
    // The graph goes together with the route, so the following ticks request a new graph and then
    // search from the map the character is on by then.
    if (needReroute) {
        table->graph.reset();
        path.reset();
        needReroute = false;
        return;
    }
    const int32_t cur = TileMap::mapId;
    if (!path) {
        if (!table->graph) {
            table->requestGraph();
            return;
        }
        path = MapRouteFinder::findRoute(cur, targetMapId);
        // Index 0 matches the route's first entry, the map passed to findRoute, so both must be
        // set together.
        stepIndex = 0;
        if (!path || path->empty()) {
            addInfo("Không tìm thấy đường đi");
            stop();
            return;
        }
    }
    const auto& route = *path;
    // A dead character on the target map has not arrived yet: the code below requests the revival
    // first, and the journey ends on a later tick.
    if (cur == route.back() && !MapTable::isMeDead()) {
        addInfo("Đã đến : " + TileMap::mapName);
        stop();
        return;
    }
    // With the route {5, 9, 12}, stepIndex 1 gives 2 < 3 and the next map is 12; stepIndex 2 gives
    // 3 < 3, so no step is left. Adding to the index instead of subtracting from size() keeps the
    // unsigned arithmetic from wrapping.
    const bool hasNext = stepIndex + 1 < route.size();
    // Still on the map the step leaves from, either because nothing was sent yet or because the
    // last try did not change the map. The same step is then sent again after each pause until the
    // map id changes.
    if (stepIndex < route.size() && cur == route[stepIndex]) {
        if (MapTable::isMeDead()) {
            sender().requestReviveA();
            // The route is computed again from whatever map the character is on after the revival.
            needReroute = true;
        } else if (!MapTable::canAct()) {
            // No step went out, so stepSent stays false and the next try follows without the extra
            // 100 ms.
            waitMillis(300);
            return;
        } else if (hasNext) {
            goToNextMap(route[stepIndex + 1]);
        }
        stepSent = true;
        waitMillis(300);
        return;
    }
    // The step worked. With the route {5, 9, 12}, stepIndex 0 and current map 9, the index becomes
    // 1 and the next tick sends the step from 9 to 12.
    if (hasNext && cur == route[stepIndex + 1]) {
        ++stepIndex;
        return;
    }
    needReroute = true;
}

// Takes the first link of the current map that leads to nextMap; further links to the same map are
// not tried. When none fits, the message is shown and tick still pauses and repeats the step.
void TravelRunner::goToNextMap(int32_t nextMap) {
    const auto* links = MapTable::getInstance()->getLinks(TileMap::mapId);
    if (links) {
        for (const auto& link : *links) {
            if (link.mapID != nextMap) continue;
            runStep(link);
            return;
        }
    }
    addInfo("Lỗi tải dữ liệu");
}

void TravelRunner::runStep(const MapKindInfo& link) {
    // Link data comes from tables that may be short: a missing field ends the step, not the journey.
    try {
        switch (link.type) {
            case MapLinkType::AutoWaypoint: stepWalkWaypoint(link); break;
            case MapLinkType::NpcMenu: stepTalkNpc(link); break;
            case MapLinkType::NpcPanel: stepNpcPanel(link); break;
            case MapLinkType::Position: stepMoveAndAct(link); break;
            case MapLinkType::Capsule: stepChangeMap(link); break;
        }
    } catch (const std::exception&) {
        addInfo("Lỗi tải dữ liệu");
    }
}

void TravelRunner::stepWalkWaypoint(const MapKindInfo& link) {
    const auto waypoint = MapTable::findWaypointTo(link.mapID);
    // Nothing is sent without a waypoint; tick comes back to this step after its pause.
    if (!waypoint) return;
    moveMeTo(MapTable::standX(*waypoint), waypoint->maxY);
    enterWaypoint(*waypoint);
}

// The first number of the link's info is the NPC and the rest are menu choices in order: {12, 1,
// 0} opens the menu of NPC 12, then confirms 1 and then 0. They go out one after another within a
// single tick.
void TravelRunner::stepTalkNpc(const MapKindInfo& link) {
    const auto& info = link.info.value();
    const int32_t npc = infoAt(info, 0);
    sender().openNpcMenu(npc);
    for (size_t j = 1; j < info.size(); ++j) sender().confirmMenu(npc, info[j]);
}

void TravelRunner::stepNpcPanel(const MapKindInfo& link) {
    const auto& info = link.info.value();
    // All three fields are read before the first request, so a short list throws without having
    // opened the menu.
    const int32_t npc = infoAt(info, 0), entry = infoAt(info, 1), row = infoAt(info, 2);
    sender().openNpcMenu(npc);
    // Maps 85 to 91 need two checks that other maps skip: the entry is looked up in the shown
    // menu, and the row is requested only while the panel lists the expected name. Until then the
    // row is held back and tick repeats the step.
    const bool toPlanet = isPlanetMap(link.mapID);
    sender().confirmMenu(npc, toPlanet ? visitEntry(entry) : entry);
    if (!toPlanet || isPlanetListShown(row)) sender().requestMagicTree(row);
}

// The entry of the open menu that offers the visit; the fallback when none does.
int32_t TravelRunner::visitEntry(int32_t fallback) {
    const auto& menu = MainCanvas::menu;
    // A closed menu keeps the commands of the last one.
    if (!menu || !menu->isShown) return fallback;
    for (int32_t i = 0; i < menu->commands.size(); ++i) {
        const auto command = menu->commands.at(i);
        // The position in the menu is what confirmMenu takes as the choice, so empty entries are
        // skipped but still counted.
        if (command && command->caption.find("Tham") != std::string::npos) return i;
    }
    return fallback;
}

bool TravelRunner::isPlanetListShown(int32_t row) {
    const auto& panel = MainCanvas::panel;
    // These checks keep both index expressions below in range: row is 0 to 6 and the panel has at
    // least 7 names.
    if (!panel || panel->mapNames.size() < 7 || row < 0 || row >= static_cast<int32_t>(planetNames.size()))
        return false;
    return panel->mapNames[static_cast<size_t>(row)] == planetNames[static_cast<size_t>(row)];
}

void TravelRunner::stepMoveAndAct(const MapKindInfo& link) {
    const auto& info = link.info.value();
    const int32_t x = infoAt(info, 0), y = infoAt(info, 1);
    // The exit requests take no coordinates, so the character has to be at the point before they
    // are sent.
    moveMeTo(x, y);
    sender().requestMapExit();
    sender().requestMapExitAlt();
}

void TravelRunner::stepChangeMap(const MapKindInfo& link) {
    // Read first, so that a missing field throws before the remembered map is overwritten.
    const int32_t row = infoAt(link.info.value(), 0);
    // Must come before the request, while TileMap::mapId is still the map being left.
    rememberOldPlace();
    sender().requestMagicTree(row);
}

// Sets the position directly and sends it. Without the effect three moves go out, for (100, 336)
// the rows 336, 337 and 336, so the character ends on the requested point either way.
void TravelRunner::moveMeTo(int32_t x, int32_t y) {
    const CharPtr me = Char::getOwnCharacter();
    const auto place = [&me](int32_t px, int32_t py) {
        me->cx = px;
        me->cy = py;
        sender().sendCharMove();
    };
    place(x, y);
    if (ItemTime::isMineActive(kFastMoveEffect)) return;
    place(x, y + 1);
    place(x, y);
}

void TravelRunner::enterWaypoint(Waypoint& waypoint) { waypoint.perform(Waypoint::ACTION_ENTER, nullptr); }

void TravelRunner::useSpecialCapsuleItem() {
    AutoTravel::isTransportListReady = false;
    sender().useItem(0, 1, 255, MapTable::kSpecialCapsule);
}

void TravelRunner::useNormalCapsuleItem() {
    AutoTravel::isTransportListReady = false;
    sender().useItem(0, 1, 255, MapTable::kNormalCapsule);
}

void TravelRunner::rememberOldPlace() { AutoTravel::oldPlaceMapId = TileMap::mapId; }

// Starts the pause from now; a pause already running is replaced, not extended.
void TravelRunner::waitMillis(int64_t ms) {
    waiting = true;
    waitStart = SysUtil::nowMillis();
    waitDuration = ms;
}

// Also clears the flag once the time is up. A 300 ms pause begun at 1000 still holds at 1299 and
// ends at 1300.
bool TravelRunner::isWaiting() {
    if (waiting && SysUtil::nowMillis() - waitStart >= waitDuration) waiting = false;
    return waiting;
}

void TravelRunner::showMapChooser() {
    const auto table = MapTable::getInstance();
    table->buildGroups();
    ObjectList<Command> commands;
    for (const auto& group : table->groups)
        commands.add(std::make_shared<Command>(group.nameGroup, instance, 1,
                                               std::make_shared<std::vector<int32_t>>(group.idMaps)));
    if (MainCanvas::menu) MainCanvas::menu->open(commands);
}

void TravelRunner::showGroupMaps(const std::vector<int32_t>& idMaps) {
    MapTable::initTables();
    ObjectList<Command> commands;
    for (const int32_t id : idMaps) {
        // An id without a name stays selectable: its caption is an empty line followed by the
        // number.
        const bool known = id >= 0 && id < static_cast<int32_t>(MapTable::mapNames.size());
        const std::string name = known ? MapTable::mapNames[static_cast<size_t>(id)] : std::string();
        commands.add(std::make_shared<Command>(name + "\n" + std::to_string(id), instance, 2,
                                               std::make_shared<int32_t>(id)));
    }
    if (MainCanvas::menu) MainCanvas::menu->open(commands);
}

// The cast is unchecked, so the type stored in p must match the action: a vector of ids for 1, a
// single int32_t for 2. The two menu builders above create exactly these pairs.
void TravelRunner::perform(int32_t action, std::shared_ptr<void> p) {
    if (!p) return;
    if (action == 1) showGroupMaps(*std::static_pointer_cast<std::vector<int32_t>>(p));
    if (action == 2) setTarget(*std::static_pointer_cast<int32_t>(p));
}
