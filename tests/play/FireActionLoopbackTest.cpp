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

// My character on the road's map (under an id where skills may be used) with its skill given a reach of
// 40 and an animation of three frames; the first monster is held in place.
class FireActionLoopbackTest : public ::testing::Test {
  protected:
    void TearDown() override { GameScreen::skillPaints.clear(); }

    MobPtr enterAndAim() {
        if (!road.logIn() || !road.loadGameData()) return nullptr;
        road.sendTileTypesAndTask();
        road.sendMyCharacter(MapRoad::defaultCharacter());
        auto header = MapRoad::defaultHeader();
        header.mapId = 5;
        if (!road.enterMap(header, MapRoad::defaultBody(), 20, 20, 8)) return nullptr;
        road.tick(5);
        me = Char::getOwnCharacter();
        if (!me->currentSkill || GameScreen::mobs.size() != 2) return nullptr;
        const auto mob = GameScreen::mobs.at(0);
        // Held in place, so the reach is measured against a point that stays.
        mob->isDontMove = true;
        auto& skill = *me->currentSkill;
        skill.rangeX = skill.rangeY = 40;
        skill.level = 1;
        skill.manaCost = 0;
        auto animation = std::make_shared<SkillPaint>();
        animation->frames.resize(3);
        GameScreen::skillPaints.assign(static_cast<size_t>(skill.skillId) + 1, animation);
        return mob;
    }
    // The attack request of a single monster names it by its id.
    static void expectAttackOn(const std::optional<LoopbackServer::Frame>& attack, const Mob& mob) {
        ASSERT_TRUE(attack);
        EXPECT_EQ(attack->payload, (std::vector<uint8_t>{static_cast<uint8_t>(mob.mobId)}));
    }

    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
    CharPtr me;
};

}  // namespace

TEST_F(FireActionLoopbackTest, InReachTheSkillIsUsedAndItsLastFrameSendsTheAttack) {
    const auto mob = enterAndAim();
    ASSERT_TRUE(mob);
    me->cx = me->lastSentX = mob->x - 35;
    me->setFocus(mob);

    GameScreen::getInstance()->doFire(false);
    EXPECT_FALSE(me->moveStep);
    ASSERT_TRUE(me->skillPaint);
    expectAttackOn(client.awaitFrame(54), *mob);
    EXPECT_FALSE(me->skillPaint);
}

TEST_F(FireActionLoopbackTest, OutOfReachMyCharacterWalksIntoReachSendingItsPositionThenFires) {
    const auto mob = enterAndAim();
    ASSERT_TRUE(mob);
    me->setFocus(mob);

    GameScreen::getInstance()->doFire(false);
    ASSERT_TRUE(me->moveStep);
    ASSERT_TRUE(me->pendingCommand);
    EXPECT_FALSE(me->skillPaint);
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
    expectAttackOn(client.awaitFrame(54), *mob);
}
