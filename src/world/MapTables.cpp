/*
 * Zeroes the fixed-size number arrays and empties the per-race vectors and item lists.
 */
#include "world/MapTables.h"

void MapTables::clear() {
    widths = heights = pixelWidths = pixelHeights = tileSets = {};
    for (auto& t : tiles) t.clear();
    for (auto& f : typeFlags) f.clear();
    for (auto& items : backgroundItems) items = ObjectList<BackgroundItem>();
}
