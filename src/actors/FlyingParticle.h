#pragma once
#include <array>
#include <cstdint>

class DrawContext;

// One spark of a firework: flies from its start point along its angle on a parabola, drawn as a
// 1 x 2 head with two trail points. Its y grows upward from the bottom of the screen.
class FlyingParticle {
  public:
    FlyingParticle(int32_t x0, int32_t y0, int32_t v, int32_t angle, int32_t cl);

    int32_t x0, y0, v, angle, cl;
    int32_t x = 0, y = 0, t = 0;
    float g = 1.0f;
    // Screen size at construction.
    int32_t w, h;
    std::array<int32_t, 2> trailX, trailY;
    int64_t lastStep;
    int64_t stepInterval = 150;

    // Draws the head and the trail, then advances one step when its time has come.
    void paint(DrawContext& g);

  private:
    void advance();
};
