/*
 * Tests the assistant's work tied to a place: holding a locked position, the barracks NPC, the
 * world chat and entering a zone. The first three are called directly and keep their own waiting
 * times, so the tests step the clock to just before and exactly onto each limit. Entering a zone
 * is a task that has to be resumed again and again, which runTasks does while moving the same
 * clock. Requests are counted by command, and the info bar's last line shows what the player was
 * told.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/Npc.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "platform/HeldKeys.h"
#include "play/FocusFixture.h"
#include "world/TileMap.h"

namespace {

using AA = AutoAssistant;
using Kind = AssistantTasks::Kind;

class AssistantPlaceTest : public playtest::FocusFixture {
  protected:
    static std::string lastLine() {
        // The check for an empty list is needed because back() on an empty vector is undefined.
        const auto& lines = GameScreen::infoBar->lines;
        return lines.empty() ? "" : lines.back();
    }
    // Zones 0 to 4, each with that many players of a limit of 10.
    static void zoneList(std::vector<int8_t> players) {
        GameScreen::zonePlayers = players;
        // The index in both lists is the zone number, so they must be equally long.
        GameScreen::zoneCapacity.assign(players.size(), 10);
    }
    static void startEnterZone(int32_t zone) {
        // The zone is captured by value, since the task may call the lambda after this function
        // has returned.
        AssistantTasks::start(Kind::EnterZone, [zone] { return AA::enterZoneThread(zone); });
    }
    // Resumes the runner for that long in steps of 25 ms.
    void runTasks(int64_t millis) {
        // The end is included and the resume comes before the clock moves: runTasks(0) resumes
        // once, and runTasks(1000) resumes 41 times and leaves the clock 1,025 ms further on.
        for (int64_t t = 0; t <= millis; t += 25) {
            AssistantTasks::resume();
            clock.advance(25);
        }
    }
};

TEST_F(AssistantPlaceTest, PositionLockSendsTheLockedPointWhileAlive) {
    AA::isLockPosition = true;
    AA::lockX = kMyX - 50, AA::lockY = kGroundY;
    AA::holdPosition();
    ASSERT_EQ(sent(-7), 1u);
    EXPECT_EQ(me->cx, kMyX - 50);
    AA::lockX = kMyX - 60;
    clock.advance(599);
    AA::holdPosition();
    EXPECT_EQ(sent(-7), 1u) << "more than 599 ms apart";
    clock.advance(1);
    AA::holdPosition();
    EXPECT_EQ(sent(-7), 2u);
    EXPECT_EQ(me->cx, kMyX - 60);
    // Either sign of death is enough alone: state 14 with hp left, or hp 0 in a living state.
    for (const auto& dead :
         std::vector<std::function<void()>>{[this] { me->state = 14; }, [this] { me->hp = 0; }}) {
        me->state = 6, me->hp = 100, me->cx = kMyX;
        dead();
        // The wait is over, so only the death can hold the request back.
        clock.advance(600);
        AA::holdPosition();
        EXPECT_EQ(sent(-7), 2u);
        EXPECT_EQ(me->cx, kMyX);
    }
}

TEST_F(AssistantPlaceTest, BarracksActOnlyOnMap27) {
    auto t = std::make_shared<NpcTemplate>();
    t->npcTemplateId = 25;
    Npc::templates[25] = t;
    GameScreen::npcs.add(std::make_shared<Npc>(0, 0, kMyX + 200, kGroundY, 25, 0));
    AA::isAutoBarracks = true;
    TileMap::mapId = 26;
    AA::autoBarracks();
    EXPECT_EQ(sent(-7) + sent(33) + sent(32), 0u);
    TileMap::mapId = 27;
    // The call on map 26 sent nothing but still used up the period, so the first visit on map 27
    // has to wait for the full 750 ms.
    clock.advance(749);
    AA::autoBarracks();
    EXPECT_EQ(sent(33), 0u) << "every 750 ms";
    clock.advance(1);
    AA::autoBarracks();
    EXPECT_EQ(me->cx, kMyX + 200);
    EXPECT_GE(sent(-7), 1u);
    const auto menu = requests.withCommand(33), confirm = requests.withCommand(32);
    ASSERT_EQ(menu.size(), 1u);
    ASSERT_EQ(confirm.size(), 1u);
    // The NPC's number 25 goes out as two bytes; the confirmation repeats it and adds the choice
    // 0.
    EXPECT_EQ(menu[0].payload, (std::vector<int8_t>{0, 25}));
    EXPECT_EQ(confirm[0].payload, (std::vector<int8_t>{0, 25, 0}));
    platform::HeldKeys::press(platform::Key::Q);
    clock.advance(750);
    AA::autoBarracks();
    EXPECT_FALSE(AA::isAutoBarracks);
    EXPECT_EQ(lastLine(), "Đã tắt auto doanh trại");
    EXPECT_EQ(sent(33), 1u);
    // The template table is static, so the entry is taken out again for the tests that follow.
    Npc::templates.erase(25);
}

TEST_F(AssistantPlaceTest, WorldChatEveryFiveSecondsAndNothingForAnEmptyText) {
    AA::isAutoWorldChat = true;
    AA::autoChat();
    EXPECT_EQ(sent(-71), 0u);
    AA::worldChatText = "bán đồ";
    clock.advance(4999);
    AA::autoChat();
    EXPECT_EQ(sent(-71), 0u) << "the empty text still waited its period";
    clock.advance(1);
    AA::autoChat();
    EXPECT_EQ(sent(-71), 1u);
    clock.advance(4999);
    AA::autoChat();
    EXPECT_EQ(sent(-71), 1u);
    clock.advance(1);
    AA::autoChat();
    EXPECT_EQ(sent(-71), 2u);
}

TEST_F(AssistantPlaceTest, EnterZoneAsksForAFreePlaceAtMostEvery500Ms) {
    TileMap::zoneId = 0;
    // Zone 3 is full although zone 1 has room: only the zone asked for counts.
    zoneList({10, 3, 10, 10, 10});
    startEnterZone(3);
    runTasks(0);
    EXPECT_EQ(lastLine(), "Vào Khu: 3");
    EXPECT_TRUE(AA::isEnteringZone);
    runTasks(1000);
    EXPECT_EQ(sent(21), 0u) << "a full zone gets nothing";
    // Nine of ten leaves one place, the smallest number that lets a request go out.
    GameScreen::zonePlayers[3] = 9;
    runTasks(1000);
    const auto asks = requests.withCommand(21);
    ASSERT_EQ(asks.size(), 3u);  // at once, after 500 and after 1,000 ms
    EXPECT_EQ(asks[0].payload, std::vector<int8_t>{3});
    EXPECT_TRUE(AA::isEnteringZone);
    // Sending requests doesn't end the task; it runs on until the current zone is the one asked
    // for.
    TileMap::zoneId = 3;  // the server moved me
    runTasks(0);
    EXPECT_FALSE(AA::isEnteringZone);
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::EnterZone));
}

TEST_F(AssistantPlaceTest, EnterZoneEndsOnItsStopConditions) {
    struct Case {
        const char* what;
        int32_t zone;
        std::function<void()> stop;  // done after the first step
        std::string line;
    };
    // The first two cases end without outside help. The others are stopped after their first step,
    // and just the held key adds a line of its own.
    const Case cases[] = {
        {"my own zone", 2, [] {}, "Vào Khu: 2"},
        {"a zone outside the list", 9, [] {}, "Vào Khu: 9"},
        {"q held", 4, [] { platform::HeldKeys::press(platform::Key::Q); }, "Đã dừng auto vào khu"},
        {"the flag cleared", 4, [] { AA::isEnteringZone = false; }, "Vào Khu: 4"},
        {"another map", 4, [] { TileMap::mapId = 8; }, "Vào Khu: 4"},
        {"another zone", 4, [] { TileMap::zoneId = 1; }, "Vào Khu: 4"},
    };
    for (const auto& c : cases) {
        // Releases the key held in the third case as well; otherwise the cases after it would end
        // with the key's line.
        testsupport::HeadlessHost::resetClientState();
        SetUp();
        TileMap::mapId = 7;
        TileMap::zoneId = 2;
        // With every listed zone full, no case may send a request, so each one ends through its
        // stop condition alone.
        zoneList({10, 10, 10, 10, 10});
        startEnterZone(c.zone);
        AssistantTasks::resume();
        c.stop();
        runTasks(50);
        EXPECT_FALSE(AssistantTasks::isRunning(Kind::EnterZone)) << c.what;
        EXPECT_FALSE(AA::isEnteringZone) << c.what;
        EXPECT_EQ(lastLine(), c.line) << c.what;
        EXPECT_EQ(sent(21), 0u) << c.what;
        requests.clear();
    }
}

}  // namespace
