#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/ArrowPaint.h"

class Char;
class DrawContext;

// The projectile of a character's skill frame: it flies at its owner's focus and resolves the owner's
// attack when it arrives or its life runs out.
class Arrow {
  public:
    Arrow(const std::shared_ptr<Char>& charBelong, ArrowPaintPtr arrp);

    // Held weakly: the owner holds its arrow.
    std::weak_ptr<Char> owner;
    // Null for an empty slot of the arrow table: the arrow flies unseen.
    ArrowPaintPtr template_;
    int32_t life = 10;
    int32_t x = 0, y = 0;
    int32_t targetX = 0, targetY = 0;
    // Motion remainders in sixteenths.
    int32_t fracX = 0, fracY = 0;

    // Sector bounds in degrees, and per sector the picture (straight, 22.5, 45 degrees) and transform.
    static constexpr std::array<int32_t, 18> sectorBounds{0,   15,  37,  52,  75,  105, 127, 142, 165,
                                                          195, 217, 232, 255, 285, 307, 322, 345, 370};
    static constexpr std::array<int32_t, 16> sectorPicture{0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1};
    static constexpr std::array<int32_t, 16> sectorTransform{0, 0, 0, 7, 6, 6, 6, 2, 2, 3, 3, 4, 5, 5, 5, 1};

    void update();
    void paint(DrawContext& g) const;
    static int32_t sectorOf(int32_t angle);

  private:
    // Moves one axis toward its target by a quarter (shift 4) or half (shift 3) of the distance.
    static void approach(int32_t& position, int32_t target, int32_t& frac, int32_t shift);
    void end(const std::shared_ptr<Char>& from);
};
