#pragma once
#include <cstdint>

// The tabbed side panel. Stub: what Main and the canvas's wheel use; its own work completes it.
class TabPanel {
  public:
    bool isShown = false;
    // Stub state: the wheel notches received, until the panel's own scrolling lands.
    int32_t wheelNotches = 0;
    void scrollBy(int32_t rows) { wheelNotches += rows; }
    static void loadImages();
};
