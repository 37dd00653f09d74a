/*
 * Checks the route search between maps against small hand-made graphs and against an exhaustive
 * walk. A route is a list of map ids; one that avoids the restricted detour beats one that uses
 * it, then the one with fewer maps wins, and on a tie the one found first. Both the search and the
 * walk read the graph held by the MapTable singleton, so a test must put its graph there before it
 * asks for a route.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "assistant/MapRouteFinder.h"
#include "assistant/MapTable.h"
#include "support/MapGraphs.h"

namespace {

using Path = MapRouteFinder::Path;
using testsupport::buildGraphFor;
using testsupport::mapsOfGraph;

// A graph of the given links, each a waypoint.
void useGraph(const std::map<int32_t, std::vector<int32_t>>& links) {
    // Replaces the whole graph. A map that appears just as a destination gets no link list of its
    // own, and the order inside a list is kept because it decides ties.
    auto table = MapTable::getInstance();
    table->graph.emplace();
    for (const auto& [from, to] : links) {
        table->ensureLinkList(from);
        for (const int32_t map : to) table->addLink(from, map, MapLinkType::AutoWaypoint, std::nullopt);
    }
}

// The rule as written, for every target at once: one walk in link order over every simple path from the
// start. The rule's search for a target walks the same tree cut at that target, in the same order, so the
// first best path ending at a map is the rule's answer for that map. The built graph's ids are below 256.
class ExhaustiveRule {
  public:
    static constexpr int32_t kIds = 256;

    // The whole walk happens here, on the graph the table holds at this moment. A rule built
    // before the graph is changed would answer for the old one.
    explicit ExhaustiveRule(int32_t start) : onPath_(kIds, 0), best_(kIds) {
        path_.push_back(start);
        restricted_.push_back(false);
        onPath_[static_cast<size_t>(start)] = 1;
        walk();
    }
    std::optional<Path> routeTo(int32_t target) const {
        const auto& best = best_.at(static_cast<size_t>(target));
        if (!best) return std::nullopt;
        return best->path;
    }

  private:
    struct Best {
        Path path;
        bool restricted;
    };

    // Depth first, trying links in their stored order. It is a separate void function because
    // GoogleTest's fatal assertions cannot be used in a constructor.
    void walk() {
        const bool restricted = restricted_.back() != 0;
        auto& known = best_[static_cast<size_t>(path_.back())];
        // Freedom from the detour counts before length, so a free path of five maps replaces a
        // detour of three. Both comparisons are strict, so an equal path found later does not
        // replace the earlier one.
        const bool isBetter =
            !known || (restricted != known->restricted ? !restricted : path_.size() < known->path.size());
        if (isBetter) known = Best{path_, restricted};
        const auto* links = MapTable::getInstance()->getLinks(path_.back());
        // A map without a list ends the branch, but it has already been recorded as a destination
        // above.
        if (!links) return;
        for (const auto& link : *links) {
            const int32_t next = link.mapID;
            ASSERT_TRUE(next >= 0 && next < kIds);
            // Keeps the path simple; without it a cycle in the graph would recurse without end.
            if (onPath_[static_cast<size_t>(next)]) continue;
            const size_t n = path_.size();
            // The detour is a matter of three maps in a row, so it takes two on the path before
            // the next: with 27, 102 on the path and 24 next, it is restricted. Once set, the mark
            // passes on to every extension of the path.
            restricted_.push_back(restricted || (n >= 2 && MapRouteFinder::isRestrictedTriple(
                                                               path_[n - 2], path_[n - 1], next)));
            path_.push_back(next);
            onPath_[static_cast<size_t>(next)] = 1;
            walk();
            // Undoes the three changes of this step, so that the next link starts from the same
            // path and may visit this map again.
            onPath_[static_cast<size_t>(next)] = 0;
            path_.pop_back();
            restricted_.pop_back();
        }
    }

    Path path_;
    // Runs parallel to the path: an entry tells whether the path up to that map has used the
    // detour.
    std::vector<char> restricted_;
    std::vector<char> onPath_;
    std::vector<std::optional<Best>> best_;
};

void expectSameAsTheRule(int32_t start, const std::vector<int32_t>& targets, const std::string& label) {
    // One walk serves all targets of this start, so the graph must not change until the loop is
    // done.
    const ExhaustiveRule rule(start);
    for (const int32_t target : targets) {
        ASSERT_EQ(MapRouteFinder::findRoute(start, target), rule.routeTo(target))
            << label << " from " << start << " to " << target;
    }
}

}  // namespace

TEST(MapRouteFinder, TheBuiltGraphGivesTheRoutesOfTheRule) {
    buildGraphFor(0, false);
    const struct {
        int32_t from, to;
        std::optional<Path> route;
    } cases[] = {
        {0, 0, Path{0}},        {0, 24, Path{0, 1, 2, 24}}, {27, 24, Path{27, 3, 2, 24}},
        {24, 22, std::nullopt}, {165, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapRouteFinder::findRoute(c.from, c.to), c.route) << c.from << " to " << c.to;
}

// Two cases differ just in the order of the links of map 1: 2 before 3 gives 1, 2, 4 and 3 before
// 2 gives 1, 3, 4. In the longer-way case five maps win over three, because the short way is the
// detour 28, 102, 24.
TEST(MapRouteFinder, SmallGraphsShowTheTieBreaksAndTheDeadEnds) {
    const struct {
        const char* what;
        std::map<int32_t, std::vector<int32_t>> links;
        int32_t from, to;
        std::optional<Path> route;
    } cases[] = {
        {"only the detour", {{27, {102}}, {102, {24}}}, 27, 24, Path{27, 102, 24}},
        {"a longer way beats the detour",
         {{28, {102, 5}}, {102, {24}}, {5, {6}}, {6, {7}}, {7, {24}}},
         28,
         24,
         Path{28, 5, 6, 7, 24}},
        {"the earlier link wins a tie", {{1, {2, 3}}, {2, {4}}, {3, {4}}}, 1, 4, Path{1, 2, 4}},
        {"the earlier link wins a tie", {{1, {3, 2}}, {2, {4}}, {3, {4}}}, 1, 4, Path{1, 3, 4}},
        {"fewer maps beat the earlier link",
         {{1, {2, 3}}, {2, {5}}, {5, {4}}, {3, {4}}},
         1,
         4,
         Path{1, 3, 4}},
        {"unreachable with links", {{1, {2}}, {2, {1}}}, 1, 9, std::nullopt},
        {"a start without links", {{1, {2}}}, 5, 1, std::nullopt},
        {"a destination-only map ends its branch", {{1, {2, 3}}, {3, {4}}}, 1, 4, Path{1, 3, 4}},
        {"a destination-only target", {{1, {2, 3}}, {3, {4}}}, 1, 2, Path{1, 2}},
        {"the search stops at the target", {{1, {2}}, {2, {3}}}, 1, 2, Path{1, 2}},
        {"twin links", {{1, {2, 2}}, {2, {3}}}, 1, 3, Path{1, 2, 3}},
        {"a cycle", {{1, {2}}, {2, {1, 3}}, {3, {1}}}, 1, 3, Path{1, 2, 3}},
    };
    for (const auto& c : cases) {
        useGraph(c.links);
        EXPECT_EQ(MapRouteFinder::findRoute(c.from, c.to), c.route) << c.what;
    }
    useGraph({{1, {2}}, {2, {3}}, {3, {4}}});
    // The search goes on from the last map of the given path and keeps what comes before it; map 7
    // has no links and needs none. An empty path has no last map, so it yields no route.
    EXPECT_EQ(MapRouteFinder::searchPaths(4, Path{7, 2}), (Path{7, 2, 3, 4}));
    EXPECT_EQ(MapRouteFinder::searchPaths(4, Path{}), std::nullopt);
    // Without any graph a start that is already the target still gives a route of one map, so that
    // case needs no links.
    MapTable::getInstance()->graph.reset();
    EXPECT_EQ(MapRouteFinder::findRoute(3, 3), (Path{3}));
    EXPECT_EQ(MapRouteFinder::findRoute(3, 4), std::nullopt);
}

TEST(MapRouteFinder, TheDetourAndThePreferenceBetweenTwoPaths) {
    // The three maps must be neighbours in this order, anywhere in the path: 27, 28 or 29, then
    // 102, then 24. Another first map, another order or a missing third map does not count.
    const struct {
        Path path;
        bool restricted;
    } detours[] = {
        {{27, 102, 24}, true}, {{28, 102, 24}, true},
        {{29, 102, 24}, true}, {{1, 27, 102, 24, 2}, true},
        {{102, 92}, false},    {{30, 102, 24}, false},
        {{27, 102}, false},    {{27, 24, 102}, false},
        {{102, 24}, false},    {{}, false},
    };
    for (const auto& c : detours)
        EXPECT_EQ(MapRouteFinder::usesRestrictedLink(c.path), c.restricted) << c.path.size();

    const Path shortDetour{27, 102, 24}, longDetour{28, 27, 102, 24}, shortFree{1, 2, 24},
        longFree{1, 2, 3, 24};
    // The last pair has two free paths of equal length, and neither is better than the other. That
    // is what lets the earlier one win.
    const struct {
        Path a, b;
        bool better;
    } pairs[] = {
        {shortFree, shortDetour, true},    {longFree, shortDetour, true},    {shortDetour, longFree, false},
        {shortDetour, longDetour, true},   {longDetour, shortDetour, false}, {shortFree, longFree, true},
        {shortFree, Path{4, 5, 6}, false},
    };
    for (const auto& c : pairs) EXPECT_EQ(MapRouteFinder::isBetterPath(c.a, c.b), c.better);

    EXPECT_EQ(MapRouteFinder::pickBestPath({}), std::nullopt);
    // The two free paths of three maps tie, and 7, 8, 9 comes first in the list. The detour is
    // just as short but loses to both.
    EXPECT_EQ(MapRouteFinder::pickBestPath({longFree, Path{7, 8, 9}, shortFree, shortDetour}),
              (Path{7, 8, 9}));
    EXPECT_EQ(MapRouteFinder::extendPath(Path{1, 2}, 3), (Path{1, 2, 3}));
    EXPECT_EQ(MapRouteFinder::newPath(4), (Path{4}));
}

// One graph per case, so the sanitizer builds run the walks in parallel and each well within its time.
class EveryRouteTest : public ::testing::TestWithParam<std::tuple<int32_t, bool>> {};

TEST_P(EveryRouteTest, EveryRouteOfTheBuiltGraphIsTheExhaustiveRules) {
    // Each case builds its own graph in the shared table, so it does not rely on what an earlier
    // test left there.
    const auto [planet, withTask] = GetParam();
    const std::string label = "planet " + std::to_string(planet) + (withTask ? " with task" : "");
    buildGraphFor(planet, withTask);
    const auto maps = mapsOfGraph();
    for (const int32_t start : maps) expectSameAsTheRule(start, maps, label);
    // A copy, since the graph in the table is changed for each start below and the capsule links
    // of one start must not carry over to the next.
    const auto fixed = *MapTable::getInstance()->graph;
    for (const int32_t start : maps) {
        // Must come before the comparison, which builds its rule from the graph now in the table.
        // The returned maps are the targets to compare.
        const auto targets = testsupport::useCapsuleLinksFrom(fixed, start);
        expectSameAsTheRule(start, targets, label + " with capsule");
    }
}

// Three planets, each with and without the task, make six cases.
INSTANTIATE_TEST_SUITE_P(MapRouteFinder, EveryRouteTest,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Bool()));
