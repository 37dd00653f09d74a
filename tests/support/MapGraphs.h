#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Task.h"
#include "assistant/MapTable.h"

// The built map graph for a player of a planet, with or without the task link, and capsule links from a
// map: shared by the route tests and the route benchmark, so both measure the same graphs.
namespace testsupport {

// The capsule destinations the route checks cover.
inline const std::vector<int32_t> kCapsuleDestinations{21,  22, 23, 0,  7,  14, 24,  25,  26,  84, 139,
                                                       102, 47, 5,  27, 68, 80, 105, 109, 131, 53, 149};

// Builds the graph for my character on the planet; with the task, a task above 30.
inline void buildGraphFor(int32_t planet, bool withTask) {
    const auto me = Char::getOwnCharacter();
    me->planet = planet;
    me->task = withTask ? std::make_shared<Task>(
                              int16_t{31}, int8_t{0}, "task", "", std::vector<std::optional<std::string>>{},
                              std::vector<int16_t>{}, int16_t{0}, std::vector<std::optional<std::string>>{})
                        : nullptr;
    MapTable::getInstance()->buildGraph();
}

// Every map with links or reached by one, in id order.
inline std::vector<int32_t> mapsOfGraph() {
    std::set<int32_t> maps;
    for (const auto& [from, links] : *MapTable::getInstance()->graph) {
        maps.insert(from);
        for (const auto& link : links) maps.insert(link.mapID);
    }
    return {maps.begin(), maps.end()};
}

// Puts back the fixed graph and adds capsule links from the start to each destination but itself, as a
// transport list of them would; the destinations linked.
inline std::vector<int32_t> useCapsuleLinksFrom(const MapTable::Graph& fixed, int32_t start) {
    const auto table = MapTable::getInstance();
    table->graph = fixed;
    std::vector<int32_t> targets;
    for (const int32_t to : kCapsuleDestinations) {
        if (to == start) continue;
        table->addLink(start, to, MapLinkType::Capsule,
                       std::vector<int32_t>{static_cast<int32_t>(targets.size())});
        targets.push_back(to);
    }
    return targets;
}

}  // namespace testsupport
