#pragma once
#include <cstdint>

class DrawContext;

// Name bubbles over map exits. Stub: its own work completes it.
class InfoBubble {
  public:
    static void loadImages();
    // The popup frame many boxes are drawn in. Stub: draws nothing until the bubbles' work completes it.
    static void paintPopupFrame(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t color,
                                bool framed) {
        (void)g, (void)x, (void)y, (void)w, (void)h, (void)color, (void)framed;
    }
};
