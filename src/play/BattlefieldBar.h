#pragma once
#include <cstdint>

class DrawContext;

// The team battle's score bar at the top centre: two halves filling from the centre outwards with each
// team's share of the winning score, the time left, the team names, the versus picture and the lives.
class BattlefieldBar {
  public:
    // Centred at x with its top at y; only for a battle of this map, while the HUD shows.
    static void paintBattleBar(DrawContext& g, int32_t x, int32_t y, int32_t width);
    // Team 1's icons go left from x1, team 2's right from x2; the lost ones lie nearest the centre.
    static void paintLives(DrawContext& g, int32_t count, int32_t lost1, int32_t x1, int32_t lost2, int32_t x2,
                           int32_t y);
    // A battle runs, of the kind with this bar, on the current map.
    static bool isBattlefieldShown();
};
