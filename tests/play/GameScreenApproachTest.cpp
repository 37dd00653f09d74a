/*
 * Checks how a character closes in on its focus before acting: which distance it keeps from a
 * monster, when it walks instead of hitting, and when an NPC or item is near enough to use. A case
 * places a target around kMyX, makes it the focus and calls doFire or approachTarget on the
 * screen. The result is read from the character (cx, dir, moveStep, pendingCommand) and from the
 * recorded requests. That state outlives a single call, so tests with several rounds reset it in
 * between.
 */
#include <gtest/gtest.h>

#include "actors/BossMonster.h"
#include "actors/TwoFormBoss.h"
#include "app/WaitInfo.h"
#include "play/FocusFixture.h"

namespace {

class ApproachTest : public playtest::FocusFixture {
  protected:
    // The base set-up has to run first, as the skill goes to the character it prepares. The 50
    // handed to giveSkill is the horizontal reach that the walking test counts on.
    void SetUp() override {
        FocusFixture::SetUp();
        me->currentSkill = giveSkill(1, 1, 50, 40);
    }
    // Reads the x of the newest -7 request from payload bytes 1 and 2, high byte first; -1 means
    // that none was sent. The casts matter because the payload holds signed bytes: 1 and -56 give
    // 256 + 200 = 456.
    int32_t lastSentX() {
        const auto moves = requests.withCommand(-7);
        if (moves.empty()) return -1;
        const auto& p = moves.back().payload;
        return static_cast<uint8_t>(p.at(1)) * 256 + static_cast<uint8_t>(p.at(2));
    }
    std::shared_ptr<Npc> addNpc(int32_t x, int32_t templateId) {
        auto npcTemplate = std::make_shared<NpcTemplate>();
        npcTemplate->npcTemplateId = templateId;
        Npc::templates[templateId] = npcTemplate;
        auto npc = std::make_shared<Npc>(1, 0, x, kGroundY, templateId, 0);
        GameScreen::npcs.add(npc);
        return npc;
    }
};

TEST_F(ApproachTest, AMonsterTooCloseIsSteppedAwayFromAndHitInTheSameTick) {
    struct Case {
        const char* what;
        std::shared_ptr<Mob> mob;
        int32_t spacing;
    };
    const Case cases[] = {
        {"plain monster", std::make_shared<Mob>(), 20},
        {"two-form boss", std::make_shared<TwoFormBoss>(0, 0, 0, 70, 100, 100, 0), 50},
        {"boss monster", std::make_shared<BossMonster>(0, 0, 0, 71, 100, 100, 0), 50},
    };
    for (const auto& c : cases) {
        me->cx = me->lastSentX = kMyX;
        me->hoverFrames = 0;
        me->skillPaint.reset();  // the last case's animation ran to its end
        requests.clear();
        c.mob->x = kMyX - 25;
        c.mob->y = kGroundY;
        c.mob->status = Mob::STATUS_STAND;
        c.mob->hp = 100;
        me->setFocus(c.mob);
        screen->doFire(true);
        // The character ends to the right of the monster: at kMyX - 5 for a spacing of 20 and at
        // kMyX + 25 for one of 50. That is why it has to face left.
        EXPECT_EQ(me->cx, kMyX - 25 + c.spacing) << c.what;
        EXPECT_EQ(me->dir, -1) << c.what;
        EXPECT_EQ(lastSentX(), me->cx) << c.what;
        EXPECT_TRUE(fired()) << c.what;
    }
}

TEST_F(ApproachTest, AMonsterTooCloseBeforeALedgeIsHitWithoutAStep) {
    setCell(kMyX / 24 - 1, 10, 0);  // no ground where the step away would land
    const auto mob = addMob(kMyX - 25, kGroundY);
    me->setFocus(mob);
    screen->doFire(true);
    EXPECT_EQ(me->cx, kMyX);
    EXPECT_EQ(sent(-7), 0u);
    EXPECT_TRUE(fired());
}

TEST_F(ApproachTest, InReachFiresAtOnceAndAFlyerAboveIsReachedStraightUp) {
    const auto mob = addMob(kMyX + 45, kGroundY);
    me->setFocus(mob);
    screen->doFire(true);
    EXPECT_EQ(me->cx, kMyX);
    EXPECT_TRUE(fired());
    EXPECT_EQ(sent(-7), 0u);

    auto flyer = std::make_shared<MobTemplate>();
    flyer->type = 4;
    // The flyer sits at index 2 because addMob gets template id 2 below.
    Mob::templates = {nullptr, nullptr, flyer};
    const auto above = addMob(kMyX + 5, kGroundY - 35, Mob::STATUS_STAND, 2);
    me->setFocus(above);
    me->hoverFrames = 0;
    me->skillPaint.reset();
    screen->doFire(true);
    ASSERT_TRUE(me->moveStep);
    // The flyer is 5 to the right and 35 up, so the walk's end shifts x by only 1 and takes the
    // flyer's full height.
    EXPECT_EQ(me->moveStep->xEnd, kMyX + 1);
    EXPECT_EQ(me->moveStep->yEnd, kGroundY - 35);
    EXPECT_FALSE(fired());
}

TEST_F(ApproachTest, OutOfReachWalksAndFiresAgainWhenTheWalkEnds) {
    const auto mob = addMob(kMyX + 200, kGroundY);
    me->setFocus(mob);
    screen->doFire(true);
    ASSERT_TRUE(me->moveStep);
    // Ends 30 short of the monster, 20 inside the reach of 50: kMyX + 170 for a monster at kMyX +
    // 200.
    EXPECT_EQ(me->moveStep->xEnd, kMyX + 200 - (50 - 20));
    ASSERT_TRUE(me->pendingCommand);
    EXPECT_EQ(me->pendingCommand->action, 8002);
    EXPECT_FALSE(fired());

    // The bound of 200 ticks lets a walk that never ends fail the next check instead of hanging
    // the test.
    for (int i = 0; i < 200 && me->moveStep; ++i) tick();
    EXPECT_FALSE(me->moveStep);
    EXPECT_FALSE(me->pendingCommand);
    EXPECT_LE(std::abs(me->cx - mob->x), 50);
    EXPECT_TRUE(fired());
}

TEST_F(ApproachTest, AnNpcWithin59PixelsIsTalkedToOncePer50Ticks) {
    for (const int32_t dx : {59, 60}) {
        GameScreen::npcs.clear();
        requests.clear();
        me->moveStep.reset();
        // A cooldown left over from the talk at 59 would leave the round at 60 with nothing but
        // cleared keys.
        screen->attackCooldown = 0;
        WaitInfo::hide();
        const auto npc = addNpc(kMyX + dx, 12);
        me->setFocus(npc);
        EXPECT_FALSE(screen->approachTarget());
        const auto talks = requests.withCommand(33);
        if (dx == 59) {
            ASSERT_EQ(talks.size(), 1u);
            EXPECT_EQ(talks[0].payload, (std::vector<int8_t>{0, 12}));
            EXPECT_TRUE(WaitInfo::isShown);
            EXPECT_FALSE(me->moveStep);
        } else {
            EXPECT_TRUE(talks.empty());
            ASSERT_TRUE(me->moveStep);
            // For the NPC at kMyX + 60 the walk may end from kMyX + 21 to kMyX + 40, which is 20
            // to 39 short of it.
            EXPECT_GE(me->moveStep->xEnd, npc->cx - 39);
            EXPECT_LE(me->moveStep->xEnd, npc->cx - 20);
        }
    }
    // Within the 50 ticks only the keys are cleared.
    GameScreen::npcs.clear();
    const auto npc = addNpc(kMyX + 30, 12);
    me->setFocus(npc);
    WaitInfo::hide();
    screen->attackCooldown = 10;
    requests.clear();
    MainCanvas::isKeyHold[4] = true;
    EXPECT_FALSE(screen->approachTarget());
    EXPECT_TRUE(requests.withCommand(33).empty());
    EXPECT_FALSE(MainCanvas::isKeyHold[4]);
}

TEST_F(ApproachTest, AFocusedItemIsPickedUpWithin40Pixels) {
    struct Case {
        int32_t dx, dy;
        bool picked;
    };
    // The limits differ by axis: 40 across still picks up, while 40 down does not and 39 does.
    for (const Case c : {Case{41, 0, false}, Case{40, 0, true}, Case{0, 40, false}, Case{-40, 39, true}}) {
        GameScreen::items.clear();
        requests.clear();
        me->moveStep.reset();
        me->pendingCommand.reset();
        auto item = std::make_shared<MapItem>(MapItem::OwnedBy{0}, int16_t{9}, int16_t{0}, kMyX + c.dx,
                                              kGroundY + c.dy, 0);
        GameScreen::items.add(item);
        me->setFocus(item);
        EXPECT_FALSE(screen->approachTarget());
        EXPECT_EQ(requests.withCommand(-20).size(), c.picked ? 1u : 0u) << c.dx << "," << c.dy;
        EXPECT_EQ(static_cast<bool>(me->moveStep), !c.picked) << c.dx << "," << c.dy;
        if (!c.picked) {
            EXPECT_EQ(me->pendingCommand->action, 8002);
        }
        // A dx of 0 counts as facing left.
        EXPECT_EQ(me->dir, c.dx > 0 ? 1 : -1);
    }
}

}  // namespace
