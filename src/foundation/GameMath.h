#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/RandomGen.h"

// Integer geometry over whole-degree angles (0 = right, 90 = down, clockwise on screen) and values
// scaled by 1024; random numbers; a text splitter and short forms of large amounts.
class GameMath {
  public:
    static const std::array<int16_t, 91> sinTable;
    static inline std::array<int16_t, 91> cosTable{};
    static inline std::array<int32_t, 91> tanTable{};
    static inline RandomGen generator;

    // Builds cosTable and tanTable; cos, angle and atanIndex need it to have run.
    static void initTables();
    static int32_t sin(int32_t angle);
    static int32_t cos(int32_t angle);
    static int32_t fixAngle(int32_t angle);
    static int32_t atanIndex(int32_t value);
    static int32_t angle(int32_t dx, int32_t dy);
    static int32_t sqrt(int32_t n);
    static int32_t distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    static int32_t abs(int32_t value);
    static bool inRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t px, int32_t py);

    static int32_t random(int32_t n);
    static int32_t randomRange(int32_t from, int32_t to);
    static int32_t randomNonZero(int32_t n);

    // Every piece between separators, empty ones included, placed from `index` on.
    static std::vector<std::string> split(const std::string& text, const std::string& separator,
                                          int32_t index);
    static std::string formatMoney(int64_t amount);
    static std::string formatNumberShort(int64_t amount);
    static std::string filterText(const std::string& text) { return text; }
};
