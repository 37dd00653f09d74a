#pragma once
#include "foundation/ObjectList.h"

// The moving decoration of a map (rain, leaves, stars, fog). Stub: the list of active layers that the
// canvas's reset empties; the background work adds the kinds, update and paint.
class BackgroundLayers {
  public:
    virtual ~BackgroundLayers() = default;
    static inline ObjectList<BackgroundLayers> layers;
};
