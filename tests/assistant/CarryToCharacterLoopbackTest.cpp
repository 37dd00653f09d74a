#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/ItemTemplate.h"
#include "actors/TemplateRegistry.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "dispatch/FightFixture.h"
#include "dispatch/GameDataState.h"
#include "foundation/SysUtil.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/CharMessages.h"
#include "support/FakeClock.h"
#include "support/MapRoad.h"
#include "support/Waiting.h"

using namespace testsupport;

namespace {

constexpr int8_t kItemMove = -40, kOutfitUse = 18;
constexpr int16_t kOutfit = 593, kShirt = 40;
constexpr int32_t kTargetId = 42;
constexpr int kMaxTicks = 400;

using Items = std::vector<ItemRecord>;

// My worn items (-37) and my bag (-36) as the server sends them after an item move.
MessageBuilder wornItems(const Items& worn) {
    MessageBuilder m(-37);
    m.writeByte(0).writeShort(64).writeByte(static_cast<int32_t>(worn.size()));
    for (const auto& item : worn) writeItemRecord(m, item);
    return m;
}

MessageBuilder bag(const Items& items) {
    MessageBuilder m(-36);
    m.writeByte(0).writeByte(static_cast<int32_t>(items.size()));
    for (const auto& item : items) writeItemRecord(m, item);
    return m;
}

// Worn place 5 and bag slot 2 hold the two items; the other places are empty.
void sendOutfitPlaces(DispatchClient& client, int16_t worn5, int16_t bag2) {
    Items worn(6), items(4);
    worn[5].templateId = worn5;
    items[2].templateId = bag2;
    client.send(wornItems(worn));
    client.send(bag(items));
}

MessageBuilder playerEnters(int32_t id, int16_t x) {
    MessageBuilder m(-5);
    m.writeInt(id).writeInt(0);
    dispatchtest::writeCharInfo(m, x, 192, "Velkor");
    m.writeByte(0).writeByte(0).writeShort(-1).writeByte(0).writeByte(0).writeShort(-1);
    m.writeByte(-1).writeShort(-1);
    return m;
}

class CarryToCharacterLoopbackTest : public ::testing::Test {
  protected:
    void TearDown() override {
        AssistantTasks::dropAll();
        TemplateRegistry::clear();
    }

    // One tick after `millis` of fake time, with its repaint; the item moves and outfit uses the server
    // got so far are kept.
    void tick(int64_t millis) {
        clock.advance(millis);
        client.host().tick();
        client.host().repaint();
        while (!client.server().staysSilent(0)) {
            const auto frame = client.server().readFrame(100);
            if (!frame) return;
            if (frame->command == kItemMove || frame->command == kOutfitUse) received.push_back(*frame);
        }
    }
    // Ticks until the condition holds (bounded in real time); whether it did. While a message is on its
    // way the fake clock stands still, so no wait of the task runs out before it arrives.
    bool awaitClient(const std::function<bool()>& done) {
        return waitUntil(done, [this] { tick(0); });
    }
    bool runUntil(const std::function<bool()>& done) {
        return waitUntil(done, [this] { tick(25); });
    }
    std::function<bool()> receivedCount(size_t n) {
        return [this, n] { return received.size() >= n; };
    }
    std::function<bool()> wornOutfitPlace(int16_t templateId) {
        return [templateId] {
            const auto& worn = Char::getOwnCharacter()->bodyItems;
            return worn.size() > 5 && worn[5] && worn[5]->template_->templateID == templateId;
        };
    }
    static bool isCarrying() { return AssistantTasks::isRunning(AssistantTasks::Kind::CarryToCharacter); }

    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
    FakeClock clock{SysUtil::nowMillis()};
    std::vector<LoopbackServer::Frame> received;
};

}  // namespace

TEST_F(CarryToCharacterLoopbackTest, WearsTheOutfitUsesItAndEndsWhenTheTargetShowsInMyMap) {
    ASSERT_TRUE(road.run());
    AutoAssistant::isPickAll = false;
    for (const auto& [id, name] : {std::pair{kOutfit, "Giáp Ravon"}, {kShirt, "Áo Lụa"}})
        TemplateRegistry::add(std::make_shared<ItemTemplate>(id, 5, 0, name, "", 0, 0, 0, -1, false));
    sendOutfitPlaces(client, kShirt, kOutfit);
    ASSERT_TRUE(awaitClient(wornOutfitPlace(kShirt)));
    ASSERT_TRUE(awaitClient([] { return Char::getOwnCharacter()->bagItems.size() == 4; }));
    received.clear();

    ASSERT_TRUE(MainCanvas::panel);
    MainCanvas::panel->perform(8006, std::make_shared<CharacterNote>(kTargetId));
    ASSERT_TRUE(runUntil(receivedCount(1)));
    EXPECT_EQ(received[0].command, kItemMove);
    EXPECT_EQ(received[0].payload, (std::vector<uint8_t>{4, 2}));

    // The server swaps the outfit in; the task uses it and wears the shirt again.
    sendOutfitPlaces(client, kOutfit, kShirt);
    ASSERT_TRUE(awaitClient(wornOutfitPlace(kOutfit)));
    tick(25);
    ASSERT_TRUE(awaitClient(receivedCount(3)));
    EXPECT_EQ(received[1].command, kOutfitUse);
    EXPECT_EQ(received[1].payload, (std::vector<uint8_t>{0, 0, 0, kTargetId}));
    EXPECT_EQ(received[2].command, kItemMove);
    EXPECT_EQ(received[2].payload, (std::vector<uint8_t>{4, 2}));
    sendOutfitPlaces(client, kShirt, kOutfit);
    ASSERT_TRUE(awaitClient(wornOutfitPlace(kShirt)));
    for (int i = 0; i < 40; ++i) tick(25);
    EXPECT_TRUE(isCarrying()) << "the target is not in my map yet";
    // The next round wears the outfit again before it waits for it.
    ASSERT_TRUE(awaitClient(receivedCount(4)));
    EXPECT_EQ(received[3].command, kItemMove);
    EXPECT_EQ(received[3].payload, (std::vector<uint8_t>{4, 2}));

    client.send(playerEnters(kTargetId, 200));
    ASSERT_TRUE(awaitClient([] { return GameScreen::findCharInMap(kTargetId) != nullptr; }));
    ASSERT_TRUE(runUntil([] { return !isCarrying(); }));
    ASSERT_TRUE(awaitClient(receivedCount(5)));
    waitUntil([] { return false; }, [this] { tick(25); },
              std::chrono::milliseconds(200));  // nothing after the end
    ASSERT_EQ(received.size(), 5u) << "no use without the outfit worn";
    EXPECT_EQ(received[4].command, kItemMove) << "the move back after the swap";
    EXPECT_EQ(received[4].payload, (std::vector<uint8_t>{4, 2}));
}
