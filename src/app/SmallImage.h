#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class DrawContext;
class Picture;

// One icon picture held by the small-image store with its keep-alive counters: painting on the
// store's check ticks keeps it, and so does my character's pose using it.
class SmallImage {
  public:
    SmallImage(std::shared_ptr<Picture> img, int32_t id);

    std::shared_ptr<Picture> image;
    int32_t id = 0;
    int32_t stamp = 0;
    int32_t counter = 0;

    // The store's aging step: clears its slot after two checks without a paint.
    void update();
    // Whether the own character's pose draws picture id, which keeps it (the character's check);
    // none keeps nothing.
    static inline std::function<bool(int32_t)> isPoseImage;
    // Frame (0, frame x w, w, h) of a vertical strip; nothing while the 1-pixel placeholder is held.
    void paint(DrawContext& g, int32_t transform, int32_t frame, int32_t x, int32_t y, int32_t w, int32_t h,
               int32_t anchor);
    void paintWhole(DrawContext& g, int32_t transform, int32_t x, int32_t y, int32_t anchor);

  private:
    void markPainted();
};
