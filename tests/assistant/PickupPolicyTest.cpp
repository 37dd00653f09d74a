/*
 * Checks how PickupPolicy chooses an item, a monster, a skill, a place to go and a moment to eat,
 * first call by call and then through whole steps of Policy::decide and AutoTrainConfig::tick.
 * Settings, timed items and templates are static, so tests assign them before the call that reads
 * them. The step tests count sent requests by command number and move the clock by hand, because a
 * step may build the batch, wait or act, depending on what earlier steps left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/ItemTime.h"
#include "actors/MapItem.h"
#include "actors/MobTemplate.h"
#include "actors/TemplateRegistry.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTrainConfig.h"
#include "assistant/PickupPolicy.h"
#include "play/FocusFixture.h"

namespace {

using Config = AutoTrainConfig;
using Policy = PickupPolicy;
using Mode = PickupPolicy::PickItemMode;

constexpr int32_t kTrainingItem = 4387;
constexpr int32_t kMyId = 77;

class PickupPolicyTest : public playtest::FocusFixture {
  protected:
    void SetUp() override {
        FocusFixture::SetUp();
        me->id = kMyId;
        Char::itemTimes.clear();
        // The filter cases count on item 457 being of type 9, with 225 and type 12 as the ones
        // that do not match it.
        TemplateRegistry::add(
            std::make_shared<ItemTemplate>(457, 9, 0, "Thỏi vàng", "", 1, 0, 4028, -1, false));
        TemplateRegistry::add(std::make_shared<ItemTemplate>(225, 12, 0, "Ngọc", "", 1, 0, 932, -1, false));
    }
    void TearDown() override {
        Char::itemTimes.clear();
        TemplateRegistry::clear();
        FocusFixture::TearDown();
    }
    // Clears before adding, so switching off leaves no timed item and repeated switching on does
    // not pile them up.
    static void setTraining(bool on) {
        Char::itemTimes.clear();
        if (on) Char::itemTimes.add(std::make_shared<ItemTime>(kTrainingItem, 600));
    }
    static std::shared_ptr<MapItem> item(int32_t owner, int16_t templateId, int32_t dx, int32_t dy = 0) {
        return std::make_shared<MapItem>(MapItem::OwnedBy{owner}, 1, templateId, kMyX + dx, kGroundY + dy, 0);
    }
    static std::shared_ptr<Mob> mobAt(int32_t dx, int32_t dy = 0) {
        const auto mob = addMob(kMyX + dx, kGroundY + dy);
        // Set as well as the position given to addMob, because later tests expect the character to
        // end up at pointx.
        mob->pointx = static_cast<int16_t>(kMyX + dx);
        mob->pointy = static_cast<int16_t>(kGroundY + dy);
        return mob;
    }
    SkillPtr skill(int8_t id, int32_t cooldown) {
        const auto s = giveSkill(id);
        s->cooldownMs = cooldown;
        return s;
    }
};

TEST_F(PickupPolicyTest, DecideItemTakesTheFirstRuleThatApplies) {
    struct Case {
        const char* what;
        int32_t owner;
        int32_t dx, dy;
        int32_t tries;
        bool skipOthers, limit, training, attack;
        Mode mode;
    };
    // Another's item is refused even with auto attack on. Seven earlier tries are still allowed
    // and eight are not, unless the limit is off. Near means less than 60 px on both axes: 59 and
    // -59 pass, while 60 on either one does not. A far item then needs a reason, and the training
    // item comes before auto attack when both are on.
    const Case cases[] = {
        {"nobody's, near", -1, 59, -59, 0, true, true, false, false, Mode::PickItemNormal},
        {"mine, near", kMyId, 0, 0, 0, true, true, false, false, Mode::PickItemNormal},
        {"another's, skipped", 5, 0, 0, 0, true, true, false, true, Mode::CanNotPickItem},
        {"another's, allowed", 5, 0, 0, 0, false, true, false, false, Mode::PickItemNormal},
        {"past the pick limit", -1, 0, 0, 8, true, true, false, false, Mode::CanNotPickItem},
        {"at the pick limit", -1, 0, 0, 7, true, true, false, false, Mode::PickItemNormal},
        {"past it, no limit", -1, 0, 0, 8, true, false, false, false, Mode::PickItemNormal},
        {"60 px away, idle", -1, 60, 0, 0, true, true, false, false, Mode::CanNotPickItem},
        {"far, training item", -1, 0, 60, 0, true, true, true, true, Mode::PickItemTDLT},
        {"far, auto attack", -1, 300, 0, 0, true, true, false, true, Mode::PickItemTanSat},
    };
    for (const auto& c : cases) {
        Config::isSkipOthersItems = c.skipOthers;
        Config::isLimitPicks = c.limit;
        Config::isAutoAttackMobs = c.attack;
        setTraining(c.training);
        const auto it = item(c.owner, 457, c.dx, c.dy);
        it->pickTries = c.tries;
        EXPECT_EQ(Policy::decideItem(*it), c.mode) << c.what;
    }
    // This item is nobody's, near and untried, so the filter alone refuses it.
    Config::onlyItemIds = {225};
    EXPECT_EQ(Policy::decideItem(*item(-1, 457, 0)), Mode::CanNotPickItem) << "filtered out";
}

TEST_F(PickupPolicyTest, ItemFiltersAllowOnlyAndBlock) {
    struct Case {
        std::vector<int16_t> onlyIds, blockIds;
        std::vector<int8_t> onlyTypes, blockTypes;
        bool passes;  // for template 457 of type 9
    };
    // An empty list sets no condition, a filled only-list must hold the item, and a block list
    // must not. The fifth case blocks 225 and asks for type 9, so 457 passes both.
    const Case cases[] = {
        {{}, {}, {}, {}, true},     {{457}, {}, {}, {}, true},    {{225}, {}, {}, {}, false},
        {{}, {457}, {}, {}, false}, {{}, {225}, {9}, {}, true},   {{}, {}, {12}, {}, false},
        {{}, {}, {}, {9}, false},   {{457}, {}, {9}, {12}, true},
    };
    for (const auto& c : cases) {
        Config::onlyItemIds = c.onlyIds, Config::blockItemIds = c.blockIds;
        Config::onlyItemTypes = c.onlyTypes, Config::blockItemTypes = c.blockTypes;
        EXPECT_EQ(Policy::passesItemFilters(*item(-1, 457, 0)), c.passes)
            << c.onlyIds.size() << c.blockIds.size() << c.onlyTypes.size() << c.blockTypes.size();
    }
}

TEST_F(PickupPolicyTest, MonstersInListsAndAttackable) {
    const auto mob = mobAt(100);
    mob->mobId = 3;
    mob->templateId = 1;
    struct Case {
        std::vector<int32_t> ids, templateIds;
        bool inLists;
    };
    // Both lists have to accept the monster: with id 3 and template 1, the lists {3} and {2}
    // refuse it although the id matches, while {3, 4} and {2, 1} accept it.
    for (const auto& c : {Case{{}, {}, true}, Case{{3}, {}, true}, Case{{4}, {}, false}, Case{{}, {1}, true},
                          Case{{}, {2}, false}, Case{{3}, {2}, false}, Case{{3, 4}, {2, 1}, true}}) {
        Config::mobIds = c.ids, Config::mobTemplateIds = c.templateIds;
        EXPECT_EQ(Policy::isMobInLists(*mob), c.inLists) << c.ids.size() << " " << c.templateIds.size();
    }
    Config::mobIds.clear(), Config::mobTemplateIds.clear();
    struct Attackable {
        const char* what;
        int32_t status, hp;
        bool summoned;
        int8_t levelBoss;
        bool avoid, training, attackable;
    };
    // Status and hp are checked separately: dying with 100 is refused, and so is moving with 0. A
    // monster with levelBoss 1 is refused only while avoiding is on and no training item runs.
    const Attackable cases[] = {
        {"standing", Mob::STATUS_STAND, 100, false, 0, false, false, true},
        {"dying", Mob::STATUS_DYING, 100, false, 0, false, false, false},
        {"no HP", Mob::STATUS_MOVE, 0, false, 0, false, false, false},
        {"a pet", Mob::STATUS_MOVE, 100, true, 0, false, false, false},
        {"super, avoided", Mob::STATUS_MOVE, 100, false, 1, true, false, false},
        {"super, not avoided", Mob::STATUS_MOVE, 100, false, 1, false, false, true},
        {"super, training item", Mob::STATUS_MOVE, 100, false, 1, true, true, true},
    };
    for (const auto& c : cases) {
        mob->status = c.status, mob->hp = c.hp, mob->isSummoned = c.summoned, mob->levelBoss = c.levelBoss;
        Config::isAvoidSuperMobs = c.avoid;
        setTraining(c.training);
        EXPECT_EQ(Policy::isMobAttackable(*mob), c.attackable) << c.what;
    }
}

TEST_F(PickupPolicyTest, TheUsableSkillWithTheLongestCooldownWins) {
    struct Case {
        const char* what;
        std::vector<std::pair<int8_t, int32_t>> skills;  // template id, cool-down
        int8_t chosen;                                   // -1: none
    };
    // Two pairs override the longest cool-down: 17 takes over from 2, and 9 from 0, even at 100
    // against 5000. Skills 7, 10, 11, 14 and 23 are left out, so 4 with 10 ms beats their 9000.
    // Equal cool-downs keep the first in the list.
    const Case cases[] = {
        {"longest cool-down", {{0, 500}, {4, 3000}, {13, 1000}}, 4},
        {"17 replaces 2", {{2, 5000}, {17, 100}}, 17},
        {"9 replaces 0", {{0, 5000}, {9, 100}}, 9},
        {"17 does not replace 0", {{0, 5000}, {17, 100}}, 0},
        {"never used ones", {{10, 9000}, {11, 9000}, {14, 9000}, {23, 9000}, {7, 9000}, {4, 10}}, 4},
        {"only never used ones", {{10, 9000}, {7, 9000}}, -1},
        {"first of equals", {{13, 800}, {4, 800}}, 13},
    };
    for (const auto& c : cases) {
        me->skills.clear();
        Config::skillIds.clear();
        for (const auto& [id, cooldown] : c.skills) {
            skill(id, cooldown);
            Config::skillIds.push_back(id);
        }
        const auto chosen = Policy::chooseSkill();
        EXPECT_EQ(chosen ? chosen->template_->id : -1, c.chosen) << c.what;
    }
}

TEST_F(PickupPolicyTest, SkillUseNeedsItsCooldownAndMana) {
    const auto kick = skill(5, 3000);
    kick->lastUsedAt = clock.now();
    kick->blinkCooldown = true;
    EXPECT_FALSE(Policy::isSkillUsable(*kick)) << "marked while cooling";
    // Gets the same cool-down and marks as the other skill, so the different answer comes from the
    // template id: 4 is ready at once while 5 must cool down.
    const auto punch = skill(4, 3000);
    punch->lastUsedAt = clock.now();
    punch->blinkCooldown = true;
    EXPECT_TRUE(Policy::isSkillUsable(*punch)) << "always ready";
    clock.advance(3026);
    EXPECT_TRUE(Policy::isSkillUsable(*kick));
    // The query has a side effect: once the time is up, it also clears the cool-down mark.
    EXPECT_FALSE(kick->blinkCooldown);

    struct Case {
        int32_t kind, cost;
        int64_t needed;
    };
    me->maxMp = 1000;
    // Kind 0 takes the cost as it stands, kind 1 as a percentage of maxMp (5 % of 1000 is 50), and
    // kind 2 needs 1 here instead of 30. Exactly the needed amount is enough and one less is not;
    // a need of 0 skips the second check, which would set a negative amount.
    for (const auto& c : {Case{0, 30, 30}, Case{2, 30, 1}, Case{1, 5, 50}, Case{1, 0, 0}}) {
        kick->template_->manaCostKind = c.kind;
        kick->manaCost = c.cost;
        EXPECT_EQ(Policy::manaCost(*kick), c.needed);
        me->mp = static_cast<int32_t>(c.needed);
        EXPECT_TRUE(Policy::isSkillUsable(*kick)) << c.kind;
        if (c.needed == 0) continue;
        me->mp = static_cast<int32_t>(c.needed - 1);
        EXPECT_FALSE(Policy::isSkillUsable(*kick)) << c.kind;
    }
}

TEST_F(PickupPolicyTest, RespawnWaitPrefersANeverDeadMonsterThenTheOldestDeath) {
    const auto a = mobAt(100), b = mobAt(200), c = mobAt(300);
    // The last two share one death time, so the first of them in the list wins. A death time of 0
    // means never dead and beats both, but a summoned monster is passed over.
    a->lastDeathMillis = clock.now() - 5000;
    b->lastDeathMillis = clock.now() - 9000;
    c->lastDeathMillis = clock.now() - 9000;
    EXPECT_EQ(Policy::findRespawnWaitMob(), b);
    a->lastDeathMillis = 0;
    EXPECT_EQ(Policy::findRespawnWaitMob(), a);
    a->isSummoned = true;
    EXPECT_EQ(Policy::findRespawnWaitMob(), b);
    Config::mobIds = {c->mobId + 100};
    EXPECT_EQ(Policy::findRespawnWaitMob(), nullptr);
}

TEST_F(PickupPolicyTest, StrongSuperMonstersWaitOnlyForOneDeadTenTimes) {
    auto strong = std::make_shared<MobTemplate>();
    strong->hp = 5000;
    Mob::templates = {strong};
    Config::isAvoidSuperMobs = true;
    const auto plain = mobAt(100), super = mobAt(200);
    plain->templateId = super->templateId = 0;
    super->levelBoss = 1;
    EXPECT_TRUE(Policy::isMobWaitable(*plain));
    EXPECT_FALSE(Policy::isMobWaitable(*super));
    // Ten deaths of the plain monster turn the answers round: it is no longer worth waiting for,
    // and the super one of the same template is. The check also writes to its argument, giving the
    // super monster the death time 1234.
    plain->deathCount = 10;
    plain->status = Mob::STATUS_DYING;
    plain->lastDeathMillis = 1234;
    EXPECT_FALSE(Policy::isMobWaitable(*plain));
    EXPECT_TRUE(Policy::isMobWaitable(*super));
    EXPECT_EQ(super->lastDeathMillis, 1234);
}

TEST_F(PickupPolicyTest, GroundAndTheHighestGroundOnTheWay) {
    // Row 10 (y 240) is ground everywhere; column 5 also has ground on row 6 (y 144); column 20 has none.
    setCell(5, 6, 2);
    setCell(20, 10, 0);
    struct Case {
        int32_t myY, x, ground;
    };
    // The result is the ground row nearest to myY, in rows of 24 px. From 190 in column 5, row 6
    // at 144 is 46 away and row 10 at 240 is 50 away, so 144 wins; a column without ground gives
    // -1.
    for (const auto& c : {Case{240, 5 * 24 + 3, 240}, Case{150, 5 * 24 + 3, 144}, Case{190, 5 * 24, 144},
                          Case{200, 6 * 24, 240}, Case{240, 20 * 24 + 10, -1}}) {
        me->cy = c.myY;
        EXPECT_EQ(Policy::groundYNear(c.x), c.ground) << c.myY << " " << c.x;
    }
    me->cy = 150;
    EXPECT_EQ(Policy::findHighestGround(kMyX, 120), std::make_pair(120, 144));
    // With start and end equal there is nothing to examine, so the x is -1 and the y is the full
    // height of the map.
    EXPECT_EQ(Policy::findHighestGround(kMyX, kMyX), std::make_pair(-1, TileMap::pixelHeight()));
    // Column 20 without ground is passed over rather than taken as the highest.
    EXPECT_EQ(Policy::findHighestGround(kMyX, 20 * 24).second, 240);

    struct Move {
        bool cross;
        int32_t x, y, toX, toY;
    };
    // Only the first target is lifted, from 240 to 144, because crossing is on and the ground on
    // the way is higher. A target at 100 is above that ground already, and with crossing off the
    // target is kept.
    for (const auto& m :
         {Move{true, 120, 240, 120, 144}, Move{true, 120, 100, 120, 100}, Move{false, 120, 240, 120, 240}}) {
        Config::isCrossTerrain = m.cross;
        me->moveStep.reset();
        Policy::moveTo(m.x, m.y);
        ASSERT_TRUE(me->moveStep.has_value());
        EXPECT_EQ(me->moveStep->xEnd, m.toX) << m.y;
        EXPECT_EQ(me->moveStep->yEnd, m.toY) << m.y;
    }
}

TEST_F(PickupPolicyTest, TrainingPicksTheNearItemThenTeleportsToTheMonsterAndAttacks) {
    const auto icon = skill(0, 500);
    icon->template_->iconId = 539;
    AutoAssistant::skillSlots()[0] = icon;
    me->currentSkill = icon;
    const auto ground = item(-1, 457, 40);
    ground->itemMapID = 9;
    GameScreen::items.add(ground);
    const auto mob = mobAt(100);
    mob->mobId = 0;
    Config::isAutoAttackMobs = true;
    Config::isPickFromKills = true;

    AutoTrainConfig::tick();  // builds the batch
    AutoTrainConfig::tick();
    const auto picks = requests.withCommand(-20);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].payload, (std::vector<int8_t>{0, 9}));
    EXPECT_EQ(ground->pickTries, 1);
    AutoTrainConfig::tick();
    EXPECT_EQ(sent(-20), 1u) << "the pick-up wait runs";

    GameScreen::items.clear();  // the server handed it out
    // Four ticks half a second apart are enough to give up the missing item, choose the monster,
    // teleport with three -7 requests and attack once, without asking for the item again.
    for (int i = 0; i < 4; ++i) {
        clock.advance(500);
        AutoTrainConfig::tick();
    }
    EXPECT_EQ(sent(-20), 1u);
    EXPECT_EQ(sent(-7), 3u);
    EXPECT_EQ(me->cx, mob->pointx);
    ASSERT_EQ(sent(54), 1u);
    EXPECT_EQ(me->mobFocus, mob);
}

TEST_F(PickupPolicyTest, WithNothingToAttackMyCharacterWaitsAtTheMonsterDeadLongest) {
    const auto fresh = mobAt(100), old = mobAt(-300);
    // Both are dying, so there is no target and the wait rule decides: 20000 ms since death beats
    // 10, although that monster is farther away.
    fresh->status = old->status = Mob::STATUS_DYING;
    fresh->lastDeathMillis = clock.now() - 10;
    old->lastDeathMillis = clock.now() - 20000;
    Config::isAutoAttackMobs = true;
    AutoTrainConfig::tick();
    EXPECT_EQ(me->mobFocus, old);
    EXPECT_EQ(me->cx, old->pointx);
    AutoAssistant::isTeleportToMob = false;
    me->cx = kMyX;
    AutoTrainConfig::tick();
    ASSERT_TRUE(me->moveStep.has_value());
    EXPECT_EQ(me->moveStep->xEnd, old->pointx);
}

TEST_F(PickupPolicyTest, BeansByPercentOfHpOrMp) {
    TemplateRegistry::add(std::make_shared<ItemTemplate>(1000, 6, 0, "Đậu", "", 1, 0, 595, -1, false));
    auto bean = std::make_shared<Item>();
    bean->template_ = TemplateRegistry::get(1000);
    me->bagItems.push_back(bean);
    struct Case {
        int32_t beans, hpPercent, mpPercent, hp, mp;
        bool eats;
    };
    // Reaching the percentage or falling below it triggers eating: 500 at 50 % does, 501 does not.
    // A percentage of 0 still triggers at exactly 0, and with no beans counted nothing is sent.
    for (const auto& c : {Case{1, 0, 0, 1000, 1000, false}, Case{1, 0, 0, 1000, 0, true},
                          Case{1, 50, 0, 500, 1000, true}, Case{1, 50, 0, 501, 1000, false},
                          Case{0, 50, 0, 100, 1000, false}, Case{1, 0, 30, 1000, 300, true}}) {
        // Steps past the wait between two beans, so that an earlier case cannot hold back this
        // one.
        clock.advance(10001);
        requests.clear();
        GameScreen::beanCount = c.beans;
        Config::beanHpPercent = c.hpPercent, Config::beanMpPercent = c.mpPercent;
        me->hp = c.hp, me->mp = c.mp;
        Policy::decide();
        EXPECT_EQ(sent(-43), c.eats ? 1u : 0u)
            << c.hpPercent << " " << c.mpPercent << " " << c.hp << " " << c.mp;
    }
    GameScreen::beanCount = 0;
}

TEST_F(PickupPolicyTest, AnItemGoneFromTheMapLeavesTheBatchAndABusyCharacterWaits) {
    Config::isAutoAttackMobs = true;
    Config::isPickFromKills = true;
    const auto far = item(-1, 457, 300);
    GameScreen::items.add(far);
    Policy::decide();  // the batch
    Policy::decide();
    EXPECT_EQ(sent(-20), 1u);
    clock.advance(500);
    Policy::decide();
    EXPECT_EQ(sent(-20), 2u) << "a far item is asked again without moving on";
    GameScreen::items.clear();
    clock.advance(500);
    Policy::decide();
    // Index 1 is one past the only entry, so the batch is finished without a further request once
    // the item is gone.
    EXPECT_EQ(Policy::batchIndex, 1);
    EXPECT_EQ(sent(-20), 2u);

    const auto mob = mobAt(100);
    skill(0, 500);
    // While busy, the first call closes the finished batch and the second must leave the focus
    // empty and send nothing. Once free, the next call sets the focus and teleports.
    me->isBusy = true;
    Policy::decide();  // the batch is done
    Policy::decide();
    EXPECT_EQ(me->mobFocus, nullptr);
    EXPECT_EQ(sent(-7), 0u);
    me->isBusy = false;
    clock.advance(1);
    Policy::decide();
    EXPECT_EQ(me->mobFocus, mob);
    EXPECT_EQ(sent(-7), 3u);
}

}  // namespace
