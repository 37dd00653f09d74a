/*
 * Drives AutoAssistant's boss features through static flags and step functions, then checks what
 * each step leaves behind. A test sets the flags, adds characters to GameScreen::chars, calls a
 * step and reads the focus, skill and walk of me, the recorded requests, the info lines or the
 * fake audio. Flags and character list outlive a single call, so several loops reset them between
 * rounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assistant/AutoAssistant.h"
#include "assistant/AutoTrainConfig.h"
#include "assistant/InfoBar.h"
#include "foundation/SoundPlayer.h"
#include "foundation/SysUtil.h"
#include "assistant/CombatFixture.h"
#include "support/FakeAudio.h"
#include "support/SeededRandom.h"
#include "support/WavFile.h"
#include "world/TileMap.h"

namespace {

using AA = AutoAssistant;

class AssistantBossTest : public assistanttest::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        me->currentSkill = giveSkill(2);
        // The tests pair this lower-case word with bosses named "Grumok Xanh", so the match has to
        // ignore case and accept a part of the name.
        AA::superBossName = "grumok";
    }
    void TearDown() override {
        SoundPlayer::reset();
        CombatFixture::TearDown();
    }
    // Every boss gets id -50 and stands on the ground line, so x alone sets its distance from me.
    // The returned object is the one in the list, which lets a test compare it with me->charFocus
    // by pointer.
    static CharPtr addBoss(int32_t x, int32_t hp, int32_t maxHp, const std::string& name = "Grumok Xanh") {
        auto c = std::make_shared<Char>();
        c->id = -50, c->cx = x, c->cy = kGroundY, c->typePk = 5, c->name = name;
        c->hp = hp, c->maxHp = maxHp;
        GameScreen::chars.add(c);
        return c;
    }
    // The alert is sound effect 0 at full volume.
    void loadAlert() {
        testsupport::writeWav(folders.res() / "sound" / "0");
        SoundPlayer::loadSounds({}, {0});
    }
    size_t alerts() {
        size_t n = 0;
        for (const auto& call : audio.callsOf("play")) n += call.clip == "/sound/0" && call.volume == 1.0f;
        return n;
    }
    std::vector<int> zonesAsked() {
        std::vector<int> zones;
        for (const auto& s : requests.withCommand(21)) zones.push_back(s.payload.at(0));
        return zones;
    }

    testsupport::FakeAudio audio;
};

TEST_F(AssistantBossTest, ShouldHitSuperBossPerMode) {
    enum Mode { KickBig, Eat, KickSuper };
    struct Case {
        Mode mode;
        int32_t dx, hp, maxHp;
        bool regen, hit;
    };
    // Distance and hp share decide. KickBig at 300 px hits at 80 of 100 hp but not at 70; at 100
    // px it needs full hp or a regenerating boss. Eat at 300 px hits at 4 and not at 3. KickSuper
    // at 50 hp hits from 300 px, while the hit at 299 px comes with regeneration.
    const Case cases[] = {
        {KickBig, 300, 80, 100, false, true},  {KickBig, 300, 70, 100, false, false},
        {KickBig, 100, 100, 100, false, true}, {KickBig, 100, 90, 100, false, false},
        {KickBig, 100, 90, 100, true, true},   {Eat, 300, 4, 100, false, true},
        {Eat, 300, 3, 100, false, false},      {Eat, 100, 50, 100, false, false},
        {KickSuper, 100, 1, 100, false, true}, {KickSuper, 100, 50, 100, false, false},
        {KickSuper, 299, 50, 100, true, true}, {KickSuper, 300, 50, 100, false, true},
    };
    for (const Case& k : cases) {
        AA::isAutoKickBigBoss = k.mode == KickBig, AA::isAutoEatSuper = k.mode == Eat;
        AA::isAutoKickSuper = k.mode == KickSuper;
        Char boss;
        boss.cx = kMyX + k.dx, boss.hp = k.hp, boss.maxHp = k.maxHp, boss.isRegenerating = k.regen;
        EXPECT_EQ(AA::shouldHitSuperBoss(boss), k.hit) << k.mode << " " << k.dx << " " << k.hp;
    }
}

TEST_F(AssistantBossTest, ApproachXStepsAsideTowardTheWiderSide) {
    const int32_t width = TileMap::pixelWidth();
    struct Case {
        int32_t myX, bossX, x;
    };
    const Case cases[] = {
        {600, 650, 750}, {600, 526, 626}, {600, 700, 600}, {width - 200, width - 180, width - 280},
    };
    for (const Case& k : cases) {
        me->cx = k.myX;
        EXPECT_EQ(AA::approachX(k.bossX), k.x) << k.myX << " " << k.bossX;
    }
}

TEST_F(AssistantBossTest, StrongFormWithOnlyKickSuperAlertsAndSwitchesOff) {
    loadAlert();
    // The alert is heard even with the game's sounds switched off.
    SoundPlayer::isSoundOn = false;
    AA::isAutoKickSuper = true;
    addBoss(kMyX + 400, 500000, 1000000);
    AA::superBossActions();
    // The first call clears isAutoKickSuper, so this one must add neither a second alert nor a
    // second line.
    AA::superBossActions();
    SoundPlayer::isSoundOn = true;
    EXPECT_EQ(alerts(), 1u);
    EXPECT_EQ(infoLines(), std::vector<std::string>{"Đã Kick Ra Super !!!"});
    EXPECT_FALSE(AA::isAutoKickSuper);
}

TEST_F(AssistantBossTest, KickBigBossWalksBesideAStrongFormAtHp3AndPunches) {
    AA::isAutoKickBigBoss = true;
    AutoTrainConfig::isCrossTerrain = false;  // a straight walk
    const auto basic = slotSkill(2, 539, 0);
    // Already in hand: a new selection would walk to the focus on its own.
    me->currentSkill = basic;
    const auto boss = addBoss(kMyX + 400, 3, 1000000);
    AA::superBossActions();
    // Stops the test when no walk was started, since the next line reads through moveStep.
    ASSERT_TRUE(me->moveStep);
    EXPECT_EQ(me->moveStep->xEnd, boss->cx + 25);
    EXPECT_EQ(me->currentSkill, basic);
    EXPECT_EQ(me->charFocus, boss);
}

TEST_F(AssistantBossTest, LowHpUsesTheReadyRechargeSkillInstead) {
    AA::isAutoKickSuper = true;
    const auto recharge = slotSkill(8, 720, 1);
    addBoss(kMyX + 400, 500, 1000);
    me->hp = 400;
    AA::superBossActions();
    EXPECT_EQ(me->currentSkill, recharge);
}

TEST_F(AssistantBossTest, KsBossByPunchAttacksOnlyAtOrBelowItsHp) {
    AA::isKsBossByPunch = true;
    AA::ksBossHp = 50000;
    for (const auto& [hp, focused] : {std::pair{40000, true}, {60000, false}}) {
        // Without clearing, the 40000 hp boss of the first round would still be there to focus in
        // the second, where 60000 is above the limit of 50000.
        GameScreen::chars.clear();
        me->charFocus = nullptr;
        const auto boss = addBoss(kMyX + 300, hp, 100000);
        AA::ksBossByPunch();
        EXPECT_EQ(me->charFocus == boss, focused) << hp;
    }
}

TEST_F(AssistantBossTest, KsBossHpZeroSwitchesEitherFinisherOff) {
    me->planet = 1;
    for (bool* finisher : {&AA::isKsBossByPunch, &AA::isKsBossBySkill5}) {
        infoLines().clear();
        addBoss(kMyX + 300, 100, 1000);
        AA::ksBossHp = 0;
        *finisher = true;
        // Both steps run in each round, and the exact two-line list shows that the finisher left
        // off stays silent.
        AA::ksBossByPunch();
        AA::ksBossBySkill5();
        EXPECT_FALSE(*finisher);
        EXPECT_EQ(infoLines(), (std::vector<std::string>{"HP Boss = 0 thì ks sao ba =))", "KS Boss đã tắt"}));
    }
}

TEST_F(AssistantBossTest, FinishingSkillWaitsOutChargesAndItsCoolDown) {
    me->planet = 1;
    AA::isKsBossBySkill5 = true;
    AA::ksBossHp = 1000;
    const auto finisher = slotSkill(11, 111, 3);
    finisher->cooldownMs = 5000;
    struct Case {
        const char* name;
        bool* flag;
        int64_t usedAgo;  // -1: never used
        bool fires;
    };
    const Case cases[] = {
        {"free", nullptr, -1, true},
        {"ready again", nullptr, 5000, true},
        {"blast", &me->isCharging, -1, false},
        {"charged attack", &me->isChargeB, -1, false},
        {"recovery", &me->isRegenerating, -1, false},
        {"cooling down", nullptr, 4999, false},
    };
    const auto basic = me->currentSkill;
    for (const Case& k : cases) {
        GameScreen::chars.clear();
        me->charFocus = nullptr;
        me->currentSkill = basic;
        me->isCharging = me->isChargeB = me->isRegenerating = false;
        if (k.flag) *k.flag = true;
        // A row with -1 stores 0, which counts as never used. Otherwise the stamp is set back from
        // now: 5000 ms ago equals the cooldown and fires, 4999 ms is one short and does not.
        finisher->lastUsedAt = k.usedAgo < 0 ? 0 : SysUtil::nowMillis() - k.usedAgo;
        const auto boss = addBoss(kMyX + 100, 500, 100000);
        AA::ksBossBySkill5();
        EXPECT_EQ(me->charFocus == boss, k.fires) << k.name;
        EXPECT_EQ(me->currentSkill == finisher, k.fires) << k.name;
    }
    me->isCharging = me->isChargeB = me->isRegenerating = false;
}

TEST_F(AssistantBossTest, BossSearchAsksTheZoneAgainThenTheNext) {
    AA::isBossSearch = true;
    AA::bossSearchName = "grumok";
    AA::bossSearchZone = 3;
    TileMap::zoneId = 3;
    AA::bossSearchStep();
    EXPECT_EQ(AA::bossSearchZone, 4);
    clock.advance(1000);
    AA::bossSearchStep();
    EXPECT_EQ(zonesAsked(), (std::vector<int>{3, 4}));
}

TEST_F(AssistantBossTest, BossSearchFindsTheBossOnceWithTheAlert) {
    loadAlert();
    AA::isBossSearch = true;
    AA::bossSearchName = "GRUMOK";
    AA::bossSearchZone = 2;
    addBoss(kMyX, 10, 10);
    // A find ends the search: the flag drops, the zone returns to 0 and no zone change is sent.
    // The upper-case search word still matches "Grumok Xanh".
    AA::bossSearchStep();
    EXPECT_EQ(alerts(), 1u);
    EXPECT_FALSE(AA::isBossSearch);
    EXPECT_EQ(AA::bossSearchZone, 0);
    EXPECT_TRUE(zonesAsked().empty());
}

TEST_F(AssistantBossTest, AvoidBossAsksOneZoneBelowTheZoneCount) {
    testsupport::SeededRandom random(7);
    GameScreen::zoneIds = {0, 1, 2, 3};
    addBoss(kMyX, 10, 10, "Grumok")->isHashName = true;
    addBoss(kMyX, 10, 10, "grumok");
    AA::avoidBoss();
    EXPECT_TRUE(zonesAsked().empty());  // a "#" name or a lower-case one is no boss to avoid
    GameScreen::chars.clear();
    addBoss(kMyX, 10, 10, "Grumok");
    addBoss(kMyX, 10, 10, "Velun");
    AA::avoidBoss();
    const auto zones = zonesAsked();
    ASSERT_EQ(zones.size(), 1u);
    // The zone is drawn at random, so the check is a range: four zone ids allow 0 to 3.
    EXPECT_GE(zones[0], 0);
    EXPECT_LT(zones[0], 4);
}

TEST_F(AssistantBossTest, RangeLabelOfChargingPlayers) {
    Char player;
    player.isCharging = true;
    player.cx = kMyX + 880, player.cy = kGroundY;
    // 880 px is inside the range and 900 px outside, so the limit lies between them. The labels
    // are compared exactly, and the in-range one begins with a space.
    EXPECT_EQ(AA::rangeLabel(player), " - Trong tầm");
    player.cx = kMyX + 900;
    EXPECT_EQ(AA::rangeLabel(player), "- Ngoài tầm");
}

}  // namespace
