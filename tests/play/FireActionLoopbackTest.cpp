#include <gtest/gtest.h>

#include "actors/SkillPaint.h"
#include "dispatch/GameDataState.h"
#include "play/GameScreen.h"
#include "support/MapRoad.h"

using namespace testsupport;

namespace {

int16_t shortAt(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int16_t>((bytes.at(at) << 8) | bytes.at(at + 1));
}

class FireActionLoopbackTest : public ::testing::Test {
  protected:
    void TearDown() override { GameScreen::skillPaints.clear(); }
    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
};

}  // namespace

TEST_F(FireActionLoopbackTest, OutOfReachMyCharacterWalksIntoReachSendingItsPositionThenFires) {
    ASSERT_TRUE(road.run());
    road.tick(5);
    const auto me = Char::getOwnCharacter();
    ASSERT_TRUE(me->currentSkill);
    ASSERT_EQ(GameScreen::mobs.size(), 2);
    const auto mob = GameScreen::mobs.at(0);
    // Held in place, so the reach is measured against a point that stays.
    mob->isDontMove = true;
    auto& skill = *me->currentSkill;
    skill.rangeX = skill.rangeY = 40;
    skill.level = 1;
    skill.manaCost = 0;
    GameScreen::skillPaints.assign(static_cast<size_t>(skill.skillId) + 1, std::make_shared<SkillPaint>());
    me->setFocus(mob);

    GameScreen::getInstance()->doFire(false);
    ASSERT_TRUE(me->moveStep);
    ASSERT_TRUE(me->pendingCommand);
    // The approach at a monster turns auto attack on; cleared here, it tells that the fire came again.
    GameScreen::autoAttackOn = false;
    std::vector<int16_t> sentX;
    while (me->pendingCommand && sentX.size() < 20) {
        const auto move = client.awaitFrame(-7);
        if (!move) break;
        sentX.push_back(shortAt(move->payload, 1));
    }
    ASSERT_GE(sentX.size(), 1u);
    for (size_t i = 1; i < sentX.size(); ++i) EXPECT_GT(sentX[i], sentX[i - 1]);
    EXPECT_FALSE(me->pendingCommand);
    EXPECT_LE(std::abs(me->cx - mob->x), 40);
    EXPECT_TRUE(GameScreen::autoAttackOn);
}
