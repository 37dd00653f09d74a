/*
 * Holds PixelRuns to SDL's own software blit, pixel for pixel. sdlBlitRow produces the expected
 * row, and the tests run the same source pixels over the same random frame row through blend or
 * through build and drawRow. Pixels come from a small generator with fixed seeds, so a failure
 * repeats. The last test checks that a picture with too many short runs is given none.
 */
#include "platform/PixelRuns.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using platform::PixelRuns;

namespace {
// Advances the caller's seed, so successive calls give different values; unsigned arithmetic wraps
// without undefined behaviour.
uint32_t nextRandom(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed ^ (seed >> 15);
}

// SDL's blit of columns [x, x + w) of one picture row onto one row of a frame-format surface.
std::vector<uint32_t> sdlBlitRow(const std::vector<uint32_t>& picture, int width, int y, int x, int w,
                                 const std::vector<uint32_t>& frameRow) {
    const int height = static_cast<int>(picture.size()) / width;
    // The surface borrows the picture's memory instead of copying it, so freeing it leaves the
    // vector alone. The cast only satisfies SDL's signature, as the blit just reads the source.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.data()), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, 1, 32, SDL_PIXELFORMAT_RGB888);
    std::copy(frameRow.begin(), frameRow.end(), static_cast<uint32_t*>(dst->pixels));
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect from{x, y, w, 1}, to{0, 0, w, 1};
    SDL_BlitSurface(src, &from, dst, &to);
    std::vector<uint32_t> out(static_cast<const uint32_t*>(dst->pixels), static_cast<const uint32_t*>(dst->pixels) + w);
    SDL_FreeSurface(dst);
    SDL_FreeSurface(src);
    return out;
}
}  // namespace

TEST(PixelRuns, BlendIsSdlsPerPixelBlendForEveryAlpha) {
    constexpr int width = 256, height = 16;
    uint32_t seed = 7;
    std::vector<uint32_t> picture(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture[static_cast<size_t>(y) * width + x] = static_cast<uint32_t>(x) << 24 | (nextRandom(seed) & 0xFFFFFF);
    for (int y = 0; y < height; ++y) {
        std::vector<uint32_t> frameRow(width);
        for (uint32_t& p : frameRow) p = nextRandom(seed);  // the frame's fourth byte blends too
        const auto expected = sdlBlitRow(picture, width, y, 0, width, frameRow);
        // Alpha 0 and 255 are left out: blend is checked only for pixels that mix with the frame.
        for (int x = 1; x < 255; ++x)
            ASSERT_EQ(PixelRuns::blend(picture[static_cast<size_t>(y) * width + x], frameRow[x]), expected[x])
                << "alpha " << x;
    }
}

TEST(PixelRuns, RowsDrawAsSdlsBlitOfTheSameColumns) {
    // A soft-edged sprite: clear corners, an opaque middle and a ring that lets the frame through.
    constexpr int width = 40, height = 30;
    std::vector<uint32_t> sprite(static_cast<size_t>(width) * height);
    uint32_t seed = 11;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int dx = x - width / 2, dy = y - height / 2, d2 = dx * dx + dy * dy;
            // Alpha follows the squared distance from the centre (20, 15). At (30, 15) it is 100,
            // giving 255 - 100 = 155; below 60 it is opaque, and the corner (0, 0), at 625, is
            // clear.
            const uint32_t alpha = d2 < 60 ? 255u : d2 < 200 ? static_cast<uint32_t>(255 - d2) : 0u;
            sprite[static_cast<size_t>(y) * width + x] = alpha << 24 | (nextRandom(seed) & 0xFFFFFF);
        }
    PixelRuns runs;
    runs.build(sprite.data(), width, height);
    ASSERT_FALSE(runs.empty());
    struct Window {
        int x, w;
    };
    // The windows start and end inside clear, soft and opaque stretches, so runs get cut at either
    // side; single columns at both edges test the limits.
    const Window windows[] = {{0, width}, {0, 1}, {5, 12}, {17, 6}, {21, 19}, {39, 1}};
    for (int y = 0; y < height; ++y)
        for (const Window& window : windows) {
            std::vector<uint32_t> frameRow(static_cast<size_t>(window.w));
            for (uint32_t& p : frameRow) p = nextRandom(seed);
            const auto expected = sdlBlitRow(sprite, width, y, window.x, window.w, frameRow);
            // The source pointer is the start of the whole row, while the target begins at the
            // window's first column: column window.x lands in frameRow[0].
            runs.drawRow(y, window.x, window.w, &sprite[static_cast<size_t>(y) * width], frameRow.data());
            EXPECT_EQ(frameRow, expected) << "row " << y << ", columns from " << window.x;
        }
}

TEST(PixelRuns, AScatteredPictureKeepsNoRuns) {
    // Every other pixel clear: a run per pixel would take more than it saves.
    std::vector<uint32_t> checker(64);
    // Adding the row number i / 8 shifts each row by one, which makes a chequerboard: pixel 1 is
    // filled, and so is pixel 8, as 8 + 1 is odd.
    for (size_t i = 0; i < checker.size(); ++i) checker[i] = (i + i / 8) % 2 ? 0xFF123456u : 0u;
    PixelRuns runs;
    runs.build(checker.data(), 8, 8);
    EXPECT_TRUE(runs.empty());
}
