#include <gtest/gtest.h>

#include "actors/MobFixture.h"

using mobtest::addTemplate;
using mobtest::kGroundY;
using mobtest::MobTest;

namespace {

const std::vector<uint8_t> kDataFile{0x01, 0x00, 0x00, 0x00, 0x0A, 0x0C, 0x00, 0x01,
                                     0x01, 0xFF, 0xFB, 0xFF, 0xF4, 0x00, 0x00, 0x00};

// One world tick of the play screen.
void worldTick(int count = 1) {
    for (int i = 0; i < count; ++i) {
        ++MainCanvas::gameTick;
        GameScreen::getInstance()->update();
    }
}

}  // namespace

// The map-contents and monster messages are not handled yet, so this test runs their steps as the map
// loader and the monster messages take them, and lets the play screen's world update drive the monsters.
class MobMapTest : public MobTest {
  protected:
    // The map's monsters: two of packaged template 3, one of template 9 that is not packaged.
    void loadMapMonsters() {
        GameScreen::clearMapLists();
        Mob::inUseTemplateIds.clear();
        const int32_t templateOf[] = {3, 9, 3};
        for (int32_t id = 0; id < 3; ++id) {
            auto mob = std::make_shared<Mob>(id, false, false, false, false, false, templateOf[id], 0, 200, 5,
                                             200, static_cast<int16_t>(100 + 100 * id), kGroundY, 2, 0);
            mob->xSd = mob->x;
            mob->ySd = mob->y;
            GameScreen::mobs.add(mob);
        }
        Mob::dropUnusedSheets();
    }
};

TEST_F(MobMapTest, MonstersOfAMapStrikeDieAndComeBack) {
    addTemplate(3, 0);  // static: it stays where the server puts it
    addTemplate(9, 0);
    mobtest::writePackaged("Mob/3/data", kDataFile);
    loadMapMonsters();
    const auto requests = sent.withCommand(11);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].payload, std::vector<int8_t>{9});

    const MobPtr mob = GameScreen::mobs.at(0);
    EXPECT_EQ(mob->w, 10);
    me->cx = 115;
    me->cy = kGroundY;
    // The attack message: damage first, then the attack.
    mob->dame = 70;
    mob->setAttack(me);
    worldTick(40);
    EXPECT_EQ(me->hp, 930);

    // The death message.
    mob->startDie();
    bool bounced = false;
    for (int i = 0; i < 40 && mob->status != Mob::STATUS_ABSENT; ++i) {
        worldTick();
        bounced = bounced || mob->attackMode > 0;
    }
    EXPECT_TRUE(bounced);
    EXPECT_EQ(mob->status, Mob::STATUS_ABSENT);
    EXPECT_EQ(GameScreen::mobs.size(), 3);

    // The respawn message.
    mob->status = Mob::STATUS_MOVE;
    mob->x = mob->xFirst;
    mob->y = mob->yFirst;
    mob->hp = mob->maxHp;
    mob->isKilled = false;
    worldTick();
    EXPECT_EQ(mob->x, 100);
    EXPECT_EQ(mob->y, kGroundY);
    EXPECT_EQ(mob->hp, 200);
    EXPECT_EQ(mob->status, Mob::STATUS_MOVE);
    EXPECT_EQ(me->hp, 930);
    EXPECT_EQ(sent.withCommand(11).size(), 1u);
}
