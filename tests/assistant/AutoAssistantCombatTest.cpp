/*
 * Checks AutoAssistant's combat, outfit and follow steps one call at a time, with the fixture's
 * clock deciding when a delayed step may act again. A typical test sets a static flag, places
 * characters or mobs, calls the step and compares focus, position, skill or sent requests. The
 * carry runs through AssistantTasks instead, where each resume takes the task on to its next wait.
 * The tests play the server's part by changing bodyItems and bagItems between resumes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/CombatFixture.h"
#include "assistant/InfoBar.h"
#include "foundation/CodePoints.h"
#include "foundation/TextTable.h"
#include "platform/HeldKeys.h"
#include "support/MessageBuilder.h"
#include "world/TileMap.h"

namespace {

using AA = AutoAssistant;

class AssistantCombatTest : public assistanttest::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        me->bodyItems.assign(8, nullptr);
        me->bagItems.assign(4, nullptr);
    }
    void TearDown() override {
        // Held keys are static state; a Q left down would end the carry in a later test.
        platform::HeldKeys::releaseAll();
        CombatFixture::TearDown();
    }
    // The carry to character 42 on map 1, zone 0, with a shirt worn and the outfit in bag place 1: its
    // first step asks to wear the outfit.
    void startCarryWearingAShirt() {
        TileMap::mapId = 1, TileMap::zoneId = 0;
        me->bodyItems[5] = itemNamed(100, "Áo Vải");
        me->bagItems[1] = itemNamed(593, "Giáp");
        AssistantTasks::start(AssistantTasks::Kind::CarryToCharacter, [] { return AA::teleportToCharThread(42); });
        AssistantTasks::resume();
    }
    static ItemPtr itemNamed(int16_t templateId, const std::string& name) {
        auto item = std::make_shared<Item>();
        item->template_ = std::make_shared<ItemTemplate>(templateId, 5, 0, name, "", 0, 0, 0, -1, false);
        return item;
    }
    static CharPtr addChar(int32_t id, int32_t x, int32_t y, int8_t kind = 0,
                           const std::string& name = "Tovan") {
        auto c = std::make_shared<Char>();
        c->id = id, c->cx = x, c->cy = y, c->typePk = kind, c->name = name;
        c->hp = c->maxHp = 100;
        GameScreen::chars.add(c);
        return c;
    }
    // Command and first two payload bytes of the item moves and outfit uses, in send order.
    std::vector<std::vector<int>> outfitRequests() {
        std::vector<std::vector<int>> found;
        for (const auto& s : requests.all()) {
            // The two bytes describe a move: 4 goes with a bag place, as in {-40, 4, 2} for bag
            // place 2, and 5 with a body place, as in {-40, 5, 5}. Command 18 is kept without its
            // payload, so just its place in the order is compared.
            if (s.command == -40) found.push_back({-40, s.payload.at(0), s.payload.at(1)});
            if (s.command == 18) found.push_back({18});
        }
        return found;
    }
};

TEST_F(AssistantCombatTest, EnergyChargeOffForOtherPlanetsAndKeepsTheBasicAttackAtFullHp) {
    AA::isAutoEnergyCharge = true;
    AA::planet2RaceName = "vrell";
    me->planet = 0;
    AA::autoEnergyCharge();
    clock.advance(1000);
    AA::autoEnergyCharge();
    EXPECT_EQ(infoLines(),
              (std::vector<std::string>{"Hành tinh acc này không phải vrell", "Auto ttnl đang tắt"}));
    EXPECT_FALSE(AA::isAutoEnergyCharge);
    // Without the setting the line names the text table's planet, in lower case.
    AA::planet2RaceName.clear();
    AA::isAutoEnergyCharge = true;
    clock.advance(1000);
    AA::autoEnergyCharge();
    EXPECT_EQ(infoLines().at(2),
              "Hành tinh acc này không phải " + CodePoints::toLower(TextTable::planetNames->at(2)));

    AA::isAutoEnergyCharge = true;
    me->planet = 2;
    const auto basic = slotSkill(2, 539, 0);
    const auto recharge = slotSkill(8, 720, 1);
    me->currentSkill = recharge;
    clock.advance(1000);
    AA::autoEnergyCharge();
    EXPECT_EQ(me->currentSkill, basic);
    // A stamp of 0 shows that the recharge skill was put away without being cast.
    EXPECT_EQ(recharge->lastUsedAt, 0);
}

TEST_F(AssistantCombatTest, RevivalSkillAtMostOncePerDelayAndNeverWithoutItsSkill) {
    AA::isAutoReviveOthers = true;
    AA::autoReviveOthers();
    EXPECT_EQ(sent(-60), 0u);
    // The stamp stays 0 while the skill is missing, so the first call after slotSkill can cast at
    // once instead of waiting out a delay.
    EXPECT_EQ(AA::lastReviveOthersMs, 0);
    slotSkill(7, 77, 0);
    // Counts are totals. The cast at 0 starts the delay, 44999 ms later nothing is added, and 1 ms
    // more makes 45000 and brings the second cast.
    for (const auto& [advance, casts] : {std::pair{0, 1u}, {44999, 1u}, {1, 2u}}) {
        clock.advance(advance);
        AA::autoReviveOthers();
        EXPECT_EQ(sent(-60), casts) << advance;
    }
}

TEST_F(AssistantCombatTest, CallToFightAttacksThroughTheChatLineOfNegativeIdsOnly) {
    slotSkill(2, 539, 0);
    addMob(kMyX + 20, kGroundY);
    // The expected attacks are running totals: -7 and -30 add one each, 12 adds none. The spaces
    // around the chat text do not keep it from matching.
    for (const auto& [id, attacks] : {std::pair{-7, 1u}, {-30, 2u}, {12, 2u}}) {
        const auto speaker = addChar(id, kMyX + 100, kGroundY);
        speaker->addChatBubble("  Đánh nó đi ");
        EXPECT_EQ(sent(54), attacks) << id;
    }
}

TEST_F(AssistantCombatTest, SpecialOutfitSequences) {
    struct Case {
        const char* name;
        const char* worn;
        bool inBag;
        std::vector<std::vector<int>> sent;
    };
    // A worn outfit is used directly. Otherwise it is put on from bag place 2, used and taken off
    // again: with another item displaced, the same move swaps the two back, while a body place
    // that was empty needs the reverse move from body place 5. Without the outfit nothing is sent.
    const Case cases[] = {
        {"worn", "Áo Siêu Thần", true, {{18}}},
        {"another worn", "Áo Vải", true, {{-40, 4, 2}, {18}, {-40, 4, 2}}},
        {"empty", nullptr, true, {{-40, 4, 2}, {18}, {-40, 5, 5}}},
        {"none", nullptr, false, {}},
    };
    for (const Case& k : cases) {
        requests.clear();
        // The worn item has id 100 under either name, so the name decides, and the lower-case bag
        // item shows that case is ignored.
        me->bodyItems[5] = k.worn ? itemNamed(100, k.worn) : nullptr;
        me->bagItems[2] = k.inBag ? itemNamed(101, "áo siêu thần") : nullptr;
        AA::useSpecialWearSkill(42);
        EXPECT_EQ(outfitRequests(), k.sent) << k.name;
    }
}

TEST_F(AssistantCombatTest, CarryTaskEndsOnItsFourEnds) {
    struct Case {
        const char* name;
        std::function<void()> end;
        size_t rewears;  // the move back after the last use
    };
    // Meeting the target or a changed map or zone ends the carry with one move back; holding Q or
    // starting anew ends it without one.
    const Case cases[] = {
        {"target in my map", [] { addChar(42, kMyX, kGroundY); }, 1},
        {"map change", [] { TileMap::mapId = 2; }, 1},
        {"zone change", [] { TileMap::zoneId = 4; }, 1},
        {"q held", [] { platform::HeldKeys::press(platform::Key::Q); }, 0},
        {"new start",
         [] {
             AssistantTasks::start(AssistantTasks::Kind::CarryToCharacter,
                                   [] { return AA::teleportToCharThread(43); });
         },
         0},
    };
    for (const Case& k : cases) {
        requests.clear();
        GameScreen::chars.clear();
        // This also puts map and zone back to 1 and 0, which undoes the change made by an earlier
        // row.
        startCarryWearingAShirt();
        EXPECT_EQ(outfitRequests(), (std::vector<std::vector<int>>{{-40, 4, 1}})) << k.name;
        // The server swaps the outfit in; each use then swaps it back out.
        me->bodyItems[5] = itemNamed(593, "Giáp");
        clock.advance(1);
        AssistantTasks::resume();
        EXPECT_EQ(outfitRequests().size(), 3u) << k.name;
        // From here the counts cover just what follows the end condition, so a sent(18) of 0 means
        // no further use.
        requests.clear();
        k.end();
        clock.advance(750);
        AssistantTasks::resume();
        AssistantTasks::resume();
        if (std::string(k.name) == "new start") {
            // The replaced task ended without its move back; the new one finds the outfit worn.
            EXPECT_TRUE(AssistantTasks::isRunning(AssistantTasks::Kind::CarryToCharacter));
            EXPECT_EQ(sent(-40), 0u);
            AssistantTasks::dropAll();
            continue;
        }
        EXPECT_FALSE(AssistantTasks::isRunning(AssistantTasks::Kind::CarryToCharacter)) << k.name;
        EXPECT_EQ(sent(18), 0u) << k.name;
        EXPECT_EQ(sent(-40), k.rewears) << k.name;
        // Q must be up before the next row, or its new carry would end too early.
        platform::HeldKeys::releaseAll();
    }
}

// Each use swaps the outfit back out: the next round wears it again before it waits, and a wear the
// server leaves unanswered for more than 5 s ends the carry with a line.
TEST_F(AssistantCombatTest, CarryTaskWearsTheOutfitEachRoundAndGivesUpWhenItNeverComes) {
    startCarryWearingAShirt();
    me->bodyItems[5] = itemNamed(593, "Giáp");
    me->bagItems[1] = itemNamed(100, "Áo Vải");
    clock.advance(1);
    AssistantTasks::resume();
    // The server swaps the shirt back in; the outfit is in the bag again.
    me->bodyItems[5] = itemNamed(100, "Áo Vải");
    me->bagItems[1] = itemNamed(593, "Giáp");
    clock.advance(750);
    AssistantTasks::resume();
    using Requests = std::vector<std::vector<int>>;
    // In order: the wear, the use, the move back, and the wear that opens the next round.
    EXPECT_EQ(outfitRequests(), (Requests{{-40, 4, 1}, {18}, {-40, 4, 1}, {-40, 4, 1}}));
    for (int64_t t = 0; t < 5000; t += 500) {
        clock.advance(500);
        AssistantTasks::resume();
    }
    EXPECT_TRUE(AssistantTasks::isRunning(AssistantTasks::Kind::CarryToCharacter)) << "5 s are allowed";
    // The loop used up exactly 5000 ms, which is still allowed; 5002 ms is over the limit.
    clock.advance(2);
    AssistantTasks::resume();
    EXPECT_FALSE(AssistantTasks::isRunning(AssistantTasks::Kind::CarryToCharacter));
    EXPECT_EQ(infoLines().back(), "Không mặc được đồ dịch chuyển: Auto Tele dừng");
    // While it waits, the task does not repeat its wear request, so the count stays at four.
    EXPECT_EQ(outfitRequests().size(), 4u);
}

TEST_F(AssistantCombatTest, CarryTaskWithoutAnyOutfitEndsAtOnce) {
    AssistantTasks::start(AssistantTasks::Kind::CarryToCharacter,
                          [] { return AA::teleportToCharThread(42); });
    // SetUp left body and bag full of nulls, so there is no outfit to ask for and the task ends
    // without a request.
    AssistantTasks::resume();
    AssistantTasks::resume();
    EXPECT_FALSE(AssistantTasks::isRunning(AssistantTasks::Kind::CarryToCharacter));
    EXPECT_TRUE(requests.all().empty());
}

TEST_F(AssistantCombatTest, PinningFollowsEvery700Ms) {
    AA::isPinTarget = true;
    AA::pinnedCharId = 42;
    const auto pinned = addChar(42, kMyX + 300, kGroundY);
    for (const auto& [advance, x] : {std::pair{0, kMyX + 300}, {699, kMyX + 300}, {1, kMyX + 500}}) {
        clock.advance(advance);
        AA::followPinned();
        EXPECT_EQ(me->cx, x) << advance;
        EXPECT_EQ(me->charFocus, pinned);
        pinned->cx = kMyX + 500;
    }
}

TEST_F(AssistantCombatTest, FocusBossSkipsNamesStartingWithĐ) {
    AA::isFocusBoss = true;
    // Added first and on the same spot as the other boss, so neither order nor distance speaks
    // against it, just the name.
    addChar(-1, kMyX, kGroundY, 5, "Đại Vương");
    const auto boss = addChar(-2, kMyX, kGroundY, 5, "Grumok");
    AA::focusBoss();
    EXPECT_EQ(me->charFocus, boss);
}

TEST_F(AssistantCombatTest, IsMobWantedByTheOneHpToggles) {
    struct Case {
        bool toOneHp, oneHpOnly;
        int32_t hp;
        bool wanted;
    };
    // With toOneHp a mob is wanted above 1 hp, even when oneHpOnly is set too; oneHpOnly alone
    // wants 1 hp and refuses 2. With neither set a mob at 1 hp is wanted, and one at 0 hp is
    // refused under toOneHp.
    const Case cases[] = {
        {true, true, 2, true},   {true, true, 1, false},  {false, true, 1, true},
        {false, true, 2, false}, {false, false, 1, true}, {true, false, 0, false},
    };
    const auto mob = addMob(kMyX, kGroundY);
    for (const Case& k : cases) {
        AA::isHitMobsToOneHp = k.toOneHp, AA::isKillOneHpMobs = k.oneHpOnly;
        mob->hp = k.hp;
        EXPECT_EQ(AA::isMobWanted(*mob), k.wanted) << k.toOneHp << k.oneHpOnly << k.hp;
    }
}

TEST_F(AssistantCombatTest, BindStepOnlyForPlanetTwoOnMaps135To138) {
    struct Case {
        int32_t planet, mapId;
        bool binds;
    };
    // Both conditions are needed: 135 and 138 are the ends of the map range, 139 lies just outside
    // it, and map 136 fails on planet 1.
    const Case cases[] = {{2, 135, true}, {2, 138, true}, {2, 139, false}, {1, 136, false}};
    const auto bind = slotSkill(23, 23, 0);
    for (const Case& k : cases) {
        GameScreen::mobs.clear();
        GameScreen::chars.clear();
        me->mobFocus = nullptr;
        me->planet = k.planet, TileMap::mapId = k.mapId;
        const auto mob = addMob(kMyX + 300, kGroundY - 100);
        mob->hp = 50;
        addChar(20, kMyX + 310, kGroundY - 100);
        AA::autoBindStep();
        EXPECT_EQ(me->mobFocus == mob, k.binds) << k.mapId;
    }
}

TEST_F(AssistantCombatTest, KillingPlayersTeleportsOnlyBeyond49Px) {
    AA::isKillPlayers = true;
    me->currentSkill = giveSkill(2);
    for (const int32_t dx : {49, 50}) {
        me->cx = kMyX;
        me->charFocus = nullptr;
        GameScreen::chars.clear();
        const auto foe = addChar(30, kMyX + dx, kGroundY);
        foe->typePk = 3;
        me->typePk = 3;
        // The test does not move the clock between rounds, so without this reset the delay could
        // hold back the second one.
        AA::lastKillPlayersMs = 0;
        AA::autoKillPlayers();
        ASSERT_EQ(me->charFocus, foe) << dx;
        EXPECT_EQ(me->cx, dx > 49 ? kMyX + dx : kMyX) << dx;
    }
}

TEST_F(AssistantCombatTest, TargetChangePressesTheRightSoftKeyEvery3000Ms) {
    AA::isAutoChangeTarget = true;
    std::vector<int64_t> stamps;
    std::vector<bool> pressed;
    for (const int64_t advance : {0, 2999, 1}) {
        // A press stays set until cleared, so without this the 2999 ms round would read the press
        // of the first round.
        MainCanvas::clearKeyPressed();
        clock.advance(advance);
        AA::autoChangeTarget();
        stamps.push_back(AA::lastChangeTargetMs);
        pressed.push_back(MainCanvas::isKeyPressed[13]);
    }
    EXPECT_EQ(stamps[0], stamps[1]);
    EXPECT_EQ(stamps[2] - stamps[0], 3000);
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, true}));
    MainCanvas::clearKeyPressed();
}

TEST_F(AssistantCombatTest, ServerHoldsOfMyCharacterKeepTheEnergyChargeStill) {
    constexpr int kBind = 32, kStun = 40, kHypnosis = 41, kFreeze = 42;
    AA::isAutoEnergyCharge = true;
    me->planet = 2;
    const auto basic = slotSkill(2, 539, 0);
    const auto other = giveSkill(5);
    for (const int letter : {kBind, kStun, kHypnosis, kFreeze}) {
        for (const bool isStart : {true, false}) {
            // Starting from another skill makes a switch to basic the sign that the charge step
            // acted.
            me->currentSkill = other;
            testsupport::MessageBuilder state(-124);
            state.writeByte(isStart ? 1 : 0).writeByte(0).writeByte(letter).writeInt(me->id);
            // A bind start carries one more int; the other messages end after my id.
            if (isStart && letter == kBind) state.writeInt(20);
            state.deliver();
            clock.advance(1000);
            AA::autoEnergyCharge();
            EXPECT_EQ(me->currentSkill == basic, !isStart) << letter << " " << isStart;
        }
    }
}

}  // namespace
