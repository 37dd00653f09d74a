#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "actors/BeanTreeNpc.h"
#include "actors/CharClass.h"
#include "actors/Item.h"
#include "actors/ItemOption.h"
#include "actors/ItemOptionTemplate.h"
#include "actors/ItemTemplate.h"
#include "actors/MapItem.h"
#include "actors/Npc.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "platform/Host.h"
#include "play/FocusFixture.h"
#include "world/TileMap.h"

namespace {

using AA = AutoAssistant;

class AssistantTickTest : public playtest::FocusFixture {
  protected:
    void SetUp() override {
        FocusFixture::SetUp();
        me->hasDisciple = false;
    }
    // A character of the map with that id, flag and place.
    static CharPtr addChar(int32_t id, int8_t flag, int32_t x, int32_t y) {
        auto c = std::make_shared<Char>();
        c->id = id, c->flagId = flag, c->cx = x, c->cy = y;
        GameScreen::chars.add(c);
        return c;
    }
    // An item of that template and icon in bag place `index`.
    static void putInBag(int16_t templateId, int16_t iconId, int32_t index) {
        auto item = std::make_shared<Item>();
        item->template_ = std::make_shared<ItemTemplate>(templateId, 0, 0, "Vỏ sò", "", 0, 0, iconId, -1, false);
        item->index = index;
        auto& bag = Char::getOwnCharacter()->bagItems;
        if (bag.size() <= static_cast<size_t>(index)) bag.resize(static_cast<size_t>(index) + 1);
        bag[static_cast<size_t>(index)] = item;
    }
};

TEST_F(AssistantTickTest, FeatureRoutinesRunInOrderOnEveryTick) {
    // Four routines with requests of their own, switched on: consigning (-100), the dragon (-43),
    // buying (6) and merging balls (-81), in that place of the order.
    AA::isAutoConsign = true;
    RequestSender::lastConsignQuantity = 2;
    AA::isAutoCallDragon = true, AA::summonBallStars = 1;
    TileMap::mapId = 0;
    putInBag(14, 0, 0);
    AA::buyItem = std::make_shared<Item>();
    AA::buyItem->template_ = std::make_shared<ItemTemplate>(190, 0, 0, "Lọ mực", "", 0, 0, 0, -1, false);
    AA::buyCount = 5;
    AA::isAutoMergeBalls = true;
    putInBag(16, 0, 1);
    Char::getOwnCharacter()->bagItems[1]->quantity = 7;
    MainCanvas::panel = std::make_shared<TabPanel>();
    MainCanvas::panel->combineItems.add(Char::getOwnCharacter()->bagItems[1]);
    auto npcTemplate = std::make_shared<NpcTemplate>();
    npcTemplate->npcTemplateId = 21;
    Npc::templates[21] = npcTemplate;
    GameScreen::npcs.add(std::make_shared<Npc>(0, 0, 100, kGroundY, 21, 0));
    auto order = [this] {
        std::vector<int8_t> commands;
        for (const auto& s : requests.all())
            if (s.command == -100 || s.command == -43 || s.command == 6 || s.command == -81)
                commands.push_back(s.command);
        requests.clear();
        return commands;
    };
    const std::vector<int8_t> expected{-100, -43, 6, -81};
    me->speed = 4;
    AA::tick();
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(me->speed, 10);
    clock.advance(1000);
    AA::tick();
    EXPECT_EQ(order(), expected);
}

// Each time-gated step: how to switch it on, its period, and how many times it has acted.
struct GatedStep {
    std::string name;
    std::function<void()> enable;
    int64_t period;
    std::function<size_t()> count;
};

TEST_F(AssistantTickTest, TimeGatedStepsActOnceTheirPeriodHasPassed) {
    auto sentOf = [this](int8_t command) { return [this, command] { return sent(command); }; };
    // The bind step acts only on a few maps; its gate shows in the stamp it moves.
    std::set<int64_t> bindStamps;
    auto bindRuns = [&bindStamps] {
        if (AA::lastAutoBindMs != 0) bindStamps.insert(AA::lastAutoBindMs);
        return bindStamps.size();
    };
    const GatedStep steps[] = {
        {"useAutoItems", [] { AA::autoItemList = {{31, 380}}, putInBag(380, 31, 0); }, 3000, sentOf(-43)},
        {"eatGrapes", [] { AA::isEatGrapes = true, putInBag(212, 0, 0); }, 1000, sentOf(-43)},
        {"harvestBeans",
         [] {
             AA::isHarvestBeans = true;
             TileMap::mapId = 21;
             GameScreen::beanTree = std::make_shared<BeanTreeNpc>(4, 0, 100, 200, 4, 0);
             GameScreen::beanTree->beans = 1;
         },
         750, sentOf(33)},
        {"pet information", [] { Char::getOwnCharacter()->hasDisciple = true; }, 750, sentOf(-107)},
        {"bossSearchStep", [] { AA::isBossSearch = true, AA::bossSearchName = "grumok"; }, 1000, sentOf(21)},
        {"title notice", [] {}, 90000, [] { return GameScreen::serverNotices.size(); }},
        {"zone list", [] {}, 500, sentOf(29)},
        {"autoBindStep", [] { AA::isAutoBind = true; }, 1000, bindRuns},
        {"pickDiscipleDrops",
         [] {
             AA::isPickDiscipleDrops = true;
             GameScreen::items.add(
                 std::make_shared<MapItem>(MapItem::OwnedBy{-1}, 3, 0, kMyX + 300, kGroundY, 0));
         },
         5000, sentOf(-20)},
        {"flag", [] { AA::isAutoFlag = true; }, 750, sentOf(-103)},
        {"avoidBoss",
         [] {
             AA::isAvoidBoss = true;
             GameScreen::zoneIds = {0, 1, 2};
             addChar(-40, 0, kMyX + 400, kGroundY)->typePk = 5;
             GameScreen::chars.last()->name = "Grumok";
         },
         5000, sentOf(21)},
        {"one-pixel step", [] { AA::isStepInPlace = true; }, 750,
         [this] { return sent(-7) / 2; }},
        {"sayAutoText", [] { AA::isAutoSay = true, AA::autoSayText = "hi"; }, 2000, sentOf(44)},
    };
    for (const auto& step : steps) {
        testsupport::HeadlessHost::resetClientState();
        SetUp();
        step.enable();
        AA::tick();
        EXPECT_EQ(step.count(), 1u) << step.name << " acts on the first tick";
        clock.advance(step.period - 1);
        AA::tick();
        EXPECT_EQ(step.count(), 1u) << step.name << " waits its period";
        clock.advance(1);
        AA::tick();
        EXPECT_EQ(step.count(), 2u) << step.name << " acts again after its period";
        requests.clear();
    }
}

TEST_F(AssistantTickTest, StepsOffByDefaultStayQuiet) {
    MainCanvas::currentScreen = screen;
    GameScreen::items.add(std::make_shared<MapItem>(MapItem::OwnedBy{-1}, 3, 0, kMyX + 300, kGroundY, 0));
    AA::tick();
    EXPECT_EQ(sent(-43), 0u);  // no grapes, no auto items
    EXPECT_EQ(sent(33), 0u);   // no harvest
    EXPECT_EQ(sent(21), 0u);  // no boss search, no boss avoidance
    EXPECT_EQ(AA::lastAutoBindMs, 0);
    EXPECT_EQ(sent(-107), 0u);  // no pet flag
    EXPECT_EQ(sent(-103), 0u);
    EXPECT_EQ(sent(44), 0u);
    EXPECT_EQ(sent(-7), 0u);
    EXPECT_EQ(sent(-20), 0u);  // no disciple's drops
    EXPECT_EQ(sent(29), 1u);
    EXPECT_EQ(AA::lagCountdown, 30);
    AA::isCheckLag = true;
    AA::tick();
    EXPECT_EQ(AA::lagCountdown, 29);
}

TEST_F(AssistantTickTest, GrapesOnlyWhileStaminaIsLow) {
    AA::isEatGrapes = true;
    putInBag(212, 0, 2);
    me->stamina = 6;
    AA::tick();
    EXPECT_EQ(sent(-43), 0u);
    me->stamina = 5;
    AA::tick();
    EXPECT_EQ(sent(-43), 1u);
}

TEST_F(AssistantTickTest, FlagStepRaisesOrLowersFlagEight) {
    struct Case {
        int32_t otherX;  // -1: nobody flagged on the map
        int8_t myFlag;
        std::vector<int8_t> sentValue;
    };
    const Case cases[] = {
        {-1, 0, {8}},
        {kMyX + 500, 8, {0}},
        {kMyX + 500, 0, {}},
        {-1, 8, {}},
        {kMyX + 501, 0, {8}},
    };
    for (const auto& c : cases) {
        GameScreen::chars.clear();
        if (c.otherX >= 0) addChar(5, 1, c.otherX, kGroundY);
        addChar(6, 0, kMyX, kGroundY);  // near but without a flag
        me->flagId = c.myFlag;
        AA::isAutoFlag = true;
        AA::lastAutoFlagMs = 0;
        requests.clear();
        AA::tick();
        const auto flags = requests.withCommand(-103);
        ASSERT_EQ(flags.size(), c.sentValue.size()) << c.otherX << " " << int(c.myFlag);
        if (!flags.empty()) {
            EXPECT_EQ(flags[0].payload, (std::vector<int8_t>{1, c.sentValue[0]}));
        }
    }
}

TEST_F(AssistantTickTest, FlaggedPlayerNearMyDiscipleCounts) {
    const auto disciple = addChar(-me->id, 0, kMyX + 2000, kGroundY);
    addChar(7, 3, kMyX + 2400, kGroundY + 500);
    EXPECT_TRUE(AA::isFlaggedPlayerNear());
    disciple->cx = kMyX;
    EXPECT_FALSE(AA::isFlaggedPlayerNear());
    GameScreen::chars.clear();
    addChar(0, 3, kMyX, kGroundY);  // id 0 is no player
    EXPECT_FALSE(AA::isFlaggedPlayerNear());
}

TEST_F(AssistantTickTest, OnePixelStepMovesUpAndBackUnlessICannotMove) {
    AA::isStepInPlace = true;
    AA::tick();
    auto moves = requests.withCommand(-7);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(me->cy, kGroundY);
    EXPECT_EQ(me->lastSentY, kGroundY);
    for (const auto& stopped : std::vector<std::function<void()>>{
             [this] { me->hp = 0; }, [this] { me->state = 14; }, [this] { me->isCharging = true; },
             [this] { me->isChargeB = true; }, [this] { me->isHeldInPlace = true; }}) {
        testsupport::HeadlessHost::resetClientState();
        SetUp();
        requests.clear();
        AA::isStepInPlace = true;
        AA::isAutoSay = true, AA::autoSayText = "hi";
        stopped();
        AA::tick();
        EXPECT_EQ(sent(-7), 0u);
        EXPECT_EQ(sent(44), 0u);  // the tick ended before the later steps
        AA::tick();               // the step waits its period: the later steps run
        EXPECT_EQ(sent(44), 1u);
    }
}

TEST_F(AssistantTickTest, QuitsWhenMyDisciplePassesThePowerLimit) {
    // A host of its own, so no quit asked before counts.
    ASSERT_TRUE(platform::Host::openHeadless(64, 64));
    AA::isQuitAtDisciplePower = true;
    AA::discipleQuitPower = 1000;
    Char::getOwnDisciple()->power = 1000;
    AA::tick();
    EXPECT_FALSE(platform::Host::isQuitRequested());
    Char::getOwnDisciple()->power = 1001;
    AA::tick();
    EXPECT_TRUE(platform::Host::isQuitRequested());
    // A quit asked stops the host's ticks: the next test starts from a new host.
    ASSERT_TRUE(platform::Host::openHeadless(64, 64));
    platform::Host::close();
}

TEST_F(AssistantTickTest, IntrinsicPercentIsTheNumberBeforeTheFirstPercentSign) {
    struct Case {
        std::string text;
        int32_t percent;
    };
    const Case cases[] = {
        {"Tăng sức đánh 12%", 12}, {"15%", 15},        {"a 5% b 7%", 5}, {"Giảm 3 % thời gian", 5},
        {"không có", 5},           {"x abc%", 5},     {"tăng 40%x", 40},
    };
    AA::isAutoOpenIntrinsic = true;
    for (const auto& c : cases) {
        TabPanel::intrinsicText = c.text;
        AA::tick();
        EXPECT_EQ(AA::intrinsicPercent, c.percent) << c.text;
    }
    AA::isAutoOpenIntrinsic = false;
    TabPanel::intrinsicText = "99%";
    AA::tick();
    EXPECT_EQ(AA::intrinsicPercent, 40);
}

TEST_F(AssistantTickTest, UpgradeStarsFollowTheBagItem) {
    auto option = std::make_shared<ItemOption>();
    option->template_ = std::make_shared<ItemOptionTemplate>();
    option->template_->id = 107;
    option->param = 4;
    auto item = std::make_shared<Item>();
    item->index = 3;
    item->options = {option};
    me->bagItems = {nullptr, item};
    auto wanted = std::make_shared<Item>();
    wanted->index = 3;
    struct Case {
        bool on;
        ItemPtr target;
        int32_t index;
        int32_t stars;
    };
    for (const auto& c : {Case{true, wanted, 3, 4}, Case{true, wanted, 5, -1}, Case{false, wanted, 3, -1},
                          Case{true, nullptr, 3, -1}}) {
        AA::isAutoUpgrade = c.on;
        AA::upgradeItem = c.target;
        wanted->index = c.index;
        AA::tick();
        EXPECT_EQ(AA::upgradeItemStars, c.stars) << c.on << " " << c.index;
    }
    item->options.clear();
    AA::isAutoUpgrade = true;
    AA::upgradeItem = wanted;
    wanted->index = 3;
    AA::tick();
    EXPECT_EQ(AA::upgradeItemStars, 0);
}

TEST_F(AssistantTickTest, SkillBarIsRebuiltFromTheClassesTemplates) {
    auto charClass = std::make_shared<CharClass>();
    const auto first = giveSkill(1), third = giveSkill(3);
    auto second = std::make_shared<SkillTemplate>();
    second->id = 2;
    charClass->skillTemplates = {first->template_, second, third->template_};
    me->charClass = charClass;
    GameScreen::keySkills[1] = third;
    GameScreen::keySkills[5] = first;
    AA::isSkillBarReloadOff = true;
    AA::tick();
    EXPECT_EQ(GameScreen::keySkills[1], third);
    AA::isSkillBarReloadOff = false;
    AA::tick();
    EXPECT_EQ(GameScreen::keySkills[0], first);
    EXPECT_EQ(GameScreen::keySkills[1], nullptr);
    EXPECT_EQ(GameScreen::keySkills[2], third);
    EXPECT_EQ(GameScreen::keySkills[5], first);  // beyond the class's templates
}

TEST_F(AssistantTickTest, SavedZoneIsNotedEveryTwentySeconds) {
    AA::isReturnToZone = true;
    TileMap::zoneId = 7;
    AA::tick();
    EXPECT_EQ(AA::savedZoneId, 7);
    TileMap::zoneId = 8;
    clock.advance(19999);
    AA::tick();
    EXPECT_EQ(AA::savedZoneId, 7);
    clock.advance(1);
    AA::tick();
    EXPECT_EQ(AA::savedZoneId, 8);
}

TEST_F(AssistantTickTest, BeanStepsEatWhenHpOrKiIsLow) {
    auto tried = [] {
        const auto& lines = GameScreen::infoBar->lines;
        return std::count(lines.begin(), lines.end(), TextTable::outOfBeans);
    };
    AA::isBeanByStats = true;
    AA::beanHpThreshold = 500, AA::beanKiThreshold = 10;
    AA::tick();
    EXPECT_EQ(tried(), 0);  // HP 1000, KI 1000
    me->hp = 499;
    clock.advance(1000);
    AA::tick();
    EXPECT_EQ(tried(), 1);  // no bean in the bag: the out-of-beans line tells the try
    AA::isBeanByStats = false;
    AA::isDiscipleBeanByStats = true;
    AA::discipleBeanHpThreshold = 100;
    const auto disciple = Char::getOwnDisciple();
    disciple->hp = 50;
    clock.advance(1000);
    AA::tick();
    EXPECT_EQ(GameScreen::infoBar->lines.size(), 1u);  // my disciple is not on the map
    auto onMap = addChar(-me->id, 0, kMyX, kGroundY);
    (void)onMap;
    clock.advance(1000);
    GameScreen::lastBeanMillis = 0;
    // A fresh bar: one that still shows the line takes no copy of it.
    GameScreen::infoBar = std::make_shared<InfoBar>();
    AA::tick();
    EXPECT_EQ(tried(), 1);
}

}  // namespace
