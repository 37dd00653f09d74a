#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Picture.h"

class DrawContext;

// A picture of equal frames stacked vertically from the top; draws one frame of it.
class FrameStrip {
  public:
    FrameStrip(const PicturePtr& img, int32_t width, int32_t height);
    // From the picture effect table; an id without a complete entry gives one frame.
    explicit FrameStrip(int32_t ID);

    // The storage behind PictureEffect::frameTable, by effect picture id: frame width, height of the
    // whole strip, number of frames.
    static inline std::array<std::vector<int16_t>, 9> effectFrameTable{{
        {},
        {},
        {},
        {0, 0, 1},
        {111, 68, 2},
        {90, 68, 2},
        {125, 68, 2},
        {47, 282, 6},
        {},
    }};
    // Loads an effect picture by id (PictureEffect's loader); none loads nothing.
    static inline std::function<PicturePtr(int32_t)> onLoadEffectPicture;

    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t frameCount = 1;
    PicturePtr picture;
    int32_t id = -1;

    // A frame past the last draws the last; a negative one draws the first.
    void drawFrame(int32_t frame, int32_t x, int32_t y, int32_t transform, int32_t anchor,
                   DrawContext& g) const;
};
