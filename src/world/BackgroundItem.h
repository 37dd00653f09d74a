#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ObjectList.h"
#include "foundation/ObjectMap.h"
#include "foundation/Picture.h"

class DrawContext;
class BackgroundItem;
using BackgroundItemPtr = std::shared_ptr<BackgroundItem>;

// A decoration placed on the map (tree, rock, house) or its template; also owns the picture cache
// shared by every item, with the tinted variants of layers 1 and 3.
class BackgroundItem {
  public:
    BackgroundItem() = default;

    int32_t templateId = 0;
    // 0, or 2 mirrored.
    int32_t transform = 0;
    int16_t imageId = 0;
    int32_t x = 0, y = 0;
    int32_t dx = 0, dy = 0;
    // 1 to 3 among the world layers; above 3 in front of the characters.
    int8_t layer = 0;
    // Parallax offsets, set while painting.
    int32_t offsetX = 0, offsetY = 0;

    // Key: the picture id in decimal, or the id + "blend" + layer for a tinted variant.
    static inline ObjectMap<Picture> pictureCache;
    static inline ObjectList<std::string> mapImageIds, cachedImageIds;
    static constexpr std::array<int32_t, 61> untintedImageIds{
        79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  95,  144,
        99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114,
        115, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 132, 133, 134, 139,
        140, 141, 142, 143, 144, 145, 146, 147, 171, 121, 122, 229, 218};
    static constexpr std::array<int32_t, 18> parallaxImageIds{79,  80,  81,  85,  86,  90,  91,  92,  99,
                                                              100, 101, 102, 103, 104, 105, 106, 107, 108};
    // Version byte of each picture id, as the server sent it; none until it arrives.
    static inline std::optional<std::vector<int8_t>> imageVersions;

    void paint(DrawContext& g);
    bool isTintExcluded() const;
    bool hasParallax() const;
    // Makes the tinted variant of this item's layer when it is missing.
    void prepareTint();
    static bool isNameListed(const std::string& id);
    static void emptyHook() {}
    // A decoration record carries no options, so a placed item has nothing to read.
    void parseOptions() {}

    // The map contents' steps: forget the map's picture ids, place one item, then drop the pictures
    // that the new map does not use.
    static void beginMapItems();
    // Null when the template does not exist.
    static BackgroundItemPtr placeItem(int32_t templateId, int32_t column, int32_t row, int32_t transform);
    // An item of the template at the cell with its picture cached and tinted, kept in no list.
    static BackgroundItemPtr makeItem(const BackgroundItem& source, int32_t column, int32_t row,
                                      int32_t transform);
    static void evictUnusedImages();

    static std::string blendKey(int32_t imageId, int32_t layer);
    // The record of the tinted variant at the current zoom level.
    static std::string tintRecordKey(int32_t imageId, int32_t layer);
    // Makes the variant from the stored record or by tinting base, and caches it.
    void makeTint(const PicturePtr& base);

  private:
    static PicturePtr loadItemPicture(int32_t imageId);
    static bool isStoredPictureValid(int32_t imageId, size_t length);
    PicturePtr pictureToDraw() const;
    void updateOffsets();
    void paintWater(DrawContext& g, int32_t px, int32_t py);
    bool hasMirrorCopy() const;
};
