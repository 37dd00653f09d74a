#include "assistant/MapRouteFinder.h"

#include <limits>
#include <unordered_map>

#include "assistant/MapTable.h"

namespace {

constexpr int32_t kUnreachable = std::numeric_limits<int32_t>::max();

// The graph with dense indexes, and how many links each map lies from the target.
struct DenseGraph {
    std::vector<int32_t> ids;
    std::vector<std::vector<int32_t>> links;
    std::vector<char> hasEntry;
    std::vector<int32_t> distance;
    std::unordered_map<int32_t, int32_t> indexOf;

    int32_t index(int32_t id) {
        const auto [found, added] = indexOf.try_emplace(id, static_cast<int32_t>(ids.size()));
        if (added) {
            ids.push_back(id);
            links.emplace_back();
            hasEntry.push_back(0);
        }
        return found->second;
    }

    void measureDistances(int32_t target) {
        std::vector<std::vector<int32_t>> incoming(ids.size());
        for (size_t from = 0; from < links.size(); ++from) {
            for (const int32_t to : links[from])
                incoming[static_cast<size_t>(to)].push_back(static_cast<int32_t>(from));
        }
        distance.assign(ids.size(), kUnreachable);
        std::vector<int32_t> queue{target};
        distance[static_cast<size_t>(target)] = 0;
        for (size_t head = 0; head < queue.size(); ++head) {
            const int32_t at = queue[head];
            for (const int32_t from : incoming[static_cast<size_t>(at)]) {
                if (distance[static_cast<size_t>(from)] != kUnreachable) continue;
                distance[static_cast<size_t>(from)] = distance[static_cast<size_t>(at)] + 1;
                queue.push_back(from);
            }
        }
    }
};

// Depth first in link order over one in-place path, skipping a partial path when no way on from it can
// be strictly better than the best found so far: being restricted never ends, and the remaining maps
// are at least the breadth-first distance. Only a strictly better path replaces the best, so the result
// is the exhaustive rule's, tie-breaks included.
class Search {
  public:
    Search(DenseGraph& graph, int32_t target)
        : graph_(graph), target_(target), onPath_(graph.ids.size(), 0) {}

    void run(const std::vector<int32_t>& start) {
        for (const int32_t at : start) push(at);
        step();
    }
    const std::optional<MapRouteFinder::Path>& best() const { return best_; }
    int64_t visited() const { return visited_; }

  private:
    void push(int32_t at) {
        const size_t n = path_.size();
        const bool restricted =
            (n > 0 && restricted_.back()) ||
            (n >= 2 && MapRouteFinder::isRestrictedTriple(graph_.ids[static_cast<size_t>(path_[n - 2])],
                                                          graph_.ids[static_cast<size_t>(path_[n - 1])],
                                                          graph_.ids[static_cast<size_t>(at)]));
        path_.push_back(at);
        restricted_.push_back(restricted);
        ++onPath_[static_cast<size_t>(at)];
    }

    void pop() {
        --onPath_[static_cast<size_t>(path_.back())];
        path_.pop_back();
        restricted_.pop_back();
    }

    // Whether a finished path of this class and length would replace the best.
    bool beats(bool restricted, int64_t maps) const {
        if (!best_) return true;
        if (restricted != bestRestricted_) return !restricted;
        return maps < static_cast<int64_t>(best_->size());
    }

    void step() {
        ++visited_;
        const auto last = static_cast<size_t>(path_.back());
        if (static_cast<int32_t>(last) == target_) {
            keep();
            return;
        }
        if (!graph_.hasEntry[last]) return;
        for (const int32_t next : graph_.links[last]) {
            const auto nextIndex = static_cast<size_t>(next);
            if (onPath_[nextIndex] || graph_.distance[nextIndex] == kUnreachable) continue;
            push(next);
            if (beats(restricted_.back(), static_cast<int64_t>(path_.size()) + graph_.distance[nextIndex]))
                step();
            pop();
        }
    }

    void keep() {
        if (!beats(restricted_.back(), static_cast<int64_t>(path_.size()))) return;
        MapRouteFinder::Path found;
        found.reserve(path_.size());
        for (const int32_t at : path_) found.push_back(graph_.ids[static_cast<size_t>(at)]);
        best_ = std::move(found);
        bestRestricted_ = restricted_.back();
    }

    DenseGraph& graph_;
    int32_t target_;
    std::vector<int32_t> path_;
    std::vector<char> restricted_;
    std::vector<int32_t> onPath_;
    std::optional<MapRouteFinder::Path> best_;
    bool bestRestricted_ = false;
    int64_t visited_ = 0;
};

DenseGraph denseGraph(const MapTable& table) {
    DenseGraph dense;
    if (!table.graph) return dense;
    for (const auto& [from, links] : *table.graph) {
        const int32_t at = dense.index(from);
        dense.hasEntry[static_cast<size_t>(at)] = 1;
        std::vector<int32_t> targets;
        targets.reserve(links.size());
        for (const auto& link : links) targets.push_back(dense.index(link.mapID));
        dense.links[static_cast<size_t>(at)] = std::move(targets);
    }
    return dense;
}

}  // namespace

std::optional<MapRouteFinder::Path> MapRouteFinder::findRoute(int32_t fromMap, int32_t toMap,
                                                              int64_t* visited) {
    return searchPaths(toMap, newPath(fromMap), visited);
}

std::optional<MapRouteFinder::Path> MapRouteFinder::searchPaths(int32_t target, const Path& path,
                                                                int64_t* visited) {
    if (visited) *visited = 0;
    if (path.empty()) return std::nullopt;
    DenseGraph graph = denseGraph(*MapTable::getInstance());
    std::vector<int32_t> start;
    start.reserve(path.size());
    for (const int32_t at : path) start.push_back(graph.index(at));
    const int32_t targetIndex = graph.index(target);
    graph.measureDistances(targetIndex);
    Search search(graph, targetIndex);
    search.run(start);
    if (visited) *visited = search.visited();
    return search.best();
}

MapRouteFinder::Path MapRouteFinder::extendPath(const Path& path, int32_t map) {
    Path longer;
    longer.reserve(path.size() + 1);
    longer.assign(path.begin(), path.end());
    longer.push_back(map);
    return longer;
}

std::optional<MapRouteFinder::Path> MapRouteFinder::pickBestPath(const std::vector<Path>& paths) {
    if (paths.empty()) return std::nullopt;
    const Path* best = &paths.front();
    for (const Path& path : paths) {
        if (isBetterPath(path, *best)) best = &path;
    }
    return *best;
}

bool MapRouteFinder::isBetterPath(const Path& a, const Path& b) {
    const bool aRestricted = usesRestrictedLink(a), bRestricted = usesRestrictedLink(b);
    if (aRestricted != bRestricted) return !aRestricted;
    return a.size() < b.size();
}

bool MapRouteFinder::usesRestrictedLink(const Path& path) {
    for (size_t i = 0; i + 2 < path.size(); ++i) {
        if (isRestrictedTriple(path[i], path[i + 1], path[i + 2])) return true;
    }
    return false;
}
