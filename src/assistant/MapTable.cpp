/*
 * Builds the graph of map links that the route search reads, and resolves map names, waypoints and
 * capsule use. tick drives a build while isBuildingGraph is set: buildGraph adds the fixed links
 * and those that depend on my character, then a capsule may be used, and later ticks wait for the
 * transport list, whose destinations addCapsuleLinks appends for the current map. Links are kept
 * in the order they are added, which settles ties between routes, so moving an add step can change
 * the chosen road.
 */
#include "assistant/MapTable.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "actors/Char.h"
#include "actors/Task.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/InfoBar.h"
#include "assistant/TravelRunner.h"
#include "foundation/SysUtil.h"
#include "net/GameSession.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

const std::string kHome = "Về nhà";
const std::string kStation = "Trạm tàu vũ trụ";
const std::string kOldPlace = "Về chỗ cũ: ";
const std::string kStoneForest = "Rừng đá";

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string withoutAll(std::string text, const std::string& removed) {
    // The search goes on where the last piece was cut out. The removed text must not be empty, or
    // the loop would find it at the same place for ever.
    for (auto at = text.find(removed); at != std::string::npos; at = text.find(removed, at))
        text.erase(at, removed.size());
    return text;
}

int32_t firstIdNamed(const std::string& name) {
    const auto& names = MapTable::mapNames;
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int32_t>(found - names.begin());
}

}  // namespace

std::shared_ptr<MapTable> MapTable::getInstance() {
    initTables();
    if (!instance) instance = std::make_shared<MapTable>();
    return instance;
}

void MapTable::tick() {
    if (!isBuildingGraph) return;
    // The waiting flag lets the graph be built and a capsule used only once per build; later ticks
    // go straight to the wait.
    if (!isWaitingTransportList) {
        buildGraph();
        if (canUseSpecialCapsule()) {
            TravelRunner::useSpecialCapsuleItem();
            startWaiting();
        } else if (canUseNormalCapsule()) {
            TravelRunner::useNormalCapsuleItem();
            startWaiting();
        } else {
            // Without a usable capsule the build ends in this very tick, with no capsule links.
            isBuildingGraph = false;
        }
    }
    if (!isWaitingTransportList) return;
    // The wait ends when the list is ready or the time is up. In the second case the graph stays
    // as built, so the journey can still use the other links.
    if (isTransportListPending() && SysUtil::nowMillis() - waitStartedAt < kTransportListWaitMillis) return;
    // A graph dropped meanwhile belongs to no journey: the next one builds its own.
    if (!isTransportListPending() && graph) addCapsuleLinks();
    isBuildingGraph = false;
    isWaitingTransportList = false;
}

void MapTable::startWaiting() {
    isWaitingTransportList = true;
    waitStartedAt = SysUtil::nowMillis();
}

void MapTable::buildGraph() {
    initTables();
    fillMissingNames();
    graph.emplace();
    // Each step is guarded on its own: a bad row ends the table links, but the rows before it stay
    // and the chains are still added.
    runGuarded([this] { addTableLinks(); });
    runGuarded([this] { addChainLinks(); });
    addHomeLinks();
    addStationLink();
    addTaskLink();
}

void MapTable::addTableLinks() {
    for (const auto& row : MAP_LINK_ROWS) {
        // A row holds from, to, type and then any number of further values: {1, 2, 0, 5} links 1
        // to 2 with type 0 and info {5}. The size is tested first so that row[2] exists. A row of
        // three gives an empty info list, whereas chain links have none at all.
        if (row.size() < 3 || row[2] < 0 || row[2] > static_cast<int32_t>(MapLinkType::Capsule)) {
            throw std::invalid_argument("Lỗi bảng liên kết bản đồ");
        }
        addLink(row[0], row[1], static_cast<MapLinkType>(row[2]),
                std::vector<int32_t>(row.begin() + 3, row.end()));
    }
}

void MapTable::addChainLinks() {
    for (const auto& chain : MAP_CHAINS) {
        for (size_t j = 0; j < chain.size(); ++j) {
            // A chain links neighbours both ways: 1, 2, 3 gives 1 to 2, 2 to 1, 2 to 3 and 3 to 2.
            // For each map the link back is added before the link onward.
            if (j > 0) addLink(chain[j], chain[j - 1], MapLinkType::AutoWaypoint, std::nullopt);
            if (j + 1 < chain.size())
                addLink(chain[j], chain[j + 1], MapLinkType::AutoWaypoint, std::nullopt);
        }
    }
}

void MapTable::addHomeLinks() {
    const int32_t p = myPlanet();
    // For planet 1 this joins maps 7 and 22 in both directions.
    addLink(p * 7, p + 21, MapLinkType::AutoWaypoint, std::nullopt);
    addLink(p + 21, p * 7, MapLinkType::AutoWaypoint, std::nullopt);
}

void MapTable::addStationLink() {
    // One way only: from 84 to map 24, 25 or 26 for planet 0, 1 or 2.
    addLink(84, myPlanet() + 24, MapLinkType::NpcMenu, std::vector<int32_t>{10, 0});
}

void MapTable::addTaskLink() {
    const auto task = Char::getOwnCharacter()->task;
    if (task && task->taskId > 30) addLink(19, 109, MapLinkType::NpcMenu, std::vector<int32_t>{12, 0});
}

void MapTable::addLink(int32_t from, int32_t to, MapLinkType type, std::optional<std::vector<int32_t>> info) {
    // This has to come first: it creates a missing graph, which the next line dereferences.
    ensureLinkList(from);
    (*graph)[from].emplace_back(to, type, std::move(info));
}

void MapTable::ensureLinkList(int32_t mapId) {
    if (!graph) graph.emplace();
    // try_emplace leaves an existing list as it is, so repeated calls lose no links.
    graph->try_emplace(mapId);
}

bool MapTable::hasLinks(int32_t mapId) const {
    return graph && graph->count(mapId) > 0;
}

const std::vector<MapKindInfo>* MapTable::getLinks(int32_t mapId) const {
    if (!graph) return nullptr;
    const auto found = graph->find(mapId);
    return found == graph->end() ? nullptr : &found->second;
}

void MapTable::addCapsuleLinks() {
    const int32_t current = TileMap::mapId;
    ensureLinkList(current);
    const auto& panel = MainCanvas::panel;
    if (!panel) return;
    for (size_t i = 0; i < panel->mapNames.size(); ++i) {
        // The link's info is the row's position in the panel's list. Rows whose name is unknown
        // are skipped but still counted, so the positions of the later ones stay right.
        const int32_t id = findMapId(panel->mapNames[i]);
        if (id != -1)
            addLink(current, id, MapLinkType::Capsule, std::vector<int32_t>{static_cast<int32_t>(i)});
    }
}

int32_t MapTable::findMapId(const std::string& text) {
    initTables();
    const int32_t p = myPlanet();
    // These two captions depend on my planet: for planet 2 they mean maps 23 and 26. Any other
    // caption without the old-place prefix is looked up by name, where the lowest id wins if
    // several maps share it.
    if (text == kHome) return p + 21;
    if (text == kStation) return p + 24;
    if (text.find(kOldPlace) == std::string::npos) return firstIdNamed(text);
    const std::string rest = withoutAll(text, kOldPlace);
    const int32_t old = AutoTravel::oldPlaceMapId;
    // The remembered map is taken only when its name matches the caption, so an outdated id falls
    // through to the lookup by name.
    if (old >= 0 && old < static_cast<int32_t>(mapNames.size()) && mapNames[static_cast<size_t>(old)] == rest)
        return old;
    // A name two maps share cannot tell which one was the old place.
    if (rest == kStoneForest) return -1;
    return firstIdNamed(rest);
}

std::shared_ptr<Waypoint> MapTable::findWaypointTo(int32_t mapId) {
    initTables();
    if (mapId < 0 || mapId >= static_cast<int32_t>(mapNames.size())) return nullptr;
    const std::string& name = mapNames[static_cast<size_t>(mapId)];
    for (const auto& waypoint : TileMap::waypoints) {
        // The caption's lines are joined with spaces first, so a name wrapped in the popup still
        // equals the table's; the whole name has to match.
        if (waypoint && waypoint->popup && waypointCaption(*waypoint->popup) == name) return waypoint;
    }
    return nullptr;
}

std::string MapTable::waypointCaption(const InfoBubble& popup) {
    std::string caption;
    for (size_t i = 0; i < popup.lines.size(); ++i) caption += (i > 0 ? " " : "") + popup.lines[i];
    return trimmed(caption);
}

// On a map 1000 wide, a waypoint ending at 50 gives 15, one beginning at 950 gives 985, and one
// beginning at 400 gives 430.
int32_t MapTable::standX(const Waypoint& waypoint) {
    const int32_t w = TileMap::pixelWidth();
    if (waypoint.maxX < 60) return 15;
    if (w - 60 < waypoint.minX) return w - 15;
    return waypoint.minX + 30;
}

bool MapTable::isMeDead() {
    const auto me = Char::getOwnCharacter();
    return me->state == 14 || me->hp <= 0;
}

bool MapTable::canAct() {
    return !Char::isLoadingMap && !Char::exitRequested && !GameSession::isQueueOnHold;
}

bool MapTable::hasNormalCapsule() {
    return AutoAssistant::findBagItemByTemplate(kNormalCapsule) != nullptr;
}

bool MapTable::hasSpecialCapsule() {
    return AutoAssistant::findBagItemByTemplate(kSpecialCapsule) != nullptr;
}

bool MapTable::canUseNormalCapsule() {
    return !isMeDead() && AutoTravel::isNormalCapsuleOn && hasNormalCapsule();
}

bool MapTable::canUseSpecialCapsule() {
    return !isMeDead() && AutoTravel::isSpecialCapsuleOn && hasSpecialCapsule();
}

bool MapTable::isTransportListPending() {
    return !AutoTravel::isTransportListReady;
}

void MapTable::buildGroups() {
    initTables();
    groups.clear();
    // The groups are copied, so naming and filtering them below leaves MAP_GROUPS unchanged for
    // the next call.
    runGuarded([this] { groups.insert(groups.end(), MAP_GROUPS.begin(), MAP_GROUPS.end()); });
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].nameGroup.empty()) groups[i].nameGroup = untitledGroupName(i, groups[i]);
    }
    // Comes after the naming, so untitledGroupName still sees the full list of maps.
    filterHomes();
}

void MapTable::filterHomes() {
    const int32_t ownHome = myPlanet() + 21;
    for (auto& group : groups) {
        // Of maps 21 to 23 only my own planet's stays: planet 0 keeps 21 and loses 22 and 23.
        std::erase_if(group.idMaps, [ownHome](int32_t id) { return id >= 21 && id <= 23 && id != ownHome; });
    }
}

// Turns a failed step into a line on the information bar and lets the caller go on. What the step
// had done before it threw is kept, and exceptions not derived from std::exception pass through.
void MapTable::runGuarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        if (GameScreen::infoBar) GameScreen::infoBar->addInfo(e.what(), 0);
    }
}

int32_t MapTable::myPlanet() {
    return Char::getOwnCharacter()->planet;
}
