#pragma once
#include <cstdint>
#include <memory>

class Picture;

// The drawing context of every paint routine. Stub: only what the shell's first screens and
// Main use; its own work completes it.
class DrawContext {
  public:
    static constexpr int32_t ANCHOR_CENTER_X = 1;
    static constexpr int32_t ANCHOR_CENTER_Y = 2;
    static constexpr int32_t ANCHOR_LEFT = 4;
    static constexpr int32_t ANCHOR_RIGHT = 8;
    static constexpr int32_t ANCHOR_TOP = 16;
    static constexpr int32_t ANCHOR_BOTTOM = 32;
    static inline int32_t zoomLevel = 1;

    void setColor(int32_t rgb);
    void fillRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void setClip(int32_t x, int32_t y, int32_t w, int32_t h);
    void translate(int32_t dx, int32_t dy);
    int32_t getTranslateX() const { return translateX / zoomLevel; }
    int32_t getTranslateY() const { return translateY / zoomLevel; }
    void reset();
    // Draws the region (sx, sy, w, h) of the picture at (x, y) with one of the eight transforms.
    // Stub: declared for the sprite and icon painters; the drawing work completes it.
    void drawRegion(const std::shared_ptr<Picture>& picture, int32_t sx, int32_t sy, int32_t w, int32_t h,
                    int32_t transform, int32_t x, int32_t y, int32_t anchor);

    float red = 0, green = 0, blue = 0, alpha = 0;
    int32_t clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    bool isClip = false;
    bool isTranslate = true;
    int32_t translateX = 0, translateY = 0;
    int32_t clipTranslateX = 0, clipTranslateY = 0;
};
