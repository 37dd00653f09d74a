/*
 * Keeps the state of one team battle: each setter overwrites the type together with its own
 * values, so the latest call decides which kind of bar is chosen.
 */
#include "play/BattlefieldInfo.h"

#include "app/MainCanvas.h"

// A maxPoint of 1, 0 or less is stored as 1, so a score can be divided by it.
BattlefieldInfo::BattlefieldInfo(int32_t type_PB, int16_t idmapPaint, std::string nameTeam1,
                                 std::string nameTeam2, int32_t maxPoint, int16_t timeSecond)
    : type(type_PB),
      idmapPaint(idmapPaint),
      nameTeam1(std::move(nameTeam1)),
      nameTeam2(std::move(nameTeam2)),
      maxPoint(maxPoint < 2 ? 1 : maxPoint),
      timeSecond(timeSecond),
      startTime(MainCanvas::timeNow) {}

void BattlefieldInfo::setScore(int32_t newType, int32_t newScore1, int32_t newScore2) {
    type = newType;
    score1 = newScore1;
    score2 = newScore2;
}

void BattlefieldInfo::setValues(int32_t newType, int32_t newValue1, int32_t newValue2) {
    type = newType;
    value1 = newValue1;
    value2 = newValue2;
}

void BattlefieldInfo::setTime(int32_t newType, int16_t newTimeSecond) {
    type = newType;
    timeSecond = newTimeSecond;
    startTime = MainCanvas::timeNow;
}
