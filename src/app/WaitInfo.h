#pragma once
#include <cstdint>
#include <optional>
#include <string>

class DrawContext;

// The notice at the top centre of the screen: "please wait" with the spinner, or one or two lines
// of information shown for a number of ticks.
class WaitInfo {
  public:
    static inline bool isShown = false;
    static inline std::string text;
    static inline std::optional<std::string> subText;
    static inline int32_t ticksLeft = 0;
    static inline bool isWaiting = false;

    // Ignored without a text; ticks of 0 or less stay until hidden.
    static void show(const std::optional<std::string>& text, const std::optional<std::string>& subText,
                     int32_t ticks);
    static void showWait();
    static void update();
    static void hide();
    static void paint(DrawContext& g);
};
