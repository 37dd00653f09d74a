/*
 * Scans a picture once into runs of visible pixels, then copies any stretch of a row from those
 * runs without testing each pixel's alpha. build fills runs_ row by row and notes in rowStarts_
 * where each row begins; drawRow reads both, and draws nothing while they are empty.
 */
#include "platform/PixelRuns.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {
uint32_t alphaOf(uint32_t p) {
    return p >> 24;
}
}  // namespace

void PixelRuns::clear() {
    runs_.clear();
    rowStarts_.clear();
}

void PixelRuns::build(const uint32_t* pixels, int width, int height) {
    clear();
    // A run keeps its column and length in 16 bits, so a wider picture gets no runs.
    if (width <= 0 || height <= 0 || width > 0xFFFF) return;
    rowStarts_.reserve(static_cast<size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        rowStarts_.push_back(static_cast<uint32_t>(runs_.size()));
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width;) {
            const uint32_t a = alphaOf(row[x]);
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 255;
            int end = x + 1;
            while (end < width && alphaOf(row[end]) != 0 && (alphaOf(row[end]) == 255) == opaque) ++end;
            runs_.push_back(Run{static_cast<uint16_t>(x), static_cast<uint16_t>(end - x), opaque});
            x = end;
        }
    }
    // The extra entry closes the last row, so row y owns the runs from rowStarts_[y] up to
    // rowStarts_[y + 1].
    rowStarts_.push_back(static_cast<uint32_t>(runs_.size()));
    // A picture of scattered pixels would keep more in runs than it gains by them.
    if (runs_.size() * 4 > static_cast<size_t>(width) * static_cast<size_t>(height)) clear();
}

void PixelRuns::drawRow(int y, int x, int w, const uint32_t* srcRow, uint32_t* dstRow) const {
    if (y < 0 || static_cast<size_t>(y) + 1 >= rowStarts_.size()) return;
    const int end = x + w;
    for (uint32_t i = rowStarts_[static_cast<size_t>(y)]; i < rowStarts_[static_cast<size_t>(y) + 1]; ++i) {
        const Run& run = runs_[i];
        // Runs lie in ascending columns, so the first one past the window ends the row.
        if (run.x >= end) return;
        const int from = std::max<int>(run.x, x), to = std::min<int>(run.x + run.length, end);
        if (from >= to) continue;
        uint32_t* out = dstRow + (from - x);
        if (run.opaque) {
            std::memcpy(out, srcRow + from, static_cast<size_t>(to - from) * sizeof(uint32_t));
            continue;
        }
        for (int px = from; px < to; ++px, ++out) *out = blend(srcRow[px], *out);
    }
}

}  // namespace platform
