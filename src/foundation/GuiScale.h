#pragma once

// The screen's size in pixels, taken once at start-up.
class GuiScale {
  public:
    static inline float screenWidth = 0;
    static inline float screenHeight = 0;
    static void init();
};
