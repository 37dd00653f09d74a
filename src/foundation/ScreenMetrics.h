#pragma once
#include <cstdint>
#include <memory>

class MainCanvas;

// Device pixels per logical pixel, fixed once at start-up, and the canvas's logical size.
class ScreenMetrics {
  public:
    static inline std::shared_ptr<ScreenMetrics> instance;
    // The canvas's logical size and its ground offset: the storage behind MainCanvas::w, h and
    // groundOffset, so that drawing code below the shell reads them without reaching up.
    static inline int32_t canvasW = 0, canvasH = 0, groundOffset = 0;
    std::weak_ptr<MainCanvas> canvas;  // the canvas stores itself here

    ScreenMetrics();
    void setZoomLevel(int32_t screenWidth, int32_t screenHeight);
    int32_t getScreenWidth() const;
    int32_t getScreenHeight() const;
    // The larger half of an odd size: 1281 pixels give 641.
    int32_t getCanvasWidth() const;
    int32_t getCanvasHeight() const;
};
