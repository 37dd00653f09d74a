/*
 * Exercises how the play screen picks, marks and attacks targets: which object lies under a tap,
 * what a second tap does, when a marker effect appears, and how the boss focus chooses a monster,
 * a skill and a bean. Both fixtures build on FocusFixture, whose helpers place monsters, give
 * skills and expose the recorded requests. Much of the state is static or sits on the own
 * character, so loops put cooldowns, focus and effect lists back before calling the code again.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "assistant/AutoTrainConfig.h"
#include "play/FocusFixture.h"

namespace {

class TargetingTest : public playtest::FocusFixture {};

// Both ends of the widened box count as hits: the first monster takes x from 60 to 130, the second
// from 70 to 150. At x 108 the feet are 8 and 2 px away, so index 1 wins; at 105 both are 5 px
// away and the earlier one stays.
TEST_F(TargetingTest, FindObjectAtPicksTheNearestFootPointWithinTheTolerance) {
    struct Case {
        const char* what;
        int32_t x, y;
        int32_t expected;  // index into the two monsters, -1 for none
    };
    // Boxes of 20 x 20 standing on (100, 100) and (110, 100), 30 px of tolerance on every side.
    const Case cases[] = {
        {"nearer foot wins", 108, 100, 1},
        {"equal scores keep the earlier", 105, 100, 0},
        {"left edge", 100 - 10 - 30, 100, 0},
        {"past the left edge", 100 - 10 - 31, 100, -1},
        {"right edge", 110 - 10 - 30 + 20 + 60, 100, 1},
        {"past the right edge", 110 - 10 - 30 + 20 + 61, 100, -1},
        {"bottom edge", 100, 130, 0},
        {"below the bottom edge", 100, 131, -1},
        {"top edge", 100, 100 - 20 - 30, 0},
        {"above the top edge", 100, 100 - 20 - 31, -1},
    };
    const std::shared_ptr<MapObject> mobs[] = {addMob(100, 100), addMob(110, 100)};
    for (const auto& c : cases) {
        const auto found = GameScreen::findObjectAt(c.x, c.y);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : mobs[c.expected]) << c.what;
    }
}

// The npc stands 40 px from the tap while an item and another character stand exactly on it, so a
// search by distance alone would not return the npc.
TEST_F(TargetingTest, FindObjectAtReturnsAFirstNpcAtOnceAndSkipsWhatCannotBeTargeted) {
    auto npc = std::make_shared<Npc>(1, 0, 140, 100, -1, 0);
    GameScreen::npcs.add(npc);
    GameScreen::items.add(
        std::make_shared<MapItem>(MapItem::OwnedBy{0}, int16_t{1}, int16_t{0}, 100, 100, 0));
    auto other = std::make_shared<Char>();
    other->cx = 100, other->cy = 100;
    GameScreen::chars.add(other);
    EXPECT_EQ(GameScreen::findObjectAt(100, 100), npc);

    // A dead monster and my own summoned one are not there for a tap; the nearer item then wins.
    GameScreen::npcs.clear();
    // Both monsters stand right on the tap, so distance cannot rule them out. The other character
    // is still at that point too, and the item is expected ahead of it.
    addMob(100, 100, Mob::STATUS_DYING);
    const auto mine = addMob(100, 100);
    mine->isSummoned = true;
    me->summonedMob = mine;
    EXPECT_EQ(GameScreen::findObjectAt(100, 100), GameScreen::items.at(0));
}

TEST_F(TargetingTest, ASecondTapOnTheFocusedMonsterWalksAndFiresOnPhonesOnly) {
    giveSkill(1);
    me->currentSkill = me->skills.at(0);
    const auto mob = addMob(kMyX + 30, kGroundY, Mob::STATUS_MOVE);
    MainCanvas::px = mob->x;
    MainCanvas::py = mob->y;
    for (const bool pc : {true, false}) {
        Main::isPC = pc;
        me->setFocus(mob);
        GameScreen::autoFireTicks = 0;
        me->hoverFrames = 0;
        EXPECT_EQ(screen->pickObjectAtTap(), !pc) << pc;
        EXPECT_EQ(GameScreen::autoFireTicks, pc ? 0 : 10) << pc;
        EXPECT_EQ(fired(), !pc) << pc;
        EXPECT_EQ(me->mobFocus, mob);
    }
    Main::isPC = true;
}

TEST_F(TargetingTest, GoToTargetStopsAndFiresUnlessACeilingLiesBetween) {
    giveSkill(1);
    me->currentSkill = me->skills.at(0);
    const auto mob = addMob(kMyX + 30, kGroundY, Mob::STATUS_MOVE);
    me->setFocus(mob);
    me->moveStep = MoveStep{0, 0};
    screen->goToTarget(mob);
    EXPECT_FALSE(me->moveStep);
    EXPECT_EQ(mob->status, Mob::STATUS_STAND);
    EXPECT_EQ(GameScreen::autoFireTicks, 10);
    EXPECT_TRUE(fired());
    EXPECT_TRUE(GameScreen::walkMarkerPending && GameScreen::walkMarkerOnTarget);
    EXPECT_EQ(GameScreen::walkTargetX, mob->x);

    const auto above = addMob(kMyX, kGroundY - 100);
    // Dividing pixels by 24 gives the cell. This one lies 50 px above the ground, halfway up to
    // the monster.
    setCell(kMyX / 24, (kGroundY - 50) / 24, 0x2000);
    me->setFocus(above);
    me->hoverFrames = 0;
    me->moveStep = MoveStep{0, 0};
    screen->goToTarget(above);
    // The counter held 10 after the first half and the test does not clear it, so the 0 shows that
    // a blocked shot does not leave the earlier automatic fire running.
    EXPECT_EQ(GameScreen::autoFireTicks, 0);
    EXPECT_FALSE(me->moveStep);
    EXPECT_FALSE(fired());
}

TEST_F(TargetingTest, TargetMarkerByFocusAndDistanceAtMostOncePerTenTicks) {
    loadMarkerTemplates();
    struct Case {
        int32_t dx;
        int32_t loops;
    };
    // Loops grow with distance, and the limits 80, 200 and 400 still belong to the shorter step:
    // 80 px gives 1 loop, 81 px gives 2.
    for (const Case c : {Case{80, 1}, Case{81, 2}, Case{200, 2}, Case{201, 3}, Case{400, 3}, Case{401, 4}}) {
        const auto mob = addMob(kMyX - c.dx, kGroundY);
        me->setFocus(mob);
        EffectBase::worldEffects.clear();
        GameScreen::targetMarkerCooldown = 0;
        screen->showTargetMarker(mob);
        EXPECT_EQ(markers(), (std::vector<std::pair<int32_t, int32_t>>{{135, c.loops}})) << c.dx;
    }

    giveSkill(1);
    me->currentSkill = me->skills.at(0);
    auto npc = std::make_shared<Npc>(1, 0, kMyX, kGroundY, -1, 0);
    auto other = std::make_shared<Char>();
    const auto unfocused = addMob(kMyX, kGroundY);
    struct Focus {
        std::shared_ptr<MapObject> focus, target;
        int32_t effect;  // 0 for none
    };
    auto item = std::make_shared<MapItem>(MapItem::OwnedBy{0}, int16_t{1}, int16_t{0}, kMyX, kGroundY, 0);
    auto foe = std::make_shared<Char>();
    foe->typePk = 5;  // anyone may attack a character of type 5
    // Effect 135 marks what may be attacked and 136 the other focused objects. The last row asks
    // for a marker on a monster that is not in focus and expects none.
    const Focus focuses[] = {{npc, npc, 136},   {other, other, 136}, {item, item, 136},
                             {foe, foe, 135},   {npc, unfocused, 0}};
    for (const auto& f : focuses) {
        me->setFocus(f.focus);
        EffectBase::worldEffects.clear();
        GameScreen::targetMarkerCooldown = 0;
        screen->showTargetMarker(f.target);
        const auto shown = markers();
        EXPECT_EQ(shown.empty() ? 0 : shown[0].first, f.effect);
    }

    me->setFocus(unfocused);
    EffectBase::worldEffects.clear();
    GameScreen::targetMarkerCooldown = 0;
    screen->showTargetMarker(unfocused);
    // The second call falls within the cooldown left by the first. After ten ticks the list is
    // emptied, so the last count of 1 comes from the third call alone.
    screen->showTargetMarker(unfocused);
    EXPECT_EQ(markers().size(), 1u);
    tick(10);
    EffectBase::worldEffects.clear();
    screen->showTargetMarker(unfocused);
    EXPECT_EQ(markers().size(), 1u);
}

TEST_F(TargetingTest, CanAttackMobByKindAndOwner) {
    auto owner = std::make_shared<Char>();
    owner->id = 77;
    GameScreen::chars.add(owner);
    struct Case {
        const char* what;
        int8_t myType;
        bool summoned, mine, ownedByType5;
        bool expected;
    };
    // My own type 5 outweighs ownership. Without it my own summoned monster is refused, and a
    // stranger's depends on whether its owner may be attacked.
    const Case cases[] = {
        {"plain monster", 0, false, false, false, true},
        {"team fighter and a wild monster", 3, false, false, false, false},
        {"team fighter and a summoned one", 4, true, false, true, true},
        {"my own summoned monster", 0, true, true, false, false},
        {"type 5 attacks even its own", 5, true, true, false, true},
        {"owner of type 5", 0, true, false, true, true},
        {"owner my character may not attack", 0, true, false, false, false},
    };
    for (const auto& c : cases) {
        me->typePk = c.myType;
        const auto mob = addMob(0, 0);
        mob->isSummoned = c.summoned;
        // A summoned monster is tied to its owner through mobId, which here equals the id 77 of a
        // character in GameScreen::chars.
        mob->mobId = c.summoned ? owner->id : 0;
        owner->typePk = c.ownedByType5 ? 5 : 0;
        me->summonedMob = c.mine ? mob : nullptr;
        EXPECT_EQ(GameScreen::canAttackMob(mob), c.expected) << c.what;
    }
    EXPECT_FALSE(GameScreen::canAttackMob(nullptr));
}

class BossFocusTest : public playtest::FocusFixture {
  protected:
    void SetUp() override {
        FocusFixture::SetUp();
        GameScreen::bossFocusOn = true;
        MainCanvas::gameTick = 1;
    }
    // Replaces the whole bag with one item of type 6, the type that updateBossFocus uses up when
    // hp or mp is low.
    void giveBean() {
        auto bean = std::make_shared<Item>();
        bean->template_ = std::make_shared<ItemTemplate>();
        bean->template_->type = 6;
        me->bagItems = {bean};
    }
    SkillPtr onScreen(size_t slot, int8_t templateId, int32_t cooldownMs) {
        auto skill = giveSkill(templateId);
        skill->cooldownMs = cooldownMs;
        GameScreen::onScreenSkills[slot] = skill;
        return skill;
    }
};

TEST_F(BossFocusTest, TeleportsToTheFirstLiveMonsterInListOrderAndPicksTheLongestCooldown) {
    addMob(kMyX + 5, kGroundY, Mob::STATUS_DYING);
    addMob(kMyX + 10, kGroundY)->isSummoned = true;
    // The monster at 400 px is third in the list and the one at 20 px fourth, so list order
    // decides and not distance. Slots 2 and 3 both have 3000 ms, and the earlier slot is kept.
    const auto first = addMob(kMyX + 400, kGroundY);
    addMob(kMyX + 20, kGroundY);
    onScreen(0, 1, 500);
    onScreen(1, 10, 9000);  // excluded template
    const auto longest = onScreen(2, 2, 3000);
    onScreen(3, 3, 3000);
    screen->updateBossFocus();
    EXPECT_EQ(me->mobFocus, first);
    const auto moves = requests.withCommand(-7);
    ASSERT_FALSE(moves.empty());
    // Bytes 1 and 2 hold x with the high byte first. Payload bytes are signed, so the low one is
    // cast: 200 is stored as -56 and would otherwise be subtracted.
    EXPECT_EQ(moves[0].payload.at(1) * 256 + static_cast<uint8_t>(moves[0].payload.at(2)), first->x);
    EXPECT_EQ(me->currentSkill, longest);
}

TEST_F(BossFocusTest, WithoutABeanAsksForOneEvery150Ticks) {
    addMob(kMyX + 20, kGroundY);
    for (const int32_t t : {149, 150, 151, 300}) {
        MainCanvas::gameTick = t;
        screen->updateBossFocus();
    }
    EXPECT_EQ(sent(-114), 2u);

    // The tick is still 300, on which a request went out above, so its absence now is due to the
    // bean in the bag.
    auto bean = std::make_shared<Item>();
    bean->template_ = std::make_shared<ItemTemplate>();
    bean->template_->type = 6;
    me->bagItems = {bean};
    requests.clear();
    screen->updateBossFocus();
    EXPECT_EQ(sent(-114), 0u);
}

TEST_F(BossFocusTest, AtAFifthOfHpOrMpItUsesABean) {
    addMob(kMyX + 20, kGroundY);
    giveBean();
    struct Case {
        int32_t hp, mp;
        bool used;
    };
    // The limit itself counts: 200 triggers a bean for hp or mp alone, while 201 for both does
    // not.
    for (const Case c : {Case{200, 1000, true}, Case{201, 201, false}, Case{1000, 200, true}}) {
        me->hp = c.hp, me->mp = c.mp;
        GameScreen::lastBeanMillis = 0;
        requests.clear();
        screen->updateBossFocus();
        EXPECT_EQ(sent(-43), c.used ? 1u : 0u) << c.hp << " " << c.mp;
    }
}

TEST_F(BossFocusTest, AFifthOfALargeMaximumStillUsesABean) {
    addMob(kMyX + 20, kGroundY);
    giveBean();
    // 40,000,000 is exactly a fifth. A percentage worked out in 32 bits would go wrong here, since
    // 40,000,000 * 100 is 4,000,000,000 and the limit is 2,147,483,647.
    me->hp = 40'000'000, me->maxHp = 200'000'000;
    me->mp = me->maxMp = 200'000'000;
    screen->updateBossFocus();
    EXPECT_EQ(sent(-43), 1u);
}

TEST_F(BossFocusTest, SkipsSkillsItCannotPayForOrThatAreCoolingDown) {
    addMob(kMyX + 20, kGroundY);
    me->mp = 0, me->maxMp = 30'000'000;
    struct Case {
        std::string what;
        int32_t manaCost;
        int64_t usedAgo;
        bool staleMark, chosen;
    };
    // With cost kind 1 a cost of 100 means the whole maximum, which 0 mp cannot pay; 30,000,000 *
    // 100 does not fit a signed 32-bit number either. In the free rows the time since the last use
    // decides against the 3000 ms cooldown, and the blinkCooldown mark does not.
    const Case cases[] = {
        {"all of a large maximum", 100, 100000, false, false},
        {"free and long used, with a stale mark", 0, 100000, true, true},
        {"free but cooling down", 0, 100, false, false},
    };
    for (const auto& c : cases) {
        me->currentSkill.reset();
        const auto skill = onScreen(0, 2, 3000);
        skill->template_->manaCostKind = 1;
        skill->manaCost = c.manaCost;
        skill->lastUsedAt = clock.now() - c.usedAgo;
        skill->blinkCooldown = c.staleMark;
        screen->bossFocusCooldown = 0;
        screen->updateBossFocus();
        EXPECT_EQ(me->currentSkill == skill, c.chosen) << c.what;
    }
}

TEST_F(BossFocusTest, RunsEveryTwentiethTickOfTheWorldUpdateWhileAttacking) {
    const auto mob = addMob(kMyX + 400, kGroundY);
    GameScreen::autoAttackOn = true;
    for (const int32_t t : {19, 21, 39}) {
        MainCanvas::gameTick = t;
        screen->update();
    }
    EXPECT_FALSE(me->mobFocus);
    MainCanvas::gameTick = 40;
    screen->update();
    EXPECT_EQ(me->mobFocus, mob);
    GameScreen::autoAttackOn = false;
}

TEST_F(BossFocusTest, RestsWhileTheAssistantAttacksMonsters) {
    addMob(kMyX + 20, kGroundY);
    AutoTrainConfig::isAutoAttackMobs = true;
    // On tick 150 without a bean a request would normally go out, so its absence shows that the
    // whole update rests and not just the choice of monster.
    MainCanvas::gameTick = 150;
    screen->updateBossFocus();
    EXPECT_FALSE(me->mobFocus);
    EXPECT_EQ(sent(-114), 0u);
}

}  // namespace
