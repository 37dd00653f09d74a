// Route queries over the built-in map graph, for planets 0, 1 and 2, each without and with the task link:
//   AllPairs  findRoute for every ordered pair of maps of the graph;
//   Capsule   from each map, with capsule links to the 22 capsule destinations, to each of them (the
//             start left out).
// Each query is timed as the best of three runs. Per case: the median and worst query in microseconds,
// each as a ratio to one breadth-first search over the same graph from the same start (measured the
// same way in the same run), and the most partial paths one query looked at.
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/release/route_finder
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

// The baseline: every map reachable from the start, by breadth, over the same graph.
size_t breadthFirst(const MapTable& table, int32_t start) {
    std::unordered_map<int32_t, int32_t> distance{{start, 0}};
    std::vector<int32_t> queue{start};
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t at = queue[head];
        const auto* links = table.getLinks(at);
        if (!links) continue;
        for (const auto& link : *links) {
            if (distance.try_emplace(link.mapID, distance[at] + 1).second) queue.push_back(link.mapID);
        }
    }
    return queue.size();
}

struct Figures {
    std::vector<double> micros, ratios;
    int64_t mostPartialPaths = 0;
    int64_t found = 0;

    void addQueries(const MapTable& table, int32_t start, const std::vector<int32_t>& targets) {
        volatile size_t sink = 0;
        const double bfs = bestMicros([&] { sink = breadthFirst(table, start); });
        for (const int32_t target : targets) {
            int64_t partialPaths = 0;
            bool isFound = false;
            micros.push_back(bestMicros(
                [&] { isFound = MapRouteFinder::findRoute(start, target, &partialPaths).has_value(); }));
            ratios.push_back(bfs > 0 ? micros.back() / bfs : 0);
            mostPartialPaths = std::max(mostPartialPaths, partialPaths);
            found += isFound ? 1 : 0;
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
    return 0;
}
