#pragma once
#include <cstdint>
#include <memory>

class MainCanvas;

// Device pixels per logical pixel, fixed once at start-up, and the canvas's logical size.
class ScreenMetrics {
  public:
    static inline std::shared_ptr<ScreenMetrics> instance;
    std::weak_ptr<MainCanvas> canvas;  // the canvas stores itself here

    ScreenMetrics();
    void setZoomLevel(int32_t screenWidth, int32_t screenHeight);
    int32_t getScreenWidth() const;
    int32_t getScreenHeight() const;
    // The larger half of an odd size: 1281 pixels give 641.
    int32_t getCanvasWidth() const;
    int32_t getCanvasHeight() const;
};
