#pragma once
#include <benchmark/benchmark.h>

#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GuiScale.h"
#include "platform/Host.h"

// A headless host of the given size in pixels at zoom 2, with the fonts loaded; false (and the
// benchmark skipped) when no host opens.
inline bool openBenchHost(benchmark::State& state, int width, int height) {
    if (!platform::Host::openHeadless(width, height)) {
        state.SkipWithError("no headless host");
        return false;
    }
    DrawContext::zoomLevel = 2;
    MainCanvas::w = width / 2;
    MainCanvas::h = height / 2;
    GuiScale::screenWidth = width;
    BitmapFont::init();
    return true;
}
