#pragma once
#include <array>
#include <cstdint>

#include "actors/FlyingParticle.h"
#include "foundation/ObjectList.h"
#include "foundation/RandomGen.h"

class DrawContext;

// A ring of sparks flying out from one centre, goc degrees apart.
class ParticleBurst {
  public:
    ParticleBurst(int32_t x, int32_t y, int32_t goc, int32_t n);

    int32_t x, y, goc, n;
    RandomGen random;
    ObjectList<FlyingParticle> particles;
    static constexpr std::array<int32_t, 8> colors{0xFF0000, 0xFFFF00, 0x00FF00, 0xFFFFFF,
                                                   0x0000FF, 0x00FFFF, 0xF0F0F0, 0xC0C0C0};

    // Paints and advances every spark; one that has fallen 200 px below the screen is dropped after
    // this last paint.
    void paint(DrawContext& g);
};
