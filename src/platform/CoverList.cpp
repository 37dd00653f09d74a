/*
 * Keeps large opaque fills in frame order and tells whether those after a position hide an area,
 * whole or from its sides. The queries share the cursor firstLater_, which only moves forward
 * until clear, so fills must be added and positions asked in rising order. coversLater looks for a
 * single fill that is enough and leaves several to holdTogether.
 */
#include "platform/CoverList.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {
bool holds(const IRect& outer, const IRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Strict comparisons: areas that only share an edge, such as x 0 to 10 and x 10 to 20, do not
// meet.
bool meets(const IRect& a, const IRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether the cover holds every row of the area and the column x.
bool spansRowsAt(const IRect& cover, const IRect& area, int x) {
    return cover.y <= area.y && cover.y + cover.h >= area.y + area.h && cover.x <= x && x < cover.x + cover.w;
}
}  // namespace

void CoverList::clear() {
    covers_.clear();
    firstLater_ = 0;
}

void CoverList::add(size_t position, const IRect& area) {
    // A fill dropped when the list is full only means that a hidden draw may still be made.
    if (covers_.size() >= kMaxCovers || area.w <= 0 || area.h <= 0) return;
    if (static_cast<long long>(area.w) * area.h < kMinArea) return;
    covers_.push_back({position, area});
}

void CoverList::skipTo(size_t position) {
    while (firstLater_ < covers_.size() && covers_[firstLater_].position <= position) ++firstLater_;
}

bool CoverList::coversLater(size_t position, const IRect& area) {
    skipTo(position);
    meeting_.clear();
    for (size_t i = firstLater_; i < covers_.size(); ++i) {
        if (holds(covers_[i].area, area)) return true;
        if (meets(covers_[i].area, area)) meeting_.push_back(covers_[i].area);
    }
    // A lone meeting cover was already found not to hold the area, so at least two are needed.
    return meeting_.size() > 1 && holdTogether(meeting_, area);
}

IRect CoverList::trimLater(size_t position, const IRect& area) {
    skipTo(position);
    int left = area.x, right = area.x + area.w;
    // Walks from each side over covers that hold every row of the area, as far as they reach together.
    for (bool moved = true; moved && left < right;) {
        // A move can bring an edge up to a cover passed earlier, so the list is walked again. For
        // an area 0 to 100 with covers 40 to 70, then 0 to 40, the first pass moves left to 40 and
        // the second to 70.
        moved = false;
        for (size_t i = firstLater_; i < covers_.size() && left < right; ++i) {
            const IRect& c = covers_[i].area;
            if (spansRowsAt(c, area, left)) left = c.x + c.w, moved = true;
            if (left < right && spansRowsAt(c, area, right - 1)) right = c.x, moved = true;
        }
    }
    return IRect{left, area.y, std::max(right - left, 0), area.h};
}

bool CoverList::holdTogether(const std::vector<IRect>& areas, const IRect& target) {
    long long total = 0;
    for (const IRect& a : areas)
        if (a.w > 0 && a.h > 0) total += static_cast<long long>(a.w) * a.h;
    // Overlaps count twice, so a large enough total proves nothing, but a smaller one proves a
    // gap.
    if (total < static_cast<long long>(target.w) * target.h) return false;
    // Band by band between the areas' top and bottom edges, the areas across the band must leave no gap.
    std::vector<int> edges{target.y, target.y + target.h};
    for (const IRect& a : areas) {
        if (a.y > target.y && a.y < target.y + target.h) edges.push_back(a.y);
        if (a.y + a.h > target.y && a.y + a.h < target.y + target.h) edges.push_back(a.y + a.h);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>> spans;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        spans.clear();
        for (const IRect& a : areas)
            if (a.w > 0 && a.y <= edges[i] && a.y + a.h >= edges[i + 1]) spans.emplace_back(a.x, a.x + a.w);
        std::sort(spans.begin(), spans.end());
        int reached = target.x;
        for (const auto& [from, to] : spans) {
            // Spans are sorted by start, so no later one can fill this gap. For a target 0 to 100,
            // spans 0 to 60 and 70 to 100 stop at 60.
            if (from > reached) break;
            reached = std::max(reached, to);
        }
        if (reached < target.x + target.w) return false;
    }
    return true;
}

}  // namespace platform
