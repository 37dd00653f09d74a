#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/Picture.h"

// Darker or coloured copies of background item pictures for layers 1 and 3, so that far decoration
// blends into the map's tile set; each copy is kept as a record so that it is made once per zoom level.
class BackgroundTint {
  public:
    struct Tint {
        float factor;
        int32_t color;
    };
    // The blend of a tile set and item layer; none where the picture stays as it is.
    static std::optional<Tint> tintOf(int32_t tileSetId, int32_t layer);
    // The tinted picture, also stored as its record (nothing is stored when encoding fails).
    static PicturePtr tintImage(const PicturePtr& picture, int32_t layer, int32_t imageId);
    // Null when encoding fails.
    static std::optional<std::vector<int8_t>> encodePng(const PicturePtr& picture);
    // A delivered picture: tints every placed item of its id that still needs its variant.
    static void loadTintedImages(int16_t imageId, const PicturePtr& picture);
};
