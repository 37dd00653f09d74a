#pragma once

#include "foundation/Picture.h"

class DrawContext;

// An item lying on the map. Stub: the flare picture commands draw as their focus; the items' work
// completes it.
class MapItem {
  public:
    static inline PicturePtr flarePicture;
    // The flare, loaded on the first use of the class; null when it is missing.
    static const PicturePtr& getFlarePicture();

    // Stubs of the items' work: the pick-up flight (which removes the item from the play screen's list)
    // and the aura under the item.
    virtual ~MapItem() = default;
    virtual void update() {}
    void paintAura(DrawContext&) {}

  private:
    static inline bool isLoaded = false;
};
