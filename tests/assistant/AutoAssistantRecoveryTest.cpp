#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "actors/BeanTreeNpc.h"
#include "actors/MapItem.h"
#include "actors/Skill.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/CombatFixture.h"
#include "assistant/TravelRunner.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "platform/HeldKeys.h"
#include "world/TileMap.h"

namespace {

using AA = AutoAssistant;
using Kind = AssistantTasks::Kind;

// What a task did at a time since its start: a request ("c" and its command), the fire key ("fire")
// or a skill selected ("skill" and its icon).
struct Event {
    int64_t at;
    std::string what;
    int value;
    bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* os) {
    *os << "{" << e.at << " " << e.what << " " << e.value << "}";
}

class AssistantRecoveryTest : public assistanttest::CombatFixture {
  protected:
    void TearDown() override {
        AssistantTasks::dropAll();
        platform::HeldKeys::releaseAll();
        CombatFixture::TearDown();
    }
    // Runs the task runner in 10 ms steps for ms, noting what the tasks do; `check` runs after each step.
    void runFor(
        int64_t ms, const std::function<void()>& check = [] {}) {
        for (int64_t t = 0; t < ms; t += 10) {
            AssistantTasks::resume();
            note();
            check();
            clock.advance(10);
            elapsed += 10;
        }
    }
    void note() {
        const auto all = requests.all();
        for (size_t i = seen; i < all.size(); ++i) events.push_back({elapsed, "c", all[i].command});
        seen = all.size();
        if (MainCanvas::isKeyPressed.at(25)) events.push_back({elapsed, "fire", 0});
        MainCanvas::isKeyPressed.at(25) = false;
        const auto skill = me->currentSkill;
        if (skill && skill != lastSkill && skill->template_)
            events.push_back({elapsed, "skill", skill->template_->iconId});
        lastSkill = skill;
    }
    std::vector<Event> eventsOf(const std::string& what) const {
        std::vector<Event> found;
        for (const auto& e : events)
            if (e.what == what) found.push_back(e);
        return found;
    }
    static std::shared_ptr<MapItem> addItem(int16_t id, int32_t x) {
        auto item = std::make_shared<MapItem>(MapItem::OwnedBy{-1}, id, 0, x, kGroundY, 0);
        GameScreen::items.add(item);
        return item;
    }
    static void noteGobackPlace() {
        AA::isGoback = true;
        AA::gobackMapId = 42, AA::gobackZoneId = 3, AA::gobackX = 910, AA::gobackY = 180;
    }

    int64_t elapsed = 0;
    size_t seen = 0;
    std::vector<Event> events;
    SkillPtr lastSkill;
};

TEST_F(AssistantRecoveryTest, GobackHarvestsAtHomePicksUpTravelsAndTakesTheZone) {
    noteGobackPlace();
    me->planet = 1;
    TileMap::mapId = 22;
    TileMap::zoneId = 0;
    GameScreen::beanTree = std::make_shared<BeanTreeNpc>(4, 0, 100, 200, 4, 0);
    GameScreen::beanTree->beans = 2;
    addItem(8, 300);
    addItem(9, 500);
    AA::gobackThread();
    std::vector<int32_t> movedTo;
    runFor(10600, [&] {
        if (!events.empty() && events.back().value == -7 && events.back().at == elapsed)
            movedTo.push_back(me->cx);
    });
    EXPECT_EQ(events, (std::vector<Event>{{5000, "c", -34},
                                          {5500, "fire", 0},
                                          {6500, "c", -7},
                                          {7500, "c", -20},
                                          {8500, "c", -7},
                                          {9500, "c", -20}}));
    EXPECT_EQ(movedTo, (std::vector<int32_t>{300, 500}));
    EXPECT_EQ(TravelRunner::targetMapId.load(), 42);
    EXPECT_FALSE(GameScreen::autoAttackOn);

    // Arrival on the noted map: the zone every second until my character is in it.
    events.clear();
    elapsed = 0;
    TileMap::mapId = 42;
    runFor(2500);
    EXPECT_TRUE(GameScreen::autoAttackOn);
    const auto zones = eventsOf("c");
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].value, 21);
    EXPECT_EQ(zones[1].at - zones[0].at, 1000);
    EXPECT_EQ(requests.withCommand(21).front().payload, (std::vector<int8_t>{3}));
    TileMap::zoneId = 3;
    GameScreen::autoAttackOn = false;
    requests.clear(), seen = 0;
    runFor(3100);
    EXPECT_TRUE(GameScreen::autoAttackOn);
    EXPECT_EQ(me->cx, 910);
    EXPECT_EQ(me->cy, 180);
    EXPECT_EQ(requests.withCommand(21).size(), 0u);
    EXPECT_GE(requests.withCommand(-7).size(), 1u);
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::Goback));
}

TEST_F(AssistantRecoveryTest, GobackOffHomeSkipsTheHarvestAndEndsWhenTheJourneyStopsShort) {
    noteGobackPlace();
    me->planet = 0;
    TileMap::mapId = 7;
    GameScreen::beanTree = std::make_shared<BeanTreeNpc>(4, 0, 100, 200, 4, 0);
    GameScreen::beanTree->beans = 2;
    addItem(8, 300);
    AA::gobackThread();
    AA::gobackThread();  // a second start while one runs is ignored
    runFor(7600);
    EXPECT_EQ(events, (std::vector<Event>{{5000, "c", -7}, {6000, "c", -20}}));
    ASSERT_TRUE(AssistantTasks::isRunning(Kind::Goback));
    TravelRunner::stop();
    runFor(200);
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::Goback));
    EXPECT_FALSE(GameScreen::autoAttackOn);
    EXPECT_TRUE(requests.withCommand(21).empty());
}

TEST_F(AssistantRecoveryTest, GobackZoneStageGivesUpAfterSixtyAttempts) {
    noteGobackPlace();
    TileMap::mapId = 42;
    TileMap::zoneId = 1;
    AA::gobackThread();
    runFor(5000 + 70000);
    EXPECT_EQ(requests.withCommand(21).size(), 60u);
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::Goback));
    EXPECT_NE(me->cx, 910);  // no teleport into the wrong zone
}

TEST_F(AssistantRecoveryTest, ReturnToZoneAsksEveryHalfSecondUntilThereForAtMostThirtySeconds) {
    struct Case {
        const char* name;
        bool on;
        int32_t saved;
        size_t asked;
    };
    const Case cases[] = {{"off", false, 4, 0}, {"no zone saved", true, -1, 0}, {"never there", true, 4, 60}};
    TileMap::zoneId = 1;
    for (const Case& c : cases) {
        requests.clear();
        AA::isReturnToZone = c.on;
        AA::savedZoneId = c.saved;
        AssistantTasks::start(Kind::ReturnToZone, AA::returnToSavedZone);
        runFor(35000);
        EXPECT_EQ(requests.withCommand(21).size(), c.asked) << c.name;
        EXPECT_FALSE(AssistantTasks::isRunning(Kind::ReturnToZone)) << c.name;
    }
    requests.clear();
    AssistantTasks::start(Kind::ReturnToZone, AA::returnToSavedZone);
    runFor(1200);
    EXPECT_EQ(requests.withCommand(21).size(), 3u);  // at 0, 500 and 1,000 ms
    EXPECT_EQ(requests.withCommand(21).front().payload, (std::vector<int8_t>{4}));
    TileMap::zoneId = 4;
    runFor(600);
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::ReturnToZone));
    EXPECT_EQ(requests.withCommand(21).size(), 3u);
}

TEST_F(AssistantRecoveryTest, TwoSkillFocusesTheBossRunsBothPhasesAndClearsItsFlag) {
    const auto first = slotSkill(20, 3783, 0), second = slotSkill(21, 540, 1);
    first->cooldownMs = second->cooldownMs = 5000;
    me->currentSkill = giveSkill(2);
    auto boss = std::make_shared<Char>();
    boss->id = -50, boss->typePk = 5, boss->hp = boss->maxHp = 5000, boss->cx = kMyX + 40,
    boss->cy = kGroundY;
    GameScreen::chars.add(boss);
    lastSkill = me->currentSkill;
    AssistantTasks::start(Kind::TwoSkill, AA::twoSkillThread);
    EXPECT_TRUE(AA::isSkillThreadBusy);
    // A selected skill counts as used at once.
    runFor(2000, [&] {
        if (me->currentSkill == first || me->currentSkill == second)
            me->currentSkill->lastUsedAt = clock.now();
    });
    EXPECT_EQ(me->charFocus, boss);
    EXPECT_EQ(eventsOf("skill"), (std::vector<Event>{{0, "skill", 3783}, {1250, "skill", 540}}));
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::TwoSkill));
    EXPECT_FALSE(AA::isSkillThreadBusy);

    // Without a boss it ends at once; dropped midway it clears its flag too.
    GameScreen::chars.clear();
    AssistantTasks::start(Kind::TwoSkill, AA::twoSkillThread);
    runFor(10);
    EXPECT_FALSE(AA::isSkillThreadBusy);
    GameScreen::chars.add(boss);
    first->lastUsedAt = second->lastUsedAt = 0;
    AssistantTasks::start(Kind::TwoSkill, AA::twoSkillThread);
    runFor(100);
    EXPECT_TRUE(AA::isSkillThreadBusy);
    AssistantTasks::dropAll();
    EXPECT_FALSE(AA::isSkillThreadBusy);
}

// A server screen that only counts how often it is made current.
class CountingServerScreen : public ServerSelectScreen {
  public:
    void switchToMe() override { ++switches; }
    int switches = 0;
};

TEST_F(AssistantRecoveryTest, ReconnectShowsTheServerScreenEachSecondUntilConnected) {
    const auto servers = std::make_shared<CountingServerScreen>();
    MainCanvas::serverSelectScreen = servers;
    MainCanvas::loginScreen.reset();
    ServerSelectScreen::connectionState = 0;
    AA::reconnectThread();
    AA::reconnectThread();  // ignored while one runs
    runFor(24010);
    EXPECT_EQ(servers->switches, 1);
    runFor(2000);
    EXPECT_EQ(servers->switches, 3);  // at 24, 25 and 26 s
    ServerSelectScreen::connectionState = 2;
    runFor(1000);
    EXPECT_EQ(servers->switches, 3);
    ASSERT_NE(std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen), nullptr);
    EXPECT_NE(MainCanvas::currentScreen, MainCanvas::loginScreen);
    runFor(1000);
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::loginScreen);
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::Reconnect));
}

TEST_F(AssistantRecoveryTest, TreasureMapOffMapFiveOnlySaysSo) {
    TileMap::mapId = 6;
    AssistantTasks::start(Kind::TreasureMap, [] { return AA::treasureMapThread(40); });
    runFor(100);
    EXPECT_TRUE(requests.all().empty());
    EXPECT_EQ(infoLines(), (std::vector<std::string>{"Hết tiền xuống xe"}));
}

TEST_F(AssistantRecoveryTest, TreasureMapPicksTheBoatEntriesAndTypesTheLevel) {
    TileMap::mapId = 5;
    auto menu = std::make_shared<CommandMenu>();
    for (const char* caption : {"Từ chối", "  Nói chuyện ", "Chọn Cấp Độ", "Kho Báu"})
        menu->commands.add(std::make_shared<Command>(caption, 1));
    menu->isShown = true;
    MainCanvas::menu = menu;
    std::vector<std::string> chosen;
    AssistantTasks::start(Kind::TreasureMap, [] { return AA::treasureMapThread(40); });
    runFor(1600, [&] {
        if (events.empty() || events.back().what != "fire" || events.back().at != elapsed) return;
        const auto command = menu->commands.at(menu->selected);
        chosen.push_back(command ? command->caption : "");
        // The server answers the talk with the level menu, and the level with its form.
        if (chosen.size() == 1) {
            menu->commands.clear();
            for (const char* caption : {"Từ chối", "Chọn Cấp Độ"})
                menu->commands.add(std::make_shared<Command>(caption, 1));
        } else {
            menu->isShown = false;
        }
    });
    EXPECT_EQ(chosen, (std::vector<std::string>{"  Nói chuyện ", "Chọn Cấp Độ"}));
    EXPECT_EQ(events, (std::vector<Event>{{0, "c", 33},
                                          {0, "fire", 0},
                                          {500, "fire", 0},
                                          {1000, "c", -125},
                                          {1000, "c", 32},
                                          {1500, "c", 33},
                                          {1500, "c", -125},
                                          {1500, "c", 32}}));
    EXPECT_EQ(requests.withCommand(33).front().payload, (std::vector<int8_t>{0, 13}));
    EXPECT_EQ(requests.withCommand(-125).front().payload, (std::vector<int8_t>{1, 0, 2, '4', '0'}));
    EXPECT_EQ(requests.withCommand(32).front().payload, (std::vector<int8_t>{0, 13, 0}));

    platform::HeldKeys::press(platform::Key::Q);
    runFor(600);
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::TreasureMap));
    EXPECT_EQ(infoLines().back(), "Auto BDKB đã tắt");
}

}  // namespace
