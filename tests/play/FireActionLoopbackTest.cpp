#include <gtest/gtest.h>

#include "actors/SkillPaint.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "dispatch/GameDataState.h"
#include "play/GameScreen.h"
#include "support/MapRoad.h"

using namespace testsupport;

namespace {

int16_t shortAt(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int16_t>((bytes.at(at) << 8) | bytes.at(at + 1));
}

// My character on the road's map (under an id where skills may be used) with its skill given a reach of
// 40 and an animation of three frames; the first monster, a flyer, is held in place.
class FireActionLoopbackTest : public ::testing::Test {
  protected:
    void TearDown() override { GameScreen::skillPaints.clear(); }

    MobPtr enterAndAim() {
        if (!road.logIn() || !road.loadGameData()) return nullptr;
        road.sendTileTypesAndTask();
        road.sendMyCharacter(MapRoad::defaultCharacter());
        // My base stats before the map: without hit points the play screen offers the revive on fire.
        MessageBuilder stats(-42);
        stats.writeInt(100).writeInt(100).writeInt(10).writeInt(500).writeInt(500).writeInt(500).writeInt(500);
        stats.writeByte(4).writeByte(1).writeByte(1).writeByte(1).writeInt(10).writeInt(5).writeByte(1);
        stats.writeLong(0).writeShort(1).writeShort(1).writeByte(1);
        client.send(stats);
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
        // Frames standing and in the air: the monster flies, so the walk may end in a jump.
        animation->frames.resize(3);
        animation->framesAlt.resize(3);
        GameScreen::skillPaints.assign(static_cast<size_t>(skill.skillId) + 1, animation);
        return mob;
    }
    // The fire key pressed and let go within a tick, as the canvas takes it; the client's own tick acts on it.
    void pressFire() {
        const int32_t code = Main::isPC ? -5 : '5';
        MainCanvas::keyPressed(code);
        MainCanvas::keyReleased(code);
        client.host().tick();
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

    pressFire();
    EXPECT_FALSE(me->moveStep);
    ASSERT_TRUE(me->skillPaint);
    expectAttackOn(client.awaitFrame(54), *mob);
    EXPECT_FALSE(me->skillPaint);
}

TEST_F(FireActionLoopbackTest, FireLetGoATickAfterItsPressKeepsTheWalkItStarted) {
    const auto mob = enterAndAim();
    ASSERT_TRUE(mob);
    me->setFocus(mob);
    const int32_t code = Main::isPC ? -5 : '5';
    MainCanvas::keyPressed(code);
    client.host().tick();
    ASSERT_TRUE(me->moveStep);
    MainCanvas::keyReleased(code);
    client.host().tick();
    EXPECT_TRUE(me->moveStep);
}

TEST_F(FireActionLoopbackTest, OutOfReachMyCharacterWalksIntoReachSendingItsPositionThenFires) {
    const auto mob = enterAndAim();
    ASSERT_TRUE(mob);
    me->setFocus(mob);

    pressFire();
    ASSERT_TRUE(me->moveStep);
    ASSERT_TRUE(me->pendingCommand);
    EXPECT_FALSE(me->skillPaint);
    // My positions as my character walks, until the attack request.
    std::vector<int16_t> sentX;
    std::optional<LoopbackServer::Frame> attack;
    std::optional<int32_t> firedAtX;
    for (int tick = 0; tick < 400 && !attack; ++tick) {
        client.host().tick();
        if (me->skillPaint && !firedAtX) firedAtX = me->cx;
        client.host().repaint();
        while (auto frame = client.server().readFrame(2)) {
            if (frame->command == -7) sentX.push_back(shortAt(frame->payload, 1));
            if (frame->command == 54) attack = frame;
        }
    }
    expectAttackOn(attack, *mob);
    EXPECT_FALSE(me->pendingCommand);
    ASSERT_TRUE(firedAtX);
    // Within the reach, give or take the 4-pixel walking step of the tick it fired in.
    EXPECT_LE(std::abs(*firedAtX - mob->x), 40 + 4);
    ASSERT_GE(sentX.size(), 2u);
    // The last may be the step back from a monster that came too close.
    for (size_t i = 1; i + 1 < sentX.size(); ++i) EXPECT_GT(sentX[i], sentX[i - 1]);
}
