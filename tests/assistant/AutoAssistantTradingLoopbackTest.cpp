#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Npc.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "dispatch/GameDataState.h"
#include "foundation/SysUtil.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/MapRoad.h"
#include "world/TileMap.h"

using namespace testsupport;

namespace {

constexpr int8_t kCombine = -81, kMenuAnswer = 32;

class TradingLoopbackTest : public ::testing::Test {
  protected:
    void TearDown() override { AssistantTasks::dropAll(); }

    // One tick of 25 ms with its repaint; the combine and menu frames the server got are kept.
    void step(FakeClock& clock) {
        clock.advance(25);
        client.host().tick();
        client.host().repaint();
        while (!client.server().staysSilent(0)) {
            const auto frame = client.server().readFrame(100);
            if (!frame) break;
            if (frame->command == kCombine || frame->command == kMenuAnswer) received.push_back(*frame);
        }
    }

    // An npc of the template 300 px from me.
    static void addNpcFarFromMe(int32_t templateId) {
        auto npcTemplate = std::make_shared<NpcTemplate>();
        npcTemplate->npcTemplateId = templateId;
        Npc::templates[templateId] = npcTemplate;
        const auto me = Char::getOwnCharacter();
        GameScreen::npcs.add(std::make_shared<Npc>(0, 0, me->cx + 300, me->cy, templateId, 0));
    }

    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
    std::vector<LoopbackServer::Frame> received;
};

}  // namespace

TEST_F(TradingLoopbackTest, AnUpgradeOnMapFiveCombinesAndAnswersTheMenuThroughTheSession) {
    ASSERT_TRUE(road.run());
    AutoAssistant::isPickAll = false;
    FakeClock clock{SysUtil::nowMillis()};
    for (int tick = 0; tick < 20; ++tick) step(clock);
    received.clear();

    // Map 5 with the upgrade npc far from me and the item placed for combining.
    TileMap::mapId = 5;
    addNpcFarFromMe(21);
    const auto me = Char::getOwnCharacter();
    auto item = std::make_shared<Item>();
    item->template_ = std::make_shared<ItemTemplate>(300, 0, 0, "Giáp vảy", "", 0, 0, 0, -1, false);
    item->index = 2;
    me->bagItems.assign(3, nullptr);
    me->bagItems[2] = item;
    if (!MainCanvas::panel) MainCanvas::panel = std::make_shared<TabPanel>();
    MainCanvas::panel->combineItems.add(item);
    me->gold = 900'000'000;
    AutoAssistant::upgradeItem = item;
    AutoAssistant::upgradeTargetStars = 3;
    AutoAssistant::isAutoUpgrade = true;
    AssistantTasks::start(AssistantTasks::Kind::Upgrade, AutoAssistant::upgradeThread);

    // Two combines, then the menu comes and is answered.
    for (int tick = 0; tick < 30; ++tick) step(clock);
    if (!MainCanvas::menu) MainCanvas::menu = std::make_shared<CommandMenu>();
    MainCanvas::menu->commands.clear();
    MainCanvas::menu->commands.add(std::make_shared<Command>("Nâng cấp", 0));
    MainCanvas::menu->isShown = true;
    for (int tick = 0; tick < 40 && received.size() < 4; ++tick) step(clock);
    AutoAssistant::isAutoUpgrade = false;
    while (received.size() < 4) {
        const auto frame = client.server().readFrame(LoopbackServer::kWaitMs);
        if (!frame) break;
        if (frame->command == kCombine || frame->command == kMenuAnswer) received.push_back(*frame);
    }
    ASSERT_GE(received.size(), 4u);
    EXPECT_EQ(received[0].command, kCombine);
    EXPECT_EQ(received[0].payload, (std::vector<uint8_t>{1, 1, 2}));
    EXPECT_EQ(received[1].command, kCombine);
    EXPECT_EQ(received[2].payload, (std::vector<uint8_t>{0, 21, 0}));
    EXPECT_EQ(received[3].payload, (std::vector<uint8_t>{0, 5, 0}));
    // The answers can reach the server some ticks after they were sent, so the task may have begun its
    // next round; it ends within its longest wait, 500 ms.
    for (int tick = 0; tick < 40 && AssistantTasks::isRunning(AssistantTasks::Kind::Upgrade); ++tick) step(clock);
    EXPECT_FALSE(MainCanvas::menu->isShown);
    EXPECT_FALSE(AssistantTasks::isRunning(AssistantTasks::Kind::Upgrade));
}

// The lucky spin fetches gold when it runs short; a server that never answers the gold npc ends that
// task after 30 s, and the busy flag clears so that the spin can run again.
TEST_F(TradingLoopbackTest, TheLuckySpinsGoldTaskEndsWhenTheGoldNpcNeverAnswers) {
    ASSERT_TRUE(road.run());
    AutoAssistant::isPickAll = false;
    FakeClock clock{SysUtil::nowMillis()};
    for (int tick = 0; tick < 20; ++tick) step(clock);

    // The spin's map with the gold npc on it, and too little gold to spin.
    TileMap::mapId = 45;
    addNpcFarFromMe(30);
    const auto me = Char::getOwnCharacter();
    me->gold = 1000;
    AutoAssistant::goldNpcId = 30;
    AutoAssistant::isClaimGold = true;
    AutoAssistant::isAutoLuckySpin = true;
    const auto isClaiming = [] { return AssistantTasks::isRunning(AssistantTasks::Kind::ClaimGold); };
    for (int tick = 0; tick < 80 && !isClaiming(); ++tick) step(clock);
    ASSERT_TRUE(isClaiming()) << "the spin went for gold";
    EXPECT_TRUE(AutoAssistant::isClaimGoldBusy);

    // 30 s and a little more of ticks; the check comes right after the tick that may end the task,
    // before a repaint could start the next one.
    bool ended = false;
    for (int tick = 0; tick < 1400 && !ended; ++tick) {
        clock.advance(25);
        client.host().tick();
        ended = !isClaiming();
        if (ended) break;
        client.host().repaint();
        while (!client.server().staysSilent(0)) {
            if (!client.server().readFrame(100)) break;
        }
    }
    ASSERT_TRUE(ended);
    EXPECT_FALSE(AutoAssistant::isClaimGoldBusy);
    const auto& lines = GameScreen::infoBar->lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Không nhận được vàng trong 30 giây: dừng nhận vàng"),
              lines.end());
    EXPECT_EQ(me->gold, 1000);
    AutoAssistant::isAutoLuckySpin = false;
}
