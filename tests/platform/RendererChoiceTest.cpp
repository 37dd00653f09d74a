/*
 * Checks the choice between software and accelerated drawing: how the setting's text maps to a
 * mode, and how a renderer's name tells a CPU rasteriser from a graphics card.
 */
#include <gtest/gtest.h>

#include "platform/RendererChoice.h"

using platform::RendererChoice;
using Mode = RendererChoice::Mode;

TEST(RendererChoice, TheVariableForcesEitherRendererAndAnythingElseIsAutomatic) {
    const struct {
        const char* value;
        Mode mode;
    } cases[] = {
        {nullptr, Mode::Automatic},         {"", Mode::Automatic},         {"software", Mode::Software},
        {"accelerated", Mode::Accelerated}, {"Software", Mode::Automatic}, {"gl", Mode::Automatic},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RendererChoice::modeOf(c.value), c.mode) << (c.value ? c.value : "none");
}

TEST(RendererChoice, OpenGlOnTheCpuIsToldFromAGpu) {
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe",
                            "Mesa DRI Intel(R) Software Rasterizer", "Gallium 0.4 on SWR", "Mesa X11 swrast"})
        EXPECT_TRUE(RendererChoice::isCpuRasteriser(cpu)) << cpu;
    // The last name contains "LLVM" although it is a graphics card, so that word alone must not
    // mark a renderer as a CPU one.
    for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                            "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"})
        EXPECT_FALSE(RendererChoice::isCpuRasteriser(gpu)) << gpu;
}
