#pragma once

#include "foundation/Picture.h"

// An item lying on the map. Stub: the flare picture commands draw as their focus; the items' work
// completes it.
class MapItem {
  public:
    static inline PicturePtr flarePicture;
    // The flare, loaded on the first use of the class; null when it is missing.
    static const PicturePtr& getFlarePicture();

  private:
    static inline bool isLoaded = false;
};
