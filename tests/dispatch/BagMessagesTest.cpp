/*
 * Checks how the client handles the item list messages: worn items (-37), bag (-36) and chest
 * (-35). writeItem builds the item records, and sendAndSync sends a message over the loopback
 * connection and runs the client until it has been handled, after which the tests read the
 * character, the panel and the bean count. Action 0 replaces a whole list, and for the bag and
 * chest action 2 changes one slot's quantity. The last test gives item records straight to
 * BagMessages::readItem, with no client.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "actors/ActorState.h"
#include "dispatch/BagMessages.h"
#include "platform/Thread.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"

using actortest::ActorState;
using actortest::registerTemplate;
using testsupport::MessageBuilder;

namespace {

// On the wire the id takes one byte and the param a short, so larger values would be cut.
struct Option {
    int32_t id, param;
};

// One item record: template id, quantity, two texts and the options.
void writeItem(MessageBuilder& m, int16_t templateId, int32_t quantity = 1,
               std::vector<Option> options = {}) {
    m.writeShort(templateId);
    // An empty slot is the id -1 alone. Anything written after it would be read as the start of
    // the next record.
    if (templateId == -1) return;
    m.writeInt(quantity).writeUTF("info " + std::to_string(templateId)).writeUTF("content");
    m.writeByte(static_cast<int32_t>(options.size()));
    for (const Option& o : options) m.writeByte(o.id).writeShort(o.param);
}

// A started client connected to the loopback server, which sends the messages over the wire.
class BagMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(client.connect());
        me = Char::getOwnCharacter();
        // The planet decides the default parts the tests expect when nothing covers them: body 59
        // and leg 60.
        me->planet = 1;
        for (int32_t i = 0; i < 8; ++i) {
            auto t = std::make_shared<ItemOptionTemplate>();
            t->id = i;
            GameScreen::optionTemplates.push_back(t);
        }
    }

    // Sends the message, then a stamina message as a marker, and runs the client until the marker
    // has been handled, so everything before it has been too.
    void sendAndSync(const MessageBuilder& message) {
        client.send(message);
        // A new value for each call, so the stamina left by the previous marker cannot end the
        // wait early.
        const int32_t marker = ++markerValue;
        client.send(MessageBuilder(-68).writeShort(marker));
        // Real time, not client ticks: the messages travel over a connection, and a lost one must
        // fail the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (me->stamina != marker && std::chrono::steady_clock::now() < deadline) {
            client.host().tick();
            client.host().repaint();
            platform::Thread::sleepMillis(1);
        }
        ASSERT_EQ(me->stamina, marker) << "the client did not handle the messages in time";
    }

    // A bag of the given beans (template 595, type 6) and a shirt (template 1, type 0).
    void sendBag(const std::vector<int32_t>& beanQuantities) {
        MessageBuilder bag(-36);
        // The shirt comes first, so the beans start at slot 1 and the count is one more than the
        // bean stacks.
        bag.writeByte(0).writeByte(static_cast<int32_t>(beanQuantities.size()) + 1);
        writeItem(bag, 1, 1, {{0, 30}});
        for (int32_t q : beanQuantities) writeItem(bag, 595, q);
        sendAndSync(bag);
    }

    // Declared before client, so it is built first and destroyed last.
    ActorState state;
    testsupport::DispatchClient client;
    CharPtr me;
    int32_t markerValue = 0;
};

}  // namespace

TEST_F(BagMessagesTest, WornItemsSetThePartsTheyCover) {
    // The arguments are template id, type and part. Type 1 sets the leg and type 0 the body; type
    // 5 sets neither, so its part 99 must not appear anywhere.
    registerTemplate(30, 1, 44);
    registerTemplate(31, 0, 80);
    registerTemplate(32, 5, 99);
    MessageBuilder legOnly(-37);
    // Action 0, the head, then the number of slots that follow.
    legOnly.writeByte(0).writeShort(12).writeByte(1);
    writeItem(legOnly, 30, 1, {{3, 7}});
    sendAndSync(legOnly);
    EXPECT_EQ(me->head, 12);
    EXPECT_EQ(me->leg, 44);
    EXPECT_EQ(me->body, 59);  // the default of planet 1
    ASSERT_EQ(me->bodyItems.size(), 1u);
    const auto& worn = me->bodyItems[0];
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->template_->templateID, 30);
    EXPECT_EQ(worn->info, "info 30");
    EXPECT_EQ(worn->content, "content");
    ASSERT_EQ(worn->options.size(), 1u);
    EXPECT_EQ(worn->options[0]->param, 7);

    // This list replaces the first one completely. The leg item is gone and an empty slot stands
    // in its place, so the leg part has to fall back while the body takes 80 from the item in slot
    // 2.
    MessageBuilder mixed(-37);
    mixed.writeByte(0).writeShort(13).writeByte(3);
    writeItem(mixed, -1);
    writeItem(mixed, 32);
    writeItem(mixed, 31);
    sendAndSync(mixed);
    EXPECT_EQ(me->bodyItems.size(), 3u);
    EXPECT_EQ(me->bodyItems[0], nullptr);
    EXPECT_EQ(me->body, 80);
    EXPECT_EQ(me->leg, 60);  // back to the default: no lower-body item any more
    EXPECT_TRUE(me->bodyItems[1]->options.empty());

    MessageBuilder none(-37);
    none.writeByte(0).writeShort(13).writeByte(0);
    sendAndSync(none);
    EXPECT_TRUE(me->bodyItems.empty());
    EXPECT_EQ(me->body, 59);
    EXPECT_EQ(me->leg, 60);
}

TEST_F(BagMessagesTest, BagCountsItsBeansAndSlotUpdatesLowerTheCount) {
    registerTemplate(1, 0, 5);
    registerTemplate(595, 6);
    sendBag({5, 3});
    EXPECT_EQ(GameScreen::beanCount, 8);
    ASSERT_EQ(me->bagItems.size(), 3u);
    // The index is the item's slot in the message, counted from 0.
    EXPECT_EQ(me->bagItems[2]->index, 2);
    EXPECT_EQ(me->bagItems[0]->compare, 30);  // no worn item of its type: its first option's value
    EXPECT_EQ(me->bagItems[1]->compare, 0);   // beans are not worn

    sendBag({10});
    EXPECT_EQ(GameScreen::beanCount, 10);
    // A rise is not counted, so emptying the slot afterwards takes more than was added.
    struct Step {
        int32_t quantity, beans;
        bool emptied;
    };
    // The count starts at 10. Going from 10 to 7 takes 3 off, the rise back to 10 and the repeated
    // 10 change nothing, and emptying the slot takes its full 10: 7 - 10 = -3.
    for (const Step& s : {Step{7, 7, false}, Step{10, 7, false}, Step{10, 7, false}, Step{0, -3, true}}) {
        sendAndSync(MessageBuilder(-36).writeByte(2).writeByte(1).writeInt(s.quantity));
        EXPECT_EQ(GameScreen::beanCount, s.beans) << s.quantity;
        EXPECT_EQ(me->bagItems[1] == nullptr, s.emptied) << s.quantity;
        if (!s.emptied) {
            EXPECT_EQ(me->bagItems[1]->quantity, s.quantity);
        }
    }
    // An empty or missing slot ends the handling and keeps the bag.
    sendAndSync(MessageBuilder(-36).writeByte(2).writeByte(1).writeInt(4));
    sendAndSync(MessageBuilder(-36).writeByte(2).writeByte(9).writeInt(4));
    EXPECT_EQ(me->bagItems.size(), 2u);
    EXPECT_EQ(me->bagItems[1], nullptr);
    EXPECT_EQ(me->bagItems[0]->quantity, 1);
}

TEST_F(BagMessagesTest, ChestCountsItsItemsAndOpensWithOrWithoutTakeOut) {
    registerTemplate(7, 3);
    ASSERT_TRUE(MainCanvas::panel);
    MessageBuilder chest(-35);
    chest.writeByte(0).writeByte(4);
    writeItem(chest, -1);
    writeItem(chest, 7, 2);
    writeItem(chest, -1);
    writeItem(chest, 7, 9);
    sendAndSync(chest);
    // Counts the filled slots, 2 of 4, not the quantities 2 and 9.
    EXPECT_EQ(MainCanvas::panel->chestItemCount, 2);
    ASSERT_EQ(me->boxItems.size(), 4u);
    EXPECT_EQ(me->boxItems[3]->quantity, 9);

    for (int32_t flag : {0, 1, 2}) {
        // Hidden again before each message, so the check below proves that this message opened the
        // panel.
        MainCanvas::panel->isShow = false;
        sendAndSync(MessageBuilder(-35).writeByte(1).writeByte(flag));
        // Only flag 1 allows taking items out, yet the panel opens for all three.
        EXPECT_EQ(MainCanvas::panel->isChestUsable, flag == 1) << flag;
        EXPECT_TRUE(MainCanvas::panel->isShow);
        EXPECT_EQ(MainCanvas::panel->kind, 2);
    }
    sendAndSync(MessageBuilder(-35).writeByte(2).writeByte(3).writeInt(4));
    EXPECT_EQ(me->boxItems[3]->quantity, 4);
    sendAndSync(MessageBuilder(-35).writeByte(2).writeByte(3).writeInt(0));
    EXPECT_EQ(me->boxItems[3], nullptr);
    // The panel is reached through a static pointer, so it is left hidden for whatever runs next.
    MainCanvas::panel->isShow = false;
}

TEST_F(BagMessagesTest, OtherActionsChangeNothing) {
    registerTemplate(1, 0, 5);
    registerTemplate(595, 6);
    sendBag({5});
    // A copy of the pointers: the comparison at the end fails even if a slot were refilled with an
    // equal item.
    const auto bag = me->bagItems;
    me->head = 3;
    for (int8_t command : {int8_t{-37}, int8_t{-36}, int8_t{-35}}) {
        // 255 arrives as -1 when read as a signed byte.
        for (int32_t action : {1, 3, 255}) {
            // For the chest, action 1 is a real one that opens the panel.
            if (command == -35 && action == 1) continue;
            MessageBuilder other(command);
            // Shaped like a valid action 0 message for worn items, with head 12 and 50 beans, so
            // an action handled by mistake would show in the head, the bag or the bean count.
            other.writeByte(action).writeShort(12).writeByte(1);
            writeItem(other, 595, 50);
            sendAndSync(other);
        }
    }
    EXPECT_EQ(me->bagItems, bag);
    EXPECT_EQ(me->head, 3);
    EXPECT_EQ(GameScreen::beanCount, 5);
}

TEST_F(BagMessagesTest, UnregisteredTemplateLeavesItsSlotEmptyAndEndsTheList) {
    registerTemplate(1, 0, 5);
    registerTemplate(595, 6);
    MessageBuilder bag(-36);
    bag.writeByte(0).writeByte(4);
    writeItem(bag, 595, 2);
    writeItem(bag, 4000, 9);  // no such template
    writeItem(bag, 595, 3);
    writeItem(bag, 1);
    sendAndSync(bag);
    ASSERT_EQ(me->bagItems.size(), 4u);
    EXPECT_NE(me->bagItems[0], nullptr);
    // The list already has its four slots when reading stops at the unknown template, so the later
    // ones stay null, and the 3 beans after it are not counted.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(me->bagItems[i], nullptr) << i;
    EXPECT_EQ(GameScreen::beanCount, 2);

    MessageBuilder worn(-37);
    worn.writeByte(0).writeShort(12).writeByte(2);
    writeItem(worn, 4000);
    writeItem(worn, 1);
    sendAndSync(worn);
    EXPECT_EQ(me->bodyItems, (std::vector<ItemPtr>{nullptr, nullptr}));
    // The shirt after the unknown item is not reached either, so the body keeps the default 59
    // instead of the shirt's 5.
    EXPECT_EQ(me->body, 59);
}

TEST(ItemRecord, CutRecordThrowsAndAnEmptySlotReadsOnlyItsId) {
    ActorState state;
    registerTemplate(5, 2);
    MessageBuilder full(0);
    writeItem(full, 5, 3, {{22, 2}});
    const auto payload = full.payload();
    // Tries every proper prefix of the record, from no bytes to all but the last; each must throw
    // rather than give a half-read item.
    for (size_t cut = 0; cut < payload.size(); ++cut) {
        ByteReader reader(std::vector<int8_t>(payload.begin(), payload.begin() + static_cast<long>(cut)));
        EXPECT_ANY_THROW(BagMessages::readItem(reader)) << cut;
    }
    ByteReader whole(payload);
    const auto item = BagMessages::readItem(whole);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->quantity, 3);
    // The value of option 22 is scaled by 1000 on reading: the 2 that was written becomes 2000.
    EXPECT_EQ(item->options[0]->param, 2000);
    EXPECT_EQ(whole.available(), 0);
    // Two bytes of -1 form the short -1, an empty slot. The 7 belongs to whatever follows and must
    // stay unread.
    ByteReader empty(std::vector<int8_t>{-1, -1, 7});
    EXPECT_EQ(BagMessages::readItem(empty), nullptr);
    EXPECT_EQ(empty.available(), 1);
}
