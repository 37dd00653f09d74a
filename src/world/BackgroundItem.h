#pragma once
#include <cstdint>

// A decoration picture placed on the map, or its template. Stub: the template id the tile map looks up
// and counts; the background items' work completes it.
class BackgroundItem {
  public:
    int32_t templateId = 0;
};
