#pragma once
#include <cstdint>
#include <string>

// The state of a running team battle. Stub: the fields and updates the battle message drives; the
// play screen's work completes it (score bar, map check).
class BattlefieldInfo {
  public:
    BattlefieldInfo(int32_t type, int16_t idmapPaint, std::string nameTeam1, std::string nameTeam2,
                    int32_t maxPoint, int16_t timeSecond);

    int32_t type = 0;
    int16_t idmapPaint = 0;
    std::string nameTeam1, nameTeam2;
    int32_t maxPoint = 1;
    int16_t timeSecond = 0;
    int64_t startTime = 0;
    int32_t score1 = 0, score2 = 0;
    int32_t colour1 = 4, colour2 = 6;
    int32_t mode = 1;
    int32_t value1 = 0, value2 = 0;

    void setScore(int32_t newType, int32_t newScore1, int32_t newScore2);
    void setValues(int32_t newType, int32_t newValue1, int32_t newValue2);
    // Restarts the battle clock.
    void setTime(int32_t newType, int16_t seconds);
};
