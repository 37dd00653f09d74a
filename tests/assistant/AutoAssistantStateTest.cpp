#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "app/Main.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "login/ServerSelectScreen.h"
#include "platform/Host.h"
#include "play/GameScreen.h"

namespace {

using AA = AutoAssistant;

TEST(AutoAssistantState, TogglesStartAtTheirDefaults) {
    EXPECT_FALSE(AA::isEnabled);
    EXPECT_EQ(AA::moveSpeed, 10);
    EXPECT_EQ(AA::discipleMode, 0);
    EXPECT_TRUE(AA::isHideBackground);
    EXPECT_FALSE(AA::isFusionEffect);  // the effect shows
    EXPECT_TRUE(AA::isTeleportToMob);
    EXPECT_TRUE(AA::isPickAll);
    EXPECT_FALSE(AA::isNoJumpOnEnter);
    EXPECT_FALSE(AA::isAutoAttack);
    EXPECT_EQ(AA::reviveDelaySeconds, 45);
    EXPECT_EQ(AA::earringDelaySeconds, 1);
    EXPECT_EQ(AA::pickDelayMs, 600);
    EXPECT_EQ(AA::upgradeTargetStars, -1);
    EXPECT_EQ(AA::upgradeItemStars, -1);
    EXPECT_EQ(AA::sellItemId, 457);
    EXPECT_EQ(AA::goldLowLimit, 200'000'000);
    EXPECT_EQ(AA::goldNpcId, -1);
    EXPECT_EQ(AA::lagCountdown, 30);
    EXPECT_EQ(AA::serverVersion, 225);
    EXPECT_FALSE(AA::bossSearchName.has_value());
    EXPECT_FALSE(AA::wantedIntrinsic.has_value());
    EXPECT_TRUE(AA::dropList.empty());
    EXPECT_EQ(AA::lastBannerMs, 0);
    EXPECT_EQ(AA::skillUseTimes, (std::array<int64_t, 10>{}));
    EXPECT_EQ(AA::beanMenuCaption, "Đậu");
    EXPECT_EQ(AA::fightMenuCaption.rfind("Up ", 0), 0u);
    EXPECT_EQ(AA::otherMenuCaption, "Khác");
    EXPECT_EQ(&AA::getInstance(), &AA::getInstance());
}

TEST(AutoAssistantState, ExtraServerListAndItsVersion) {
    struct Case {
        std::optional<std::string> record;
        std::string list;
        int32_t version;
    };
    const Case cases[] = {
        {std::nullopt, AA::kExtraServerEntry, 225},
        {"", AA::kExtraServerEntry, 225},
        {"Mine:10.0.0.1:14445:0,0,0", "Mine:10.0.0.1:14445:0,0,0", 225},
        {"Mine:10.0.0.1:14445:0,0,0|212", "Mine:10.0.0.1:14445:0,0,0", 212},
        {"Mine:10.0.0.1:14445:0,0,0|", "Mine:10.0.0.1:14445:0,0,0", 225},
        {"Mine:10.0.0.1:14445:0,0,0|abc", "Mine:10.0.0.1:14445:0,0,0", 225},
        {"Mine:10.0.0.1:14445:0,0,0|212|9", "Mine:10.0.0.1:14445:0,0,0", 225},
    };
    for (const auto& c : cases) {
        AA::serverVersion = 1;
        if (c.record)
            RecordStore::saveString("ServerAdd", *c.record);
        else
            RecordStore::deleteRecord("ServerAdd");
        EXPECT_EQ(AA::loadExtraServer(), c.list) << c.record.value_or("(none)");
        EXPECT_EQ(AA::serverVersion, c.version) << c.record.value_or("(none)");
    }
    // The built-in entry is one server on this machine, port 14445.
    RecordStore::deleteRecord("ServerAdd");
    ServerSelectScreen::chooseBuiltInList(0);
    EXPECT_EQ(ServerSelectScreen::builtInList, "Local:127.0.0.1:14445:0,0,0");
}

TEST(AutoAssistantState, KeptRecordsAndPlanetCodes) {
    for (const auto& [key, kept] : std::vector<std::pair<std::string, bool>>{
             {"ServerAdd", true}, {"DoCanVut", true}, {"serveradd", false}, {"acc", false}, {"", false}})
        EXPECT_EQ(AA::isKeptRecord(key), kept) << key;
    for (const auto& [code, index] : std::vector<std::pair<std::string, int32_t>>{
             {"td", 0}, {"nm", 1}, {"xd", 2}, {"TD", -1}, {"Nm", -1}, {"", -1}, {"td ", -1}})
        EXPECT_EQ(AA::planetIndex(code), index) << code;
}

TEST(AutoAssistantState, StartUpSetsScaleSpeedDiscipleModeAndDropList) {
    RecordStore::saveString("DoCanVut", ",457,12");
    AA::autoSkillList.add(std::make_shared<Skill>());
    Char::getOwnCharacter()->speed = 4;
    AA::onStartup();
    EXPECT_FLOAT_EQ(Main::timeScale, 1.5f);
    EXPECT_FLOAT_EQ(platform::Host::timeScale(), 1.5f);
    EXPECT_DOUBLE_EQ(platform::Host::tickInterval(), 25.0 / 1.5);
    EXPECT_EQ(Char::getOwnCharacter()->speed, 10);
    EXPECT_EQ(AA::autoSkillList.size(), 0);
    EXPECT_EQ(AA::discipleMode, 3);
    EXPECT_EQ(AA::dropList, ",457,12");
    RecordStore::deleteRecord("DoCanVut");
    AA::onStartup();
    EXPECT_EQ(AA::dropList, "");
}

// The player's settings are plain-text records read at start; the race names fall back to the planet
// names of the text table.
TEST(AutoAssistantState, StartUpReadsThePlayersSettingsRecords) {
    struct Case {
        const char* record;
        const char* stored;
        std::string* field;
        const char* read;
    };
    const std::vector<Case> cases{
        {"superBossName", "  Grumok Vĩ\n", &AA::superBossName, "grumok vĩ"},
        {"planet1RaceName", "Thalir\r\nignored", &AA::planet1RaceName, "Thalir"},
        {"planet2RaceName", "Vrell", &AA::planet2RaceName, "Vrell"},
        {"specialOutfitWord", "Thornveil ", &AA::specialOutfitWord, "Thornveil"},
    };
    for (const Case& c : cases) {
        const std::string text = c.stored;
        RecordStore::saveBytes(c.record, std::vector<int8_t>(text.begin(), text.end()));
    }
    AA::onStartup();
    for (const Case& c : cases) {
        EXPECT_EQ(*c.field, c.read) << c.record;
        EXPECT_TRUE(AA::isKeptRecord(c.record)) << c.record;
    }
    EXPECT_EQ(AA::raceName(1), "Thalir");
    EXPECT_EQ(AA::raceName(2), "Vrell");
    for (const Case& c : cases) RecordStore::deleteRecord(c.record);
    AA::onStartup();
    for (const Case& c : cases) EXPECT_EQ(*c.field, "") << c.record;
    const auto& planets = *TextTable::planetNames;
    EXPECT_EQ(AA::raceName(1), planets.at(1));
    EXPECT_EQ(AA::raceName(2), planets.at(2));
    EXPECT_FALSE(planets.at(1).empty());
}

TEST(AutoAssistantState, TimeScaleRefusesWhatIsNotAPositiveNumber) {
    for (const float bad : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Main::setTimeScale(2.0f);
        Main::setTimeScale(bad);
        EXPECT_FLOAT_EQ(Main::timeScale, 2.0f);
        EXPECT_DOUBLE_EQ(platform::Host::tickInterval(), 12.5);
    }
}

SkillPtr namedSkill(const std::string& name) {
    auto t = std::make_shared<SkillTemplate>();
    t->name = name;
    auto s = std::make_shared<Skill>();
    s->template_ = t;
    return s;
}

TEST(AutoAssistantState, ToggleAutoSkillAddsThenRemovesTheSlotsSkill) {
    const auto skill = namedSkill("Kamê");
    GameScreen::keySkills[2] = skill;
    const auto& lines = GameScreen::infoBar->lines;
    AA::toggleAutoSkill(2);
    ASSERT_EQ(AA::autoSkillList.size(), 1);
    EXPECT_EQ(AA::autoSkillList.at(0), skill);
    EXPECT_EQ(lines.back(), "Đã thêm Kamê vào list skill auto");
    AA::toggleAutoSkill(2);
    EXPECT_EQ(AA::autoSkillList.size(), 0);
    EXPECT_EQ(lines.back(), "Đã xóa Kamê khỏi list skill auto");
    // An empty slot, or one outside the row, changes nothing.
    const auto shown = lines.size();
    for (const int32_t slot : {3, -1, 10}) AA::toggleAutoSkill(slot);
    EXPECT_EQ(AA::autoSkillList.size(), 0);
    EXPECT_EQ(lines.size(), shown);
}

TEST(AutoAssistantState, ToggleAutoItemKeysOnTheTemplate) {
    auto t = std::make_shared<ItemTemplate>(212, 6, 0, "Nho", "", 1, 0, 3001, -1, false);
    auto a = std::make_shared<Item>();
    a->template_ = t;
    a->index = 4;
    auto b = std::make_shared<Item>();
    b->template_ = t;
    b->index = 9;
    AA::toggleAutoItem(a);
    EXPECT_EQ(AA::autoItemList, (std::vector<AutoItemEntry>{{3001, 212}}));
    // A second item of the same template finds the same entry.
    AA::toggleAutoItem(b);
    EXPECT_TRUE(AA::autoItemList.empty());
    AA::toggleAutoItem(nullptr);
    EXPECT_TRUE(AA::autoItemList.empty());
}

}  // namespace
