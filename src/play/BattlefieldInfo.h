#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The state of a running team battle; the play screen holds it while the battle runs.
class BattlefieldInfo {
  public:
    BattlefieldInfo(int32_t type_PB, int16_t idmapPaint, std::string nameTeam1, std::string nameTeam2,
                    int32_t maxPoint, int16_t timeSecond);

    // 0 selects the bar with the two extra counters.
    int32_t type;
    // The map on which the bar is drawn.
    int16_t idmapPaint;
    std::string nameTeam1, nameTeam2;
    // The score that fills a bar; at least 1.
    int32_t maxPoint;
    // Battle time in seconds, counted from startTime.
    int16_t timeSecond;
    // The canvas clock (ms) when the battle was created or its time last set.
    int64_t startTime;
    int32_t score1 = 0, score2 = 0;
    int32_t colour1 = 4, colour2 = 6;
    int32_t mode = 1;
    int32_t value1 = 0, value2 = 0;

    void setScore(int32_t type, int32_t score1, int32_t score2);
    void setValues(int32_t type, int32_t value1, int32_t value2);
    // Restarts the battle clock.
    void setTime(int32_t type, int16_t timeSecond);
};
using BattlefieldInfoPtr = std::shared_ptr<BattlefieldInfo>;
