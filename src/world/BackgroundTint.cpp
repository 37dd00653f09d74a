/*
 * Blends background item pictures with a colour picked by tile set and item layer, and stores each
 * result as a PNG record. A delivered picture enters at loadTintedImages, which asks the placed
 * items that lack their variant to make it. tintImage does the blending: tintOf looks up factor
 * and colour, and the encoded copy is saved under a key made from image id and layer.
 */
#include "world/BackgroundTint.h"

#include <array>

#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "world/BackgroundItem.h"
#include "world/TileMap.h"

namespace {
struct TintRow {
    float layer1, layer3;  // 0 = no blend
    int32_t color;
};
// Tile sets 1 to 11; 12 and above share the last row.
constexpr std::array<TintRow, 12> kTints{{
    {0.3f, 0.0f, 0x0C5414},
    {0.35f, 0.0f, 0x0B480B},
    {0.1f, 0.0f, 0x3CB2F7},
    {0.2f, 0.1f, 0xE8F0C8},
    {0.3f, 0.1f, 0x144C02},
    {0.35f, 0.15f, 0x31E8F7},
    {0.3f, 0.15f, 0x066A1E},
    {0.0f, 0.0f, 0},
    {0.3f, 0.15f, 0x6C4100},
    {0.3f, 0.15f, 0xB8D6DB},
    {0.2f, 0.0f, 0xE3F0C8},
    {0.3f, 0.15f, 0x000000},
}};
}  // namespace

std::optional<BackgroundTint::Tint> BackgroundTint::tintOf(int32_t tileSetId, int32_t layer) {
    if (tileSetId <= 0 || (layer != 1 && layer != 3)) return std::nullopt;
    // Rows start at tile set 1, so set 4 reads index 3, while set 15 is capped to 12 and reads
    // index 11.
    const TintRow& row = kTints[static_cast<size_t>(std::min<int32_t>(tileSetId, 12) - 1)];
    const float factor = layer == 1 ? row.layer1 : row.layer3;
    if (factor == 0.0f) return std::nullopt;
    return Tint{factor, row.color};
}

PicturePtr BackgroundTint::tintImage(const PicturePtr& picture, int32_t layer, int32_t imageId) {
    PicturePtr result = picture;
    if (const auto tint = tintOf(TileMap::tileSetId, layer))
        result = DrawContext::blendImage(picture, tint->factor, tint->color);
    // Runs without a tint too, so an unchanged picture is also stored. A failed encoding skips the
    // record but still returns the picture.
    if (const auto bytes = encodePng(result))
        RecordStore::saveBytes(BackgroundItem::tintRecordKey(imageId, layer), *bytes);
    return result;
}

std::optional<std::vector<int8_t>> BackgroundTint::encodePng(const PicturePtr& picture) {
    if (!picture || !picture->texture) return std::nullopt;
    const auto png = picture->texture->encodePng();
    if (!png) return std::nullopt;
    return std::vector<int8_t>(png->begin(), png->end());
}

void BackgroundTint::loadTintedImages(int16_t imageId, const PicturePtr& picture) {
    for (const auto& item : TileMap::backgroundItems) {
        if (!item || item->imageId != imageId || item->isTintExcluded()) continue;
        if (item->layer == 2 || item->layer == 4) continue;
        if (BackgroundItem::pictureCache.get(BackgroundItem::blendKey(imageId, item->layer))) continue;
        item->makeTint(picture);
    }
}
