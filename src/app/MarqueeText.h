#pragma once
#include <cstdint>
#include <string>

class DrawContext;

// Paints one line in a clipped box; a text wider than its box rests, scrolls out to the left,
// glides back in and rests again. One marquee at a time, shared by all callers.
class MarqueeText {
  public:
    static inline std::string lastText;
    static inline int32_t offset = 0;
    static inline int32_t textWidth = 0;
    static inline bool isReturning = false;
    static inline int32_t frameCount = 0;

    static void reset();
    // The scroll state of one paint of a text measuring width pixels in a box boxWidth wide.
    static void advance(const std::string& text, int32_t width, int32_t boxWidth);
};
