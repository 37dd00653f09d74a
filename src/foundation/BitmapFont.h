#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/DrawSurface.h"

class DrawContext;
namespace platform {
class Font;
}

class BitmapFont;
using FontPtr = std::shared_ptr<BitmapFont>;

// A font handle: a packaged font with a colour and a small vertical correction. Every text of
// the client is drawn with one of the static handles made by init. Positions are logical pixels.
class BitmapFont {
  public:
    static constexpr int32_t ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2;
    static constexpr int32_t COLOR_CODE_0 = 0, COLOR_CODE_1 = 1, COLOR_CODE_2 = 2, COLOR_CODE_3 = 3,
                             COLOR_CODE_4 = 4, COLOR_CODE_5 = 5, COLOR_CODE_6 = 6, COLOR_CODE_7 = 7,
                             COLOR_CODE_8 = 8, COLOR_CODE_9 = 9, COLOR_CODE_10 = 10;
    static const std::array<int32_t, 31> colorTable;
    static inline int32_t labelOffsetY = 1;

    explicit BitmapFont(int8_t id);

    std::shared_ptr<platform::Font> font;
    int32_t height = 0;  // device pixels, measured on first use
    int32_t charWidth = 0;
    platform::Color color;
    int8_t id = 0;
    int32_t yOffset = 0;

    static void init();
    void drawString(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t align);
    void drawStringPlain(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t align);
    void drawStringShadow(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t align,
                          const FontPtr& shadowFont);
    void drawOutline(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t align,
                     const FontPtr& outlineFont);
    void drawStringWithOutline(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t align,
                               const FontPtr& outlineFont);
    int32_t getWidth(const std::string& text) const;
    int32_t getHeight();
    // Lines no wider than width; every character of the text lands in a line.
    std::vector<std::string> splitFontArray(const std::string& text, int32_t width) const;
    std::vector<std::string> splitFontList(const std::string& text, int32_t width) const;
    // The longest head of the text no wider than width, for a one-line caption in a box of its own.
    std::string cutToWidth(const std::string& text, int32_t width) const;

    static inline FontPtr instance, tahoma_7b_red, tahoma_7b_blue, tahoma_7b_white, tahoma_7b_yellow,
        tahoma_7b_yellow2, tahoma_7b_brown, tahoma_7b_green2, tahoma_7b_green, tahoma_7b_focus,
        tahoma_7b_unfocus, tahoma_7, tahoma_7_blue1, tahoma_7_blue1_alias, tahoma_7_green2, tahoma_7_yellow,
        tahoma_7_grey, tahoma_7_red, tahoma_7_blue, tahoma_7_green, tahoma_7_white, tahoma_8b, number_yellow,
        number_red, number_green, number_gray, number_orange, staccato_red, staccato_white, staccato_yellow,
        staccato_green, staccato_red2, staccato_blue, staccato_black, tahoma_7b_red_alias,
        tahoma_7_yellow_alias, tahoma_7_green_alias, tahoma_7_grey_alias, tahoma_7_yellow_alias2,
        tahoma_7b_green2_alias, tahoma_7_white_alias, tahoma_7b_green_alias;

  private:
    // One label of a draw: where, and in which colour.
    struct LabelAt {
        int32_t x, y;
        platform::Color color;
    };
    // The labels of one text in one colour pass, in paint order; sets the font's colour as it goes.
    void addTextColored(std::vector<LabelAt>& labels, int32_t x, int32_t y, int32_t colorId);
    // All labels of a draw in one go, so the surface can draw an outline as one picture.
    void drawLabels(DrawContext& g, const std::string& text, const std::vector<LabelAt>& labels,
                    int32_t align) const;
    // Device widths of single code points, measured once: they guess where a line breaks, and the break is then
    // found by measuring the whole line at a few lengths.
    mutable std::unordered_map<std::string, int32_t> widthCache;
    static constexpr size_t kWidthCacheSize = 4096;
    int32_t estimatedWidth(const std::string& codePoint) const;
    // The first character in [lo, hi) at which the line from start overflows the width; hi when none does.
    size_t firstOverflow(const std::string& text, const std::vector<std::pair<size_t, size_t>>& chars,
                         size_t start, size_t lo, size_t hi, int32_t width) const;
};
