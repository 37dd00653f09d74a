/*
 * Finds the best simple path between two maps by a depth-first search that skips branches which
 * cannot win. searchPaths copies the table's links into a DenseGraph, where maps are indexes from
 * 0 and each knows its distance to the target, and runs one Search over it; indexes become map ids
 * again when keep stores a path. Search holds only a reference to the graph, so the graph has to
 * outlive it. The ranking stands in two places, beats for the search and isBetterPath for finished
 * lists, and both have to agree.
 */
#include "assistant/MapRouteFinder.h"

#include <limits>
#include <span>
#include <unordered_map>

#include "assistant/MapTable.h"

namespace {

constexpr int32_t kUnreachable = std::numeric_limits<int32_t>::max();

// The graph with dense indexes and its links in flat lists, and how many links each map lies from the
// target.
class DenseGraph {
  public:
    DenseGraph(const MapTable& table, const MapRouteFinder::Path& start, int32_t target) {
        if (table.graph) {
            for (const auto& [from, links] : *table.graph) {
                index(from);
                for (const auto& link : links) index(link.mapID);
            }
        }
        // Start and target get an index even when the graph does not name them, so later lookups
        // cannot miss; such a target merely turns out to be unreachable.
        for (const int32_t at : start) startIndexes.push_back(index(at));
        targetIndex = index(target);
        // fillLinks sizes its lists by the number of ids, so every id has to be indexed before it,
        // and the distances need the finished links.
        fillLinks(table);
        measureDistances();
    }

    size_t size() const { return ids.size(); }
    std::span<const int32_t> linksOf(size_t at) const {
        // The links of a map run from its own offset up to the next map's offset, which gives an
        // empty span for a map without links.
        return {linkTo.data() + firstLink[at], linkTo.data() + firstLink[at + 1]};
    }

    std::vector<int32_t> ids;
    // 1 for a map that is a key of the table's graph, 0 for one known only as a link's end, a
    // start or the target.
    std::vector<char> hasEntry;
    std::vector<int32_t> distance;
    std::vector<int32_t> startIndexes;
    int32_t targetIndex = 0;

  private:
    // Map ids are small numbers: those below kDirectIds are looked up in a table, any other by hashing.
    static constexpr int32_t kDirectIds = 1024;

    // Returns the index of an id and adds the id at first sight. Indexes are handed out in that
    // order, so ids[index] leads back to the id.
    int32_t index(int32_t id) {
        int32_t* known = id >= 0 && id < kDirectIds ? &directIndex_[static_cast<size_t>(id)] : nullptr;
        if (known && *known >= 0) return *known;
        if (!known) {
            const auto found = otherIndex_.find(id);
            if (found != otherIndex_.end()) return found->second;
        }
        const auto added = static_cast<int32_t>(ids.size());
        if (known) {
            *known = added;
        } else {
            otherIndex_.emplace(id, added);
        }
        ids.push_back(id);
        return added;
    }

    // The id must have been indexed before: an unknown one gives -1 in the direct range and makes
    // at() throw outside it.
    int32_t knownIndex(int32_t id) const {
        return id >= 0 && id < kDirectIds ? directIndex_[static_cast<size_t>(id)] : otherIndex_.at(id);
    }

    void fillLinks(const MapTable& table) {
        hasEntry.assign(size(), 0);
        firstLink.assign(size() + 1, 0);
        if (!table.graph) return;
        for (const auto& [from, links] : *table.graph) {
            const auto at = static_cast<size_t>(knownIndex(from));
            hasEntry[at] = 1;
            // The count goes one slot further so that the running sum below turns counts into
            // offsets: 2, 0 and 3 links become 0, 2, 2, 5.
            firstLink[at + 1] = static_cast<int32_t>(links.size());
        }
        for (size_t at = 0; at < size(); ++at) firstLink[at + 1] += firstLink[at];
        linkTo.resize(static_cast<size_t>(firstLink.back()));
        for (const auto& [from, links] : *table.graph) {
            auto slot = static_cast<size_t>(firstLink[static_cast<size_t>(knownIndex(from))]);
            // The slots keep the table's link order, and that order decides between equally good
            // paths.
            for (const auto& link : links) linkTo[slot++] = knownIndex(link.mapID);
        }
    }

    // Breadth first from the target over the links taken backwards.
    void measureDistances() {
        std::vector<int32_t> firstIncoming(size() + 1, 0);
        for (const int32_t to : linkTo) ++firstIncoming[static_cast<size_t>(to) + 1];
        for (size_t at = 0; at < size(); ++at) firstIncoming[at + 1] += firstIncoming[at];
        std::vector<int32_t> incoming(linkTo.size());
        // The next free slot of each map in incoming; it starts as a copy of the offsets because
        // those are still needed unchanged for the walk below.
        std::vector<int32_t> filled(firstIncoming.begin(), firstIncoming.end() - 1);
        for (size_t from = 0; from < size(); ++from) {
            for (const int32_t to : linksOf(from)) {
                incoming[static_cast<size_t>(filled[static_cast<size_t>(to)]++)] = static_cast<int32_t>(from);
            }
        }
        distance.assign(size(), kUnreachable);
        std::vector<int32_t> queue{targetIndex};
        distance[static_cast<size_t>(targetIndex)] = 0;
        for (size_t head = 0; head < queue.size(); ++head) {
            const auto at = static_cast<size_t>(queue[head]);
            for (auto i = firstIncoming[at]; i < firstIncoming[at + 1]; ++i) {
                const auto from = static_cast<size_t>(incoming[static_cast<size_t>(i)]);
                // The distance doubles as the visited mark. A breadth-first walk reaches each map
                // by a shortest way first, so a later, longer way is ignored.
                if (distance[from] != kUnreachable) continue;
                distance[from] = distance[at] + 1;
                queue.push_back(static_cast<int32_t>(from));
            }
        }
    }

    std::vector<int32_t> firstLink;
    std::vector<int32_t> linkTo;
    std::vector<int32_t> directIndex_ = std::vector<int32_t>(kDirectIds, -1);
    std::unordered_map<int32_t, int32_t> otherIndex_;
};

// Depth first in link order over one in-place path, skipping a partial path when no way on from it can
// be strictly better than the best found so far: being restricted never ends, and the maps still to come
// are at least the breadth-first distance to the target, first over the whole graph, then (when that
// leaves a chance) over the maps not yet on the path. Only a strictly better path replaces the best, so
// the result is the exhaustive rule's, tie-breaks included.
class Search {
  public:
    explicit Search(const DenseGraph& graph)
        : graph_(graph), target_(graph.targetIndex), onPath_(graph.size(), 0), seenAt_(graph.size(), 0) {}

    void run() {
        // The given beginning goes through push like any other map, so a restricted triple inside
        // it counts too.
        for (const int32_t at : graph_.startIndexes) push(at);
        step();
    }
    const std::optional<MapRouteFinder::Path>& best() const { return best_; }
    int64_t visited() const { return visited_; }

  private:
    void push(int32_t at) {
        const size_t n = path_.size();
        // The flag belongs to the path up to this map and is inherited by longer ones: 27, 102, 24
        // gives false, false, true, and so does whatever follows stay true. Popping the last flag
        // restores the earlier state without a new check.
        const bool restricted =
            (n > 0 && restricted_.back()) ||
            (n >= 2 && MapRouteFinder::isRestrictedTriple(graph_.ids[static_cast<size_t>(path_[n - 2])],
                                                          graph_.ids[static_cast<size_t>(path_[n - 1])],
                                                          graph_.ids[static_cast<size_t>(at)]));
        path_.push_back(at);
        restricted_.push_back(restricted);
        // A counter rather than a flag, because a beginning handed to searchPaths may hold the
        // same map twice.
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
        // The class decides before the length: an unrestricted path of 20 maps beats a restricted
        // one of 5. At equal class and length the answer is false, so the path found first stays.
        if (restricted != bestRestricted_) return !restricted;
        return maps < static_cast<int64_t>(best_->size());
    }

    void step() {
        ++visited_;
        const auto last = static_cast<size_t>(path_.back());
        // A path ends at its first arrival at the target and is not extended beyond it.
        if (static_cast<int32_t>(last) == target_) {
            keep();
            return;
        }
        if (!graph_.hasEntry[last]) return;
        for (const int32_t next : graph_.linksOf(last)) {
            const auto nextIndex = static_cast<size_t>(next);
            if (onPath_[nextIndex] || graph_.distance[nextIndex] == kUnreachable) continue;
            push(next);
            const auto maps = static_cast<int64_t>(path_.size());
            // The sum is the smallest size the finished path can have. With 4 maps on the path and
            // a distance of 3 it is 7, so a best path of 7 maps in the same class makes this
            // branch pointless.
            if (beats(restricted_.back(), maps + graph_.distance[nextIndex])) {
                // This bound costs a walk over the graph, so it is taken only when the cheap one
                // leaves a chance. It also finds dead ends, where the maps already used block
                // every way to the target.
                const int32_t left = distanceOffPath(next);
                if (left != kUnreachable && beats(restricted_.back(), maps + left)) step();
            }
            pop();
        }
    }

    // Links from `from` to the target over maps not on the path.
    int32_t distanceOffPath(int32_t from) {
        if (from == target_) return 0;
        // A new stamp makes all old marks invalid at once, so seenAt_ need not be cleared. The
        // marks start at 0 and the first walk uses 1.
        ++stamp_;
        queue_.clear();
        queue_.push_back(from);
        seenAt_[static_cast<size_t>(from)] = stamp_;
        size_t levelEnd = 1;
        int32_t level = 0;
        for (size_t head = 0; head < queue_.size(); ++head) {
            // Once head reaches levelEnd, the whole previous level has been expanded, so what is
            // queued now is exactly the next level.
            if (head == levelEnd) {
                ++level;
                levelEnd = queue_.size();
            }
            for (const int32_t next : graph_.linksOf(static_cast<size_t>(queue_[head]))) {
                const auto index = static_cast<size_t>(next);
                if (onPath_[index] || seenAt_[index] == stamp_) continue;
                if (next == target_) return level + 1;
                seenAt_[index] = stamp_;
                queue_.push_back(next);
            }
        }
        return kUnreachable;
    }

    void keep() {
        if (!beats(restricted_.back(), static_cast<int64_t>(path_.size()))) return;
        MapRouteFinder::Path found;
        found.reserve(path_.size());
        for (const int32_t at : path_) found.push_back(graph_.ids[static_cast<size_t>(at)]);
        best_ = std::move(found);
        bestRestricted_ = restricted_.back();
    }

    const DenseGraph& graph_;
    int32_t target_;
    std::vector<int32_t> path_;
    std::vector<char> restricted_;
    std::vector<int32_t> onPath_;
    // The breadth-first walk's marks and queue, kept between walks.
    std::vector<int32_t> seenAt_;
    std::vector<int32_t> queue_;
    int32_t stamp_ = 0;
    std::optional<MapRouteFinder::Path> best_;
    bool bestRestricted_ = false;
    int64_t visited_ = 0;
};

}  // namespace

std::optional<MapRouteFinder::Path> MapRouteFinder::findRoute(int32_t fromMap, int32_t toMap,
                                                              int64_t* visited) {
    // A route from a map to itself is the path of that single map, because the search stops as
    // soon as the last map is the target.
    return searchPaths(toMap, newPath(fromMap), visited);
}

std::optional<MapRouteFinder::Path> MapRouteFinder::searchPaths(int32_t target, const Path& path,
                                                                int64_t* visited) {
    if (visited) *visited = 0;
    if (path.empty()) return std::nullopt;
    // The graph takes copies of ids and links, so the search does not depend on the table after
    // this line.
    const DenseGraph graph(*MapTable::getInstance(), path, target);
    Search search(graph);
    search.run();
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
    // Adding to i instead of subtracting from size() keeps paths shorter than three maps from
    // wrapping the unsigned size.
    for (size_t i = 0; i + 2 < path.size(); ++i) {
        if (isRestrictedTriple(path[i], path[i + 1], path[i + 2])) return true;
    }
    return false;
}
