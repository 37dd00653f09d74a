#pragma once
#include <cstdint>
#include <memory>

#include "foundation/ObjectList.h"

class DrawContext;

// One moving decoration of the map (rain, leaves, water sparkles, ...). Stub: the list, the water layer
// the tile map adds and the calls of the play screen; the background work completes it.
class BackgroundLayers {
  public:
    explicit BackgroundLayers(int32_t typeS) : typeS(typeS) {}

    static inline ObjectList<BackgroundLayers> layers;
    int32_t typeS;
    int32_t waterY = 0, waterColor = 0;

    // A water-sparkle layer at y in the colour (also in low graphics).
    static void addWaterLayer(int32_t color, int32_t y) {
        auto layer = std::make_shared<BackgroundLayers>(10);
        layer->waterY = y;
        layer->waterColor = color;
        layers.add(std::move(layer));
    }
    static void updateAll() {}
    static void paintAllWater(DrawContext&) {}
    static bool isRaining() {
        for (const auto& layer : layers) {
            if (layer && (layer->typeS == 0 || layer->typeS == 12)) return true;
        }
        return false;
    }
};
