/*
 * Names the anchor flag pairs for drawing and holds one colour for each background type. The
 * anchors are compile-time constants, while the colour table is a single array that the whole
 * program shares and can change. Its index operator does no range check, so a type must be within
 * 0..16 before it is used.
 */
#pragma once
#include <array>
#include <cstdint>

#include "foundation/DrawContext.h"

// Shared anchor combinations and the background colour table.
class LayoutConst {
  public:
    static constexpr int32_t TOP_CENTER = DrawContext::ANCHOR_TOP | DrawContext::ANCHOR_CENTER_X;
    static constexpr int32_t TOP_LEFT = DrawContext::ANCHOR_TOP | DrawContext::ANCHOR_LEFT;
    static constexpr int32_t TOP_RIGHT = DrawContext::ANCHOR_TOP | DrawContext::ANCHOR_RIGHT;
    static constexpr int32_t BOTTOM_CENTER = DrawContext::ANCHOR_BOTTOM | DrawContext::ANCHOR_CENTER_X;
    static constexpr int32_t BOTTOM_LEFT = DrawContext::ANCHOR_BOTTOM | DrawContext::ANCHOR_LEFT;
    static constexpr int32_t BOTTOM_RIGHT = DrawContext::ANCHOR_BOTTOM | DrawContext::ANCHOR_RIGHT;
    static constexpr int32_t CENTER = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
    // Here CENTER means the vertical axis, unlike in TOP_CENTER and BOTTOM_CENTER, where it means
    // the horizontal one.
    static constexpr int32_t LEFT_CENTER = DrawContext::ANCHOR_CENTER_Y | DrawContext::ANCHOR_LEFT;

    // 0xRRGGBB by background type 0..16.
    static inline std::array<int32_t, 17> backgroundColors = {
        0x18B0F8, 0x1D92B6, 0x00A9E0, 0xF8F870, 0x18D89C, 0x31E8F7, 0x369493, 0x6ACEAD, 0xDEB06B,
        0x82A7B8, 0xF48B8C, 0x101010, 0xD4E6EB, 0xE8F8F8, 0x18D89C, 0x282848, 0x3E3E3E,
    };
};
