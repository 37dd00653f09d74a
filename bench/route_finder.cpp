// Route queries over the built-in map graph, for planets 0, 1 and 2, each without and with the task link:
//   AllPairs  findRoute for every ordered pair of maps of the graph;
//   Capsule   from each map, with capsule links to the 22 capsule destinations, to each of them (the
//             start left out).
// Each query is timed as the best of three runs. Per case: the median and worst query in microseconds,
// each as a ratio to one breadth-first search over the same graph from the same start (measured the
// same way in the same run), and the most partial paths one query looked at. Every answer is checked
// against that breadth-first search: a route exactly when the target is reachable, from the start to the
// target over links only, no map twice, never shorter than the breadth-first distance; a wrong answer
// fails the case and the program.
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/release/route_finder
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "assistant/MapRouteFinder.h"
#include "assistant/MapTable.h"
#include "support/MapGraphs.h"

namespace {

constexpr int kRuns = 3;

template <typename Work>
double bestMicros(const Work& work) {
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(end - start).count());
    }
    return best;
}

using Distances = std::unordered_map<int32_t, int32_t>;

// The baseline: every map reachable from the start, by breadth, over the same graph, with its distance
// in links.
Distances breadthFirst(const MapTable& table, int32_t start) {
    Distances distance{{start, 0}};
    std::vector<int32_t> queue{start};
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t at = queue[head];
        const auto* links = table.getLinks(at);
        if (!links) continue;
        for (const auto& link : *links) {
            if (distance.try_emplace(link.mapID, distance[at] + 1).second) queue.push_back(link.mapID);
        }
    }
    return distance;
}

bool isLink(const MapTable& table, int32_t from, int32_t to) {
    const auto* links = table.getLinks(from);
    return links &&
           std::any_of(links->begin(), links->end(), [to](const auto& link) { return link.mapID == to; });
}

// What is wrong with the answer to (start, target), measured against the breadth-first distances from
// the start; empty when it is right.
std::string wrongness(const MapTable& table, const Distances& distance, int32_t start, int32_t target,
                      const std::optional<MapRouteFinder::Path>& route) {
    const auto reach = distance.find(target);
    if (!route) return reach == distance.end() ? "" : "no route to a reachable map";
    if (reach == distance.end()) return "a route to an unreachable map";
    const auto& path = *route;
    if (path.empty() || path.front() != start || path.back() != target) return "a route with the wrong ends";
    for (size_t i = 1; i < path.size(); ++i)
        if (!isLink(table, path[i - 1], path[i])) return "a step that is no link";
    std::vector<int32_t> sorted = path;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return "a map visited twice";
    if (static_cast<int32_t>(path.size()) - 1 < reach->second)
        return "shorter than the breadth-first distance";
    return "";
}

int64_t wrongAnswers = 0;

struct Figures {
    std::vector<double> micros, ratios;
    int64_t mostPartialPaths = 0;
    int64_t found = 0;

    std::string firstWrong;

    void addQueries(const MapTable& table, int32_t start, const std::vector<int32_t>& targets) {
        volatile size_t sink = 0;
        const double bfs = bestMicros([&] { sink = breadthFirst(table, start).size(); });
        const Distances distance = breadthFirst(table, start);
        for (const int32_t target : targets) {
            int64_t partialPaths = 0;
            std::optional<MapRouteFinder::Path> route;
            micros.push_back(
                bestMicros([&] { route = MapRouteFinder::findRoute(start, target, &partialPaths); }));
            ratios.push_back(bfs > 0 ? micros.back() / bfs : 0);
            mostPartialPaths = std::max(mostPartialPaths, partialPaths);
            found += route ? 1 : 0;
            const std::string wrong = wrongness(table, distance, start, target, route);
            if (wrong.empty()) continue;
            ++wrongAnswers;
            if (firstWrong.empty())
                firstWrong = wrong + " (" + std::to_string(start) + " to " + std::to_string(target) + ")";
        }
        (void)sink;
    }

    void report(benchmark::State& state) {
        std::vector<double> sorted = micros;
        std::sort(sorted.begin(), sorted.end());
        const auto worst = std::max_element(micros.begin(), micros.end()) - micros.begin();
        std::vector<double> sortedRatios = ratios;
        std::sort(sortedRatios.begin(), sortedRatios.end());
        state.counters["queries"] = static_cast<double>(micros.size());
        state.counters["found"] = static_cast<double>(found);
        state.counters["median_us"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
        state.counters["worst_us"] = sorted.empty() ? 0 : sorted.back();
        state.counters["median_ratio_to_bfs"] =
            sortedRatios.empty() ? 0 : sortedRatios[sortedRatios.size() / 2];
        state.counters["worst_ratio_to_bfs"] = ratios.empty() ? 0 : ratios[static_cast<size_t>(worst)];
        state.counters["most_partial_paths"] = static_cast<double>(mostPartialPaths);
        if (!firstWrong.empty()) state.SkipWithError(("wrong answer: " + firstWrong).c_str());
    }
};

void allPairs(benchmark::State& state, int32_t planet, bool withTask) {
    for (auto _ : state) {
        testsupport::buildGraphFor(planet, withTask);
        const auto table = MapTable::getInstance();
        const auto maps = testsupport::mapsOfGraph();
        Figures figures;
        for (const int32_t start : maps) figures.addQueries(*table, start, maps);
        figures.report(state);
    }
}

void capsule(benchmark::State& state, int32_t planet, bool withTask) {
    for (auto _ : state) {
        testsupport::buildGraphFor(planet, withTask);
        const auto table = MapTable::getInstance();
        const auto maps = testsupport::mapsOfGraph();
        const MapTable::Graph fixed = *table->graph;
        Figures figures;
        for (const int32_t start : maps) {
            const auto targets = testsupport::useCapsuleLinksFrom(fixed, start);
            figures.addQueries(*table, start, targets);
        }
        figures.report(state);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const int32_t planet : {0, 1, 2}) {
        for (const bool withTask : {false, true}) {
            const std::string suffix = "/planet" + std::to_string(planet) + (withTask ? "/task" : "/noTask");
            benchmark::RegisterBenchmark(("AllPairs" + suffix).c_str(), allPairs, planet, withTask)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark(("Capsule" + suffix).c_str(), capsule, planet, withTask)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (wrongAnswers > 0) std::fprintf(stderr, "%lld wrong answers\n", static_cast<long long>(wrongAnswers));
    return wrongAnswers > 0 ? 1 : 0;
}
