#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// The road of maps from one map to another over the map graph: of every simple path, one free of the
// detour (27, 28 or 29) -> 102 -> 24 before any that takes it, then the fewest maps, then the one reached
// first through the links in the order the map table added them.
class MapRouteFinder {
  public:
    using Path = std::vector<int32_t>;

    // None when no path leads there. `visited`, when given, receives the partial paths the search
    // looked at.
    static std::optional<Path> findRoute(int32_t fromMap, int32_t toMap, int64_t* visited = nullptr);
    // The best path that begins with `path` and ends at target.
    static std::optional<Path> searchPaths(int32_t target, const Path& path, int64_t* visited = nullptr);
    static Path newPath(int32_t map) { return Path{map}; }
    static Path extendPath(const Path& path, int32_t map);
    // The first of the best; none for an empty list.
    static std::optional<Path> pickBestPath(const std::vector<Path>& paths);
    static bool isBetterPath(const Path& a, const Path& b);
    static bool usesRestrictedLink(const Path& path);
    static bool isRestrictedTriple(int32_t a, int32_t b, int32_t c) {
        return (a == 27 || a == 28 || a == 29) && b == 102 && c == 24;
    }
};
