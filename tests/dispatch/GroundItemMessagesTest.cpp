/*
 * Delivers the messages that put items on the ground, remove them or have them picked up, and
 * checks the item list, the purse, the bag and the focus afterwards. The tests place items
 * straight into the static GameScreen::items, build a message with MessageBuilder and read the
 * outcome from the same statics and from the fixture's own character. The later tests run one
 * scenario over a table of five drop messages, so that the rules on repeated ids and on the item
 * limit are checked for each of them. The item templates have to be registered before an item is
 * made from them, which the fixture does in SetUp.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// Besides id and name, the templates registered for these differ only in the second argument: 9
// for gold, 10 for gems and 5 for the sword.
constexpr int16_t kGold = 1, kGems = 2, kSword = 3;

class GroundItemMessagesTest : public FightFixture {
  protected:
    void SetUp() override {
        FightFixture::SetUp();
        TemplateRegistry::add(std::make_shared<ItemTemplate>(kGold, 9, 0, "Gold", "", 1, 0, 0, -1, false));
        TemplateRegistry::add(std::make_shared<ItemTemplate>(kGems, 10, 0, "Gem", "", 1, 0, 0, -1, false));
        TemplateRegistry::add(std::make_shared<ItemTemplate>(kSword, 5, 0, "Sword", "", 1, 0, 0, -1, false));
    }
    // The registry is static, so the templates have to be taken out again or they would still be
    // there in the next test.
    void TearDown() override {
        TemplateRegistry::clear();
        FightFixture::TearDown();
    }
    // Goes past the message handlers, so a test can set up what they would not allow, such as two
    // items with one id. The returned pointer lets a test check an item even after it has left the
    // list.
    std::shared_ptr<MapItem> addItem(int16_t itemMapID, int16_t templateId, int32_t x) {
        auto item = std::make_shared<MapItem>(MapItem::OwnedBy{0}, itemMapID, templateId, x, 192, 0);
        GameScreen::items.add(item);
        return item;
    }
};

}  // namespace

TEST_F(GroundItemMessagesTest, ADisappearingIdRemovesOnlyTheFirstItemOfIt) {
    // Both items have id 5 and are told apart by pointer. The message takes out only the one added
    // first, and id 6, which nothing has, leaves the list as it is.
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
    // Only the two bytes of the id are read: once no item 9 is found, the text and the quantity
    // stay unread. The focus was on item 5, not on 9, and is dropped all the same.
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
    // The purse starts at 1000 gold and 0 gems. An amount of 250 gives 1250 and the text "+250";
    // -5 gives 995 and keeps its own sign in "-5"; 4 gems raise only the gem count and show no
    // flying text.
    const Case cases[] = {
        {kGold, "", 250, 1250, 0, {{"+250", 1}}},
        {kGold, "", -5, 995, 0, {{"-5", 1}}},
        {kGems, "x", 4, 1000, 4, {}},
    };
    for (const auto& c : cases) {
        // Clears what the case before left in the flying texts and the info bar, so the checks
        // below see only this pickup.
        GameScreen::flyTextState.fill(-1);
        GameScreen::infoBar->lines.clear();
        me->gold = 1000;
        me->gems = 0;
        const auto item = addItem(7, c.templateId, 160);
        // A currency pickup carries one more short than the item pickup in the next test: the
        // amount, after the id, the text and the quantity.
        MessageBuilder(-20).writeShort(7).writeUTF(c.info).writeShort(1).writeShort(c.amount).deliver();
        EXPECT_EQ(me->gold, c.gold) << c.amount;
        EXPECT_EQ(me->gems, c.gems) << c.amount;
        // The gold text is rewritten only by a gold pickup. It is emptied at the end of each
        // round, so the gem case would show it if gems touched it too.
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
    // A quantity of 0 is announced without a number, while 3 is put before the name. The two
    // effects need both a quantity above 0 and follower 4683: the first case lacks the quantity,
    // the last one the follower.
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
    // Player 7 is not on the map yet, so the item must not start flying. The same message is sent
    // again once the player has been added.
    MessageBuilder(-19).writeShort(5).writeInt(7).deliver();
    EXPECT_NE(item->status, 2);
    const auto other = addChar(7, 150, 192);
    MessageBuilder(-19).writeShort(5).writeInt(7).deliver();
    EXPECT_EQ(item->status, 2);
    // The player stands at x 150 and the item lies at 100, so the player turns left towards it.
    EXPECT_EQ(other->dir, -1);
}

TEST_F(GroundItemMessagesTest, ADroppedBagItemFallsFromMeAndEmptiesItsSlot) {
    auto sword = std::make_shared<Item>();
    sword->template_ = TemplateRegistry::get(kSword);
    me->bagItems = {nullptr, sword};
    addItem(12, kGold, 10);
    addItem(14, kGold, 20);
    // Slot 1 holds the sword, and id 12 already belongs to the first gold item. That one is
    // removed and the sword is appended, so item 14 moves up to index 0 and the dropped sword is
    // at index 1. It starts at my own x and falls towards 150.
    MessageBuilder(-18).writeByte(1).writeShort(12).writeShort(150).writeShort(192).deliver();
    // The dropped item replaces the one that had its id.
    ASSERT_EQ(GameScreen::items.size(), 2);
    EXPECT_EQ(GameScreen::items.at(0)->itemMapID, 14);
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

namespace {
// Every message that puts an item on the map, dropping the item `id`.
struct Drop {
    // Appended to the failure texts, since one loop runs the whole table and the check alone would
    // not tell which message failed.
    const char* name;
    std::function<void(Char& me, int16_t id)> send;
};

// Counts instead of searching, so that duplicates show up. A null entry adds 0.
int32_t itemsWithId(int32_t itemMapID) {
    int32_t n = 0;
    for (const auto& item : GameScreen::items) n += item && item->itemMapID == itemMapID;
    return n;
}

// Brings the monster back to life before it is used. The death message is sent to the same monster
// many times in a row, and each sending should meet a living one.
MobPtr standingMob(int32_t index) {
    const auto mob = GameScreen::mobs.at(index);
    mob->status = Mob::STATUS_MOVE;
    mob->hp = 100;
    return mob;
}

// What every drop ends with: the item, its template and where it lands.
MessageBuilder& landing(MessageBuilder& m, int16_t id) {
    // Hands back the builder it was given, so a message can put its own fields before the landing
    // and others after it in one chain.
    return m.writeShort(id).writeShort(kSword).writeShort(100).writeShort(192);
}

const std::vector<Drop>& drops() {
    static const std::vector<Drop> all = {
        {"68 appears",
         [](Char&, int16_t id) {
             MessageBuilder m(68);
             landing(m, id).writeInt(0).deliver();
         }},
        {"-12 monster dies",
         [](Char&, int16_t id) {
             standingMob(0);
             MessageBuilder m(-12);
             landing(m.writeByte(0).writeInt(5).writeBool(false).writeByte(1), id).writeInt(0).deliver();
         }},
        {"74 monster turns",
         [](Char&, int16_t id) {
             standingMob(0);
             MessageBuilder m(74);
             landing(m.writeByte(0), id).deliver();
         }},
        {"-14 player drops",
         [](Char&, int16_t id) {
             MessageBuilder m(-14);
             landing(m.writeInt(7), id).deliver();
         }},
        {"-18 I drop",
         [](Char& me, int16_t id) {
             auto sword = std::make_shared<Item>();
             sword->template_ = TemplateRegistry::get(kSword);
             // This message names a bag slot and no template, so the item must really be in the
             // bag. Each drop empties the slot, which is why it is filled again before every
             // sending.
             me.bagItems = {sword};
             MessageBuilder(-18).writeByte(0).writeShort(id).writeShort(100).writeShort(192).deliver();
         }},
    };
    return all;
}
}  // namespace

TEST_F(GroundItemMessagesTest, EveryDropOfAnIdOnTheMapReplacesThatItem) {
    // The table's messages refer to monster 0 and to player 7, so both must exist before the first
    // drop is sent.
    addMob(300, 192);
    addChar(7, 150, 192);
    for (const auto& drop : drops()) {
        GameScreen::items.clear();
        const auto other = addItem(4, kGold, 10);
        // With the drop below, id 9 is sent 21 times. If each one were added there would be 22
        // items together with the gold; replacing keeps it at two.
        for (int i = 0; i < 20; ++i) drop.send(*me, 9);
        me->itemFocus = GameScreen::items.at(1);
        drop.send(*me, 9);
        ASSERT_EQ(GameScreen::items.size(), 2) << drop.name;
        EXPECT_EQ(GameScreen::items.at(0), other) << drop.name;
        EXPECT_EQ(GameScreen::items.at(1)->itemMapID, 9) << drop.name;
        EXPECT_EQ(me->itemFocus, nullptr) << drop.name << ": the replaced item is no longer my focus";
        // -21 then leaves no item of that id.
        MessageBuilder(-21).writeShort(9).deliver();
        EXPECT_EQ(itemsWithId(9), 0) << drop.name;
    }
}

TEST_F(GroundItemMessagesTest, BeyondTheLimitTheOldestItemNobodyPicksUpGoes) {
    addMob(300, 192);
    addChar(7, 150, 192);
    for (const auto& drop : drops()) {
        GameScreen::items.clear();
        // The oldest is flying to a picker: it stays until it arrives.
        addItem(1, kSword, 10)->flyTo(150, 182);
        // Together with item 1 this fills the list exactly to the limit, so the next drop is one
        // too many. Index 1 then holds id 2, the oldest item that is not flying, and the focus is
        // put on it to see it cleared.
        for (int16_t id = 2; id <= MapItem::kMaxOnMap; ++id) addItem(id, kSword, 10);
        me->itemFocus = GameScreen::items.at(1);
        drop.send(*me, 1000);
        ASSERT_EQ(GameScreen::items.size(), MapItem::kMaxOnMap) << drop.name;
        EXPECT_EQ(GameScreen::items.at(0)->itemMapID, 1) << drop.name;
        EXPECT_EQ(itemsWithId(2), 0) << drop.name << ": the oldest lying item went";
        EXPECT_EQ(me->itemFocus, nullptr) << drop.name;
        EXPECT_EQ(GameScreen::items.last()->itemMapID, 1000) << drop.name;
    }
}
