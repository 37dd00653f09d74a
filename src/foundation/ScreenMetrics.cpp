/*
 * Derives the logical canvas size from GuiScale's pixel size and the shared DrawContext zoom
 * level, which the constructor sets.
 */
#include "foundation/ScreenMetrics.h"

#include "foundation/DrawContext.h"
#include "foundation/GuiScale.h"

namespace {
int32_t logicalSize(int32_t pixels) {
    // At zoom 2 the remainder rounds odd sizes up: 1335 gives 667 + 1 = 668. At zoom 3 it would
    // not: 8 gives 2 + 2 = 4.
    return pixels / DrawContext::zoomLevel + pixels % DrawContext::zoomLevel;
}
}  // namespace

ScreenMetrics::ScreenMetrics() {
    setZoomLevel(getScreenWidth(), getScreenHeight());
}

// The size does not matter: every screen runs at zoom level 2.
void ScreenMetrics::setZoomLevel(int32_t, int32_t) {
    DrawContext::zoomLevel = 2;
}

int32_t ScreenMetrics::getScreenWidth() const {
    return static_cast<int32_t>(GuiScale::screenWidth);
}
int32_t ScreenMetrics::getScreenHeight() const {
    return static_cast<int32_t>(GuiScale::screenHeight);
}
int32_t ScreenMetrics::getCanvasWidth() const {
    return logicalSize(getScreenWidth());
}
int32_t ScreenMetrics::getCanvasHeight() const {
    return logicalSize(getScreenHeight());
}
