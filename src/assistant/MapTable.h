#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/MapKindInfo.h"
#include "assistant/MapGroup.h"

class InfoBubble;
class Waypoint;

// How the maps connect: the built-in tables and, per journey, the map graph built from them, the
// player's planet and task, and the destinations a capsule offers.
//
// The map names and the chooser's place titles are game data, read once from the resource file
// kNamesPath: a short n, then n texts (the name of map 0, 1, ...; an empty text is a missing name), then a
// byte m and m texts (the titles of groups 2, 3, 4, 5, 6, 8 and 10 in that order). Texts are the
// record store's (a short byte count, then UTF-8). A missing name comes from the server's names
// (TileMap::mapNames), else it is the map id as text; a missing title is the group's number.
class MapTable {
  public:
    using Graph = std::unordered_map<int32_t, std::vector<MapKindInfo>>;
    static constexpr int32_t kMapCount = 166;
    static constexpr const char* kNamesPath = "/data/mapNames";
    // A transport list that does not come within this time ends the build without capsule links, so
    // that later journeys are not kept waiting.
    static constexpr int64_t kTransportListWaitMillis = 5000;
    static constexpr int32_t kNormalCapsule = 193, kSpecialCapsule = 194;

    static std::shared_ptr<MapTable> getInstance();
    static inline std::shared_ptr<MapTable> instance;

    // The built-in tables, filled by initTables on first use.
    static inline std::vector<std::string> mapNames;
    static inline std::vector<std::vector<int32_t>> MAP_LINK_ROWS;
    static inline std::vector<std::vector<int32_t>> MAP_CHAINS;
    static inline std::vector<MapGroup> MAP_GROUPS;
    static inline bool isTablesFilled = false;
    static void initTables();

    // Rebuilt each time the chooser opens.
    std::vector<MapGroup> groups;
    // None while no graph is built.
    std::optional<Graph> graph;
    bool isBuildingGraph = false;
    bool isWaitingTransportList = false;
    int64_t waitStartedAt = 0;

    void requestGraph() { isBuildingGraph = true; }
    // One step of the build, while isBuildingGraph is set.
    void tick();
    void buildGraph();
    void addLink(int32_t from, int32_t to, MapLinkType type, std::optional<std::vector<int32_t>> info);
    void ensureLinkList(int32_t mapId);
    bool hasLinks(int32_t mapId) const;
    // None when the map has no entry.
    const std::vector<MapKindInfo>* getLinks(int32_t mapId) const;
    void addCapsuleLinks();
    void buildGroups();

    // The map a row of the transport list names, or -1.
    static int32_t findMapId(const std::string& text);
    static std::shared_ptr<Waypoint> findWaypointTo(int32_t mapId);
    static std::string waypointCaption(const InfoBubble& popup);
    static int32_t standX(const Waypoint& waypoint);
    static bool isMeDead();
    static bool canAct();
    static bool hasNormalCapsule();
    static bool hasSpecialCapsule();
    static bool canUseNormalCapsule();
    static bool canUseSpecialCapsule();
    static bool isTransportListPending();

  private:
    void addTableLinks();
    void addChainLinks();
    void addHomeLinks();
    void addStationLink();
    void addTaskLink();
    void filterHomes();
    void startWaiting();
    // Runs one table's step; a failure ends that step with an information line and the build goes on.
    static void runGuarded(const std::function<void()>& step);
    static int32_t myPlanet();
    static void fillTables();
    static void loadGameData();
    // Names the data file lacks: from the server's names once they are there, else the id as text.
    static void fillMissingNames();
    // The title of a group the data file left untitled: a home world's planet name from the text table,
    // else the server's name of the group's first map.
    static std::string untitledGroupName(size_t index, const MapGroup& group);
    static inline std::vector<int32_t> missingNames_;
};
