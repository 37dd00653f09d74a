#include <gtest/gtest.h>

#include "actors/ChatPopup.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/MapItem.h"
#include "actors/TemplateRegistry.h"
#include "assistant/InfoBar.h"
#include "dispatch/FightFixture.h"
#include "foundation/SysUtil.h"
#include "support/MessageBuilder.h"

using namespace testsupport;
using namespace dispatchtest;

namespace {

constexpr int16_t kGold = 1, kGems = 2, kSword = 3;

class GroundItemMessagesTest : public FightFixture {
  protected:
    void SetUp() override {
        FightFixture::SetUp();
        TemplateRegistry::add(std::make_shared<ItemTemplate>(kGold, 9, 0, "Gold", "", 1, 0, 0, -1, false));
        TemplateRegistry::add(std::make_shared<ItemTemplate>(kGems, 10, 0, "Gem", "", 1, 0, 0, -1, false));
        TemplateRegistry::add(std::make_shared<ItemTemplate>(kSword, 5, 0, "Sword", "", 1, 0, 0, -1, false));
    }
    void TearDown() override {
        TemplateRegistry::clear();
        FightFixture::TearDown();
    }
    std::shared_ptr<MapItem> addItem(int16_t itemMapID, int16_t templateId, int32_t x) {
        auto item = std::make_shared<MapItem>(MapItem::OwnedBy{0}, itemMapID, templateId, x, 192, 0);
        GameScreen::items.add(item);
        return item;
    }
};

}  // namespace

TEST_F(GroundItemMessagesTest, ADisappearingIdRemovesOnlyTheFirstItemOfIt) {
    const auto first = addItem(5, kSword, 10);
    const auto second = addItem(5, kSword, 20);
    MessageBuilder(-21).writeShort(5).deliver();
    ASSERT_EQ(GameScreen::items.size(), 1);
    EXPECT_EQ(GameScreen::items.at(0), second);
    MessageBuilder(-21).writeShort(6).deliver();
    EXPECT_EQ(GameScreen::items.size(), 1);
}

TEST_F(GroundItemMessagesTest, PickingUpAnAbsentItemOnlyDropsMyItemFocus) {
    me->itemFocus = addItem(5, kSword, 10);
    const auto payload = MessageBuilder(-20).writeShort(9).writeUTF("").writeShort(1).payload();
    EXPECT_EQ(bytesRead(deliver(-20, payload), payload), 2);
    EXPECT_EQ(me->itemFocus, nullptr);
    EXPECT_NE(GameScreen::items.at(0)->status, 2);
}

TEST_F(GroundItemMessagesTest, PickedUpCurrenciesFillThePurse) {
    struct Case {
        int16_t templateId;
        std::string info;
        int16_t amount;
        int64_t gold;
        int32_t gems;
        std::vector<FlyText> texts;
    };
    const Case cases[] = {
        {kGold, "", 250, 1250, 0, {{"+250", 1}}},
        {kGold, "", -5, 995, 0, {{"-5", 1}}},
        {kGems, "x", 4, 1000, 4, {}},
    };
    for (const auto& c : cases) {
        GameScreen::flyTextState.fill(-1);
        GameScreen::infoBar->lines.clear();
        me->gold = 1000;
        me->gems = 0;
        const auto item = addItem(7, c.templateId, 160);
        MessageBuilder(-20).writeShort(7).writeUTF(c.info).writeShort(1).writeShort(c.amount).deliver();
        EXPECT_EQ(me->gold, c.gold) << c.amount;
        EXPECT_EQ(me->gems, c.gems) << c.amount;
        EXPECT_EQ(me->goldText, c.templateId == kGold ? SysUtil::formatShortNumber(c.gold) : "") << c.amount;
        EXPECT_EQ(shownFlyTexts(), c.texts) << c.amount;
        EXPECT_TRUE(GameScreen::infoBar->lines.empty()) << c.amount;
        EXPECT_EQ(item->status, 2) << "flies to me";
        GameScreen::items.clear();
        me->goldText.clear();
    }
}

TEST_F(GroundItemMessagesTest, PickedUpItemsAreAnnouncedAndSparkleWithTheirFollower) {
    struct Case {
        int16_t quantity;
        int16_t followerId;
        std::string line;
        size_t effects;
    };
    const Case cases[] = {
        {0, 4683, "You have received Sword", 0},
        {3, 4683, "You have received 3 Sword", 2},
        {3, 5002, "You have received 3 Sword", 0},
    };
    for (const auto& c : cases) {
        EffectBase::worldEffects.clear();
        // A fresh bar: the same line twice in a row is shown once.
        GameScreen::infoBar = std::make_shared<InfoBar>();
        me->follower = std::make_shared<ChatPopup>(c.followerId);
        addItem(8, kSword, 160);
        MessageBuilder(-20).writeShort(8).writeUTF("").writeShort(c.quantity).deliver();
        ASSERT_EQ(GameScreen::infoBar->lines.size(), 1u) << c.quantity;
        EXPECT_EQ(GameScreen::infoBar->lines.back(), c.line);
        EXPECT_EQ(attachedEffects().size(), c.effects) << c.quantity << " " << c.followerId;
        GameScreen::items.clear();
    }
}

TEST_F(GroundItemMessagesTest, AnotherPlayerPicksUpOnlyWhenOnTheMap) {
    const auto item = addItem(5, kSword, 100);
    MessageBuilder(-19).writeShort(5).writeInt(7).deliver();
    EXPECT_NE(item->status, 2);
    const auto other = addChar(7, 150, 192);
    MessageBuilder(-19).writeShort(5).writeInt(7).deliver();
    EXPECT_EQ(item->status, 2);
    EXPECT_EQ(other->dir, -1);
}

TEST_F(GroundItemMessagesTest, ADroppedBagItemFallsFromMeAndEmptiesItsSlot) {
    auto sword = std::make_shared<Item>();
    sword->template_ = TemplateRegistry::get(kSword);
    me->bagItems = {nullptr, sword};
    addItem(12, kGold, 10);
    MessageBuilder(-18).writeByte(1).writeShort(12).writeShort(150).writeShort(192).deliver();
    ASSERT_EQ(GameScreen::items.size(), 2);
    const auto dropped = GameScreen::items.at(1);
    EXPECT_EQ(dropped->itemMapID, 12);
    EXPECT_EQ(dropped->template_, sword->template_);
    EXPECT_EQ(dropped->x, me->cx);
    EXPECT_EQ(dropped->xEnd, 150);
    EXPECT_EQ(me->bagItems[1], nullptr);
    // An empty slot changes nothing.
    MessageBuilder(-18).writeByte(0).writeShort(13).writeShort(150).writeShort(192).deliver();
    EXPECT_EQ(GameScreen::items.size(), 2);
}
