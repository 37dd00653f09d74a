/*
 * Checks the values a battle holds after construction and after score and time updates. The clock
 * is the static MainCanvas::timeNow, which the tests set by hand.
 */
#include <gtest/gtest.h>

#include "app/MainCanvas.h"
#include "play/BattlefieldInfo.h"
#include "play/GameDataState.h"

TEST(BattlefieldInfo, MaxPointIsAtLeastOne) {
    for (const auto& [given, stored] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}, {2, 2}, {-4, 1}}) {
        const BattlefieldInfo battle(0, 5, "Red", "Blue", given, 60);
        EXPECT_EQ(battle.maxPoint, stored) << given;
    }
}

TEST(BattlefieldInfo, NewBattleAndSetTimeStartTheClock) {
    // Sets the clock to 0 now and again at the end, so it must come before timeNow is given a
    // value.
    gamedatatest::GameDataState state;
    MainCanvas::timeNow = 10'000;
    BattlefieldInfo battle(2, 5, "Red", "Blue", 30, 600);
    EXPECT_EQ(battle.startTime, 10'000);
    EXPECT_EQ(battle.score1 + battle.score2, 0);
    EXPECT_EQ(battle.colour1, 4);
    EXPECT_EQ(battle.colour2, 6);
    EXPECT_EQ(battle.mode, 1);

    // The later time shows which call restarts the clock: setScore leaves 10'000 in place, while
    // setTime takes 45'000 and keeps the scores.
    MainCanvas::timeNow = 45'000;
    battle.setScore(0, 3, 4);
    EXPECT_EQ(battle.startTime, 10'000);
    battle.setTime(1, 120);
    EXPECT_EQ(battle.type, 1);
    EXPECT_EQ(battle.timeSecond, 120);
    EXPECT_EQ(battle.startTime, 45'000);
    EXPECT_EQ(battle.score1, 3);
    EXPECT_EQ(battle.score2, 4);
}
