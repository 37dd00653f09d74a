#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DrawContext;
class Picture;
class SmallImage;

// Icons by numeric id: drawn from the atlas of five big pictures, or from a per-id picture loaded
// from the package, the record store or the server.
class SmallImageStore {
  public:
    using AtlasEntry = std::array<int32_t, 5>;  // big picture index, x, y, width, height

    static inline std::optional<std::vector<AtlasEntry>> atlas;
    static inline std::optional<std::array<std::shared_ptr<Picture>, 5>> bigImages;
    static inline std::vector<std::shared_ptr<SmallImage>> images;
    static inline int16_t imageCount = 0;
    static inline std::optional<std::vector<int8_t>> sizeCheck;
    static inline std::shared_ptr<Picture> placeholder;
    static inline std::shared_ptr<SmallImageStore> instance;
    // Icon ids of clan emblems, as decimal texts.
    static inline std::vector<std::string> clanImageIds;
    // Whether the play screen is the current screen, where icons wait for the atlas; none: it is not.
    static inline std::function<bool()> isPlayScreenShown;

    static void init();
    static void readAtlas();
    static void createPlaceholder();
    static void loadBigImages();
    static void drawSmallImage(DrawContext& g, int32_t id, int32_t x, int32_t y, int32_t transform,
                               int32_t anchor);
    static void drawSmallImageFrame(DrawContext& g, int32_t id, int32_t frame, int32_t x, int32_t y,
                                    int32_t w, int32_t h, int32_t transform, int32_t anchor);
    static void requestImage(int32_t id);
    static void update();
    static void noop() {}

    // The holder of id, or none (also for ids outside the store).
    static std::shared_ptr<SmallImage> imageAt(int32_t id);
    static void clearSlot(int32_t id);
    // The dispatcher hands over an icon the server sent; a missing holder is created.
    static void setImage(int32_t id, std::shared_ptr<Picture> picture);
    // Record key of a stored icon at the current zoom level.
    static std::string recordKey(int32_t id);

  private:
    static bool inStore(int32_t id);
    // The atlas entry of id when it may be used, else none.
    static const AtlasEntry* atlasEntry(int32_t id);
};
