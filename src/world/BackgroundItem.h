#pragma once

// A decoration picture placed on the map. Stub: the tile map's list holds them; the background work
// adds the template fields, the picture cache and the tint.
class BackgroundItem {
  public:
    virtual ~BackgroundItem() = default;
};
