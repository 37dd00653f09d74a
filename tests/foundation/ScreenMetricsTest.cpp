/*
 * Checks how ScreenMetrics derives the canvas from the static screen size in GuiScale, and pins
 * the layout constants. ScreenMetrics reads that size when constructed, so GuiScale must be filled
 * in first.
 */
#include <gtest/gtest.h>

#include "foundation/DrawContext.h"
#include "foundation/GuiScale.h"
#include "foundation/LayoutConst.h"
#include "foundation/ScreenMetrics.h"
#include "platform/Host.h"
#include "support/HeadlessHost.h"

// Halves are rounded up: 1281 gives 641, and a 1 pixel screen still has a canvas of 1 instead of
// 0. The statics are reset before and after, so no size leaks into other tests.
TEST(ScreenMetrics, CanvasIsTheLargerHalfOfTheScreen) {
    testsupport::HeadlessHost::resetClientState();
    const std::array<int32_t, 4> cases[] = {
        {1280, 720, 640, 360}, {1281, 721, 641, 361}, {1, 1, 1, 1}, {1024, 600, 512, 300}};
    for (const auto& [sw, sh, cw, ch] : cases) {
        GuiScale::screenWidth = static_cast<float>(sw) + 0.75f;  // truncated to whole pixels
        GuiScale::screenHeight = static_cast<float>(sh);
        ScreenMetrics metrics;
        EXPECT_EQ(DrawContext::zoomLevel, 2);
        EXPECT_EQ(metrics.getScreenWidth(), sw);
        EXPECT_EQ(metrics.getCanvasWidth(), cw);
        EXPECT_EQ(metrics.getCanvasHeight(), ch);
    }
    testsupport::HeadlessHost::resetClientState();
}

// The size is fixed at init; a later change of resolution does not reach metrics built afterwards.
TEST(ScreenMetrics, GuiScaleTakesTheSizeOnceOnly) {
    testsupport::HeadlessHost host(1280, 720);
    GuiScale::init();
    platform::Host::setResolution(800, 480, false);
    ScreenMetrics metrics;
    EXPECT_EQ(metrics.getScreenWidth(), 1280);
    EXPECT_EQ(metrics.getScreenHeight(), 720);
}

// For example, TOP_LEFT is 16 | 4 = 20, BOTTOM_RIGHT is 32 | 8 = 40 and CENTER is 1 | 2 = 3.
TEST(LayoutConst, AnchorsAreTheOrOfTheirBits) {
    EXPECT_EQ(LayoutConst::TOP_CENTER, 17);
    EXPECT_EQ(LayoutConst::TOP_LEFT, 20);
    EXPECT_EQ(LayoutConst::TOP_RIGHT, 24);
    EXPECT_EQ(LayoutConst::BOTTOM_CENTER, 33);
    EXPECT_EQ(LayoutConst::BOTTOM_LEFT, 36);
    EXPECT_EQ(LayoutConst::BOTTOM_RIGHT, 40);
    EXPECT_EQ(LayoutConst::CENTER, 3);
    EXPECT_EQ(LayoutConst::LEFT_CENTER, 6);
    EXPECT_EQ(LayoutConst::backgroundColors.size(), 17u);
    EXPECT_EQ(LayoutConst::backgroundColors[0], 0x18B0F8);
    EXPECT_EQ(LayoutConst::backgroundColors[16], 0x3E3E3E);
}
