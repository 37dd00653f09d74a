/*
 * Calls the assistant's pick-up and drop passes directly and checks the requests they send. Each
 * test lays out map items or bag stacks, runs a pass, and moves the fixture's clock by hand to
 * open or hold back the next one. No server answers, so an item stays on the map and a stack in
 * the bag until the test takes it away. The toggles and waiting times are static fields of
 * AutoAssistant, shared by the passes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/MapItem.h"
#include "actors/TemplateRegistry.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTrainConfig.h"
#include "assistant/InfoBar.h"
#include "platform/HeldKeys.h"
#include "play/FocusFixture.h"

namespace {

using AA = AutoAssistant;
using Bytes = std::vector<int8_t>;
// Items whose owner is this id count as mine; the tests use -1 for an item without an owner and 5
// for another player.
constexpr int32_t kMyId = 77;

class AssistantPickupTest : public playtest::FocusFixture {
  protected:
    void SetUp() override {
        FocusFixture::SetUp();
        me->id = kMyId;
        // Pairs of template id and icon. The other values are alike apart from the name built from
        // the id. Templates 1 and 2 pass as gems in the tests and 3 does not.
        const std::pair<int16_t, int16_t> templates[] = {{1, 7743}, {2, 932}, {3, 4028}, {457, 4028}};
        for (const auto& [id, icon] : templates)
            TemplateRegistry::add(std::make_shared<ItemTemplate>(id, 9, 0, "Đồ " + std::to_string(id), "", 1,
                                                                 0, icon, -1, false));
    }
    // The registry is static, so its templates would otherwise still be there for later tests.
    void TearDown() override {
        TemplateRegistry::clear();
        FocusFixture::TearDown();
    }
    // Items are appended, so an item's index in GameScreen::items follows the order of these
    // calls. The last argument is a distance from my own x.
    static std::shared_ptr<MapItem> addItem(int16_t mapId, int16_t templateId, int32_t owner, int32_t dx) {
        auto item =
            std::make_shared<MapItem>(MapItem::OwnedBy{owner}, mapId, templateId, kMyX + dx, kGroundY, 0);
        GameScreen::items.add(item);
        return item;
    }
    // The big-endian short at offset of every request of the command, in order.
    std::vector<int32_t> shortsOf(int8_t command, size_t offset) {
        std::vector<int32_t> values;
        for (const auto& r : requests.withCommand(command))
            values.push_back(static_cast<int16_t>((static_cast<uint8_t>(r.payload.at(offset)) << 8) |
                                                  static_cast<uint8_t>(r.payload.at(offset + 1))));
        return values;
    }
    std::vector<int32_t> pickedIds() { return shortsOf(-20, 0); }
    // The x of every move sent.
    std::vector<int32_t> movedXs() { return shortsOf(-7, 1); }
    // The slot index is given apart from the position in bagItems, so a test can leave gaps
    // between slots. The template must already be registered.
    static ItemPtr addBagItem(int32_t index, int16_t templateId) {
        auto item = std::make_shared<Item>();
        item->index = index;
        item->template_ = TemplateRegistry::get(templateId);
        item->quantity = 1;
        Char::getOwnCharacter()->bagItems.push_back(item);
        return item;
    }
};

TEST_F(AssistantPickupTest, GemsOnlyTakesGemsAndStopsAtMyOwn) {
    AA::isPickGemsOnly = true;
    addItem(10, 3, -1, 10);     // no gem
    addItem(11, 1, 5, 20);      // another player's gem: taken, the pass goes on
    addItem(-1, 1, -1, 20);     // negative map id: skipped
    addItem(12, 2, kMyId, 30);  // my own gem: taken, the pass ends
    addItem(13, 1, -1, 40);
    AA::autoPick();
    // Item 10 is no gem, the item with id -1 is skipped, and 13 is not reached because my own gem
    // 12 ended the pass.
    EXPECT_EQ(pickedIds(), (std::vector<int32_t>{11, 12}));
    AA::autoPick();
    EXPECT_EQ(pickedIds().size(), 2u) << "every pickDelayMs only";
    clock.advance(AA::pickDelayMs);
    AA::isPickGemsOnly = false;
    AA::autoPick();
    EXPECT_EQ(pickedIds(), (std::vector<int32_t>{11, 12, 10, 11, 12}));
    // Index 3 is item 12, the last one taken: the skipped item with id -1 holds index 2.
    EXPECT_EQ(me->itemFocus, GameScreen::items.at(3))
        << "outside counting mode the item taken becomes my focus";
}

TEST_F(AssistantPickupTest, CountingModeAsksAtMostLimitPlusOneTimesWhileInTheBand) {
    AutoTrainConfig::isAutoAttackMobs = true;
    // 149 pixels away is still inside the band, while the 150 used further down is outside, on
    // either side of me.
    const auto item = addItem(20, 3, -1, 149);
    for (int i = 0; i < 12; ++i) {
        AA::autoPick();
        clock.advance(AA::pickDelayMs);
    }
    // Twelve calls give eight requests, so a limit of 7 plus one; the last four calls send
    // nothing.
    EXPECT_EQ(pickedIds().size(), 8u);
    EXPECT_EQ(item->pickTries, 8);
    item->x = kMyX - 150;
    // This call sends nothing but sets the count back to 0, which is why the item can be asked for
    // a ninth time once it is near again.
    AA::autoPick();
    clock.advance(AA::pickDelayMs);
    EXPECT_EQ(item->pickTries, 0) << "leaving the band resets the count";
    item->x = kMyX;
    AA::autoPick();
    EXPECT_EQ(pickedIds().size(), 9u);
    EXPECT_EQ(me->itemFocus, nullptr);
}

TEST_F(AssistantPickupTest, DiscipleDropsAndFarPickGoThereAndBack) {
    struct Case {
        const char* what;
        std::function<void()> run;
        int32_t backX;
        int32_t picked;
    };
    const Case cases[] = {
        {"disciple's drops skip other players' items", [] { AA::pickDiscipleDrops(); }, kMyX, 31},
        {"far pick takes the first item whatever its owner",
         [] {
             AA::isFarPick = true;
             AA::farPickX = kMyX - 100;
             AA::autoPickNearest();
         },
         kMyX - 100, 30},
    };
    for (const auto& c : cases) {
        // Both cases share one test, so the state is reset and set up again by hand. The far-pick
        // fields must be set after this, which is why the case does it inside run.
        testsupport::HeadlessHost::resetClientState();
        SetUp();
        addItem(30, 3, 5, 400);
        addItem(31, 3, -1, -400);
        addItem(32, 3, kMyId, 500);
        AA::farPickY = kGroundY;
        c.run();
        EXPECT_EQ(pickedIds(), std::vector<int32_t>{c.picked}) << c.what << ": one item per call";
        // The ids start at 30 in list order, so id minus 30 is the index: 31 is at index 1, 400 to
        // my left.
        const int32_t itemX = GameScreen::items.at(c.picked - 30)->x;
        EXPECT_EQ(movedXs(), (std::vector<int32_t>{itemX, itemX, itemX, c.backX, c.backX, c.backX}))
            << c.what;
        EXPECT_EQ(me->cx, c.backX);
        requests.clear();
    }
    // Goes on from the last case, so far pick is still on and its waiting time has just begun.
    AA::autoPickNearest();
    EXPECT_TRUE(pickedIds().empty()) << "far pick waits 2,000 ms";
    clock.advance(2000);
    AA::autoPickNearest();
    EXPECT_EQ(pickedIds().size(), 1u);
}

TEST_F(AssistantPickupTest, DropListThrowsTheLaterStackFirstUntilQIsHeld) {
    AA::isAutoDropItems = true;
    // The empty parts, abc and 3x throw nothing, and the repeated 457 throws no second stack.
    AA::dropList = ",457,abc,,457, 3x";
    addBagItem(2, 457);
    addBagItem(3, 2);
    addBagItem(6, 457);
    AA::autoDropItems();
    const auto throws = requests.withCommand(-43);
    ASSERT_EQ(throws.size(), 2u);
    // One throw is a pair of requests for the same slot, differing in their first byte. Slot 6
    // goes before slot 2, and slot 3 holds a template that isn't listed.
    EXPECT_EQ(throws[0].payload, (Bytes{2, 1, 6}));
    EXPECT_EQ(throws[1].payload, (Bytes{3, 1, 6}));
    AA::autoDropItems();
    EXPECT_EQ(sent(-43), 2u) << "every 2,000 ms";

    me->bagItems.pop_back();  // the server took the stack away
    clock.advance(2000);
    AA::autoDropItems();
    ASSERT_EQ(sent(-43), 4u);
    EXPECT_EQ(requests.withCommand(-43)[2].payload, (Bytes{2, 1, 2}));

    platform::HeldKeys::press(platform::Key::Q);
    // The wait is over, so it is the held key that stops the throw and switches the toggle off.
    clock.advance(2000);
    AA::autoDropItems();
    EXPECT_EQ(sent(-43), 4u);
    EXPECT_FALSE(AA::isAutoDropItems);
    EXPECT_EQ(GameScreen::infoBar->lines.back(), "Auto vứt đồ đã tắt");
}

}  // namespace
