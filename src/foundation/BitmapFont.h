#pragma once
#include <memory>
#include <string>
#include <vector>

class DrawContext;

// A packaged font with a colour. Stub: the handles and measures the shell's widgets use, measured
// at a fixed advance; the font work completes it.
class BitmapFont {
  public:
    static constexpr int32_t ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2;

    explicit BitmapFont(std::string name) : name(std::move(name)) {}

    std::string name;

    int32_t getWidth(const std::string& text) const;
    void drawString(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t align) const;
    // Word-wrapped lines no wider than width.
    std::vector<std::string> splitFontArray(const std::string& text, int32_t width) const;

    static inline const auto tahoma_7 = std::make_shared<BitmapFont>("tahoma_7");
    static inline const auto tahoma_7_white = std::make_shared<BitmapFont>("tahoma_7_white");
    static inline const auto tahoma_7_red = std::make_shared<BitmapFont>("tahoma_7_red");
    static inline const auto tahoma_7_green = std::make_shared<BitmapFont>("tahoma_7_green");
    static inline const auto tahoma_7_blue = std::make_shared<BitmapFont>("tahoma_7_blue");
    static inline const auto tahoma_7b_brown = std::make_shared<BitmapFont>("tahoma_7b_brown");
    static inline const auto tahoma_7b_green = std::make_shared<BitmapFont>("tahoma_7b_green");
    static inline const auto tahoma_7b_blue = std::make_shared<BitmapFont>("tahoma_7b_blue");
    static inline const auto tahoma_7b_red = std::make_shared<BitmapFont>("tahoma_7b_red");
};
using FontPtr = std::shared_ptr<BitmapFont>;
