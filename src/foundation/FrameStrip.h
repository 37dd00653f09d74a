#pragma once
#include <cstdint>

#include "foundation/Picture.h"

class DrawContext;

// A picture of equal frames stacked vertically from the top; draws one frame of it.
class FrameStrip {
  public:
    FrameStrip(const PicturePtr& img, int32_t width, int32_t height);
    // From the picture effect table; an id without a complete entry gives one frame.
    explicit FrameStrip(int32_t ID);

    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t frameCount = 1;
    PicturePtr picture;
    int32_t id = -1;

    // A frame past the last draws the last; a negative one draws the first.
    void drawFrame(int32_t frame, int32_t x, int32_t y, int32_t transform, int32_t anchor,
                   DrawContext& g) const;
};
