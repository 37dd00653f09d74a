/*
 * Sends the messages that open screens or change small parts of the player's state, such as a worn
 * item, a shop page, a flag, the skill slots or a card, and reads the outcome from the shared
 * statics. The over() helper of the base fixture brings each message to the client. Tests often
 * put a telling value in place first, so that a reset or an untouched field can be seen. Within a
 * test the messages build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include "actors/ItemTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "actors/TemplateRegistry.h"
#include "app/InputFormScreen.h"
#include "app/TextField.h"
#include "app/TouchPadScreen.h"
#include "dispatch/ServerTalkRoad.h"
#include "foundation/TextTable.h"
#include "play/CharFlagRecord.h"
#include "support/CapturingSession.h"
#include "support/MessageBuilder.h"
#include "world/RadarScreen.h"
#include "world/TravelShipScreen.h"

using testsupport::MessageBuilder;

namespace {

// My character on the road's map, holding one worn item and one bag item of template 1.
class ScreenNoticeMessagesTest : public dispatchtest::ServerTalkRoad {
  protected:
    void SetUp() override {
        // Has to come first, because it prepares the road and the character that is fetched right
        // after it.
        ServerTalkRoad::SetUp();
        me = Char::getOwnCharacter();
        // Items start with template 1 and can change to 2. The ids 77 and 99 used further down
        // stay unregistered on purpose.
        for (int16_t id : {1, 2}) {
            auto t = std::make_shared<ItemTemplate>();
            t->templateID = id;
            TemplateRegistry::add(t);
        }
        // Each list gets an item object of its own, so a change to the worn one cannot show up in
        // the bag. Slot 1 stays empty for the case that aims at it.
        for (auto* list : {&me->bodyItems, &me->bagItems}) {
            auto item = std::make_shared<Item>();
            item->template_ = TemplateRegistry::get(1);
            item->quantity = 1;
            item->options.push_back(std::make_shared<ItemOption>(0, 5));
            *list = {item, nullptr};
        }
        // Shop pages are stored by tab number and the tests use tabs 0 and 1, so all three lists
        // need two places beforehand.
        me->shopTabs.resize(2);
        MainCanvas::panel->pageCount.resize(2);
        MainCanvas::panel->currentPage.resize(2);
    }
    // These statics are set by the touch pad messages and would otherwise reach the next test.
    void TearDown() override {
        TouchPadScreen::resultIcons.clear();
        TouchPadScreen::ticketItemId = 0;
    }

    CharPtr me;
};

// With template id -1 the message ends right there. Any other id is followed by the new quantity 9
// and the two texts.
MessageBuilder itemChange(int where, int slot, int16_t templateId) {
    MessageBuilder m(100);
    m.writeByte(where).writeByte(slot).writeShort(templateId);
    if (templateId != -1) m.writeInt(9).writeUTF("info").writeUTF("content").writeByte(0);
    return m;
}

// Writes one shop row in wire order: template, shop id 40, gold price 1000, gem price 5 and, after
// a further byte, the quantity 3. Each option is a byte and a short, and the four shorts at the
// end become extra1 to extra4.
void writeShopRow(MessageBuilder& m, int16_t templateId, int options) {
    m.writeShort(templateId).writeShort(40).writeInt(1000).writeInt(5).writeByte(2).writeInt(3).writeByte(1);
    m.writeByte(options);
    for (int i = 0; i < options; ++i) m.writeByte(0).writeShort(7);
    m.writeByte(1).writeShort(11).writeShort(12).writeShort(13).writeShort(14);
}

// Kind 0 is followed by a single monster template, any other kind by four shorts for a character,
// the last of which is its bag. Mind the parameter names: amount ends up in the card's level and
// level in its inUse mark, as the card test shows. Only the payload is used, so the command number
// is 0.
MessageBuilder card(int16_t id, int kind, int amount, int level) {
    MessageBuilder m(0);
    m.writeShort(id).writeShort(500).writeByte(3).writeByte(4).writeByte(10).writeByte(kind);
    if (kind != 0) {
        m.writeShort(1).writeShort(2).writeShort(3).writeShort(4);
    } else {
        m.writeShort(66);
    }
    m.writeUTF("Card").writeUTF("about").writeByte(amount).writeByte(level).writeByte(1);
    m.writeByte(8).writeShort(300).writeByte(2);
    return m;
}

}  // namespace

TEST_F(ScreenNoticeMessagesTest, OneItemChangesInPlace) {
    const auto worn = me->bodyItems[0];
    struct Case {
        const char* name;
        MessageBuilder message;
        int32_t quantity;  // of the worn item afterwards
    };
    // The first four cases are each refused for a different reason and leave the quantity at 1.
    // The accepted one has to stay last, since all cases share the same worn item and its 9 would
    // carry over.
    const Case cases[] = {
        {"no template", itemChange(0, 0, -1), 1}, {"unregistered template", itemChange(0, 0, 77), 1},
        {"empty slot", itemChange(0, 1, 2), 1},   {"other where", itemChange(2, 0, 2), 1},
        {"worn item", itemChange(0, 0, 2), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        over(c.message);
        // The pointer stays the same even for the accepted change, so whoever else holds the item
        // sees the new values.
        EXPECT_EQ(me->bodyItems[0], worn);
        EXPECT_EQ(worn->quantity, c.quantity);
        EXPECT_EQ(worn->options.size(), 1u);
    }
    EXPECT_EQ(worn->template_->templateID, 2);
    EXPECT_EQ(worn->content, "content");
    // Naming template 2 for the empty slot did not create an item there.
    EXPECT_FALSE(me->bodyItems[1]);
}

TEST_F(ScreenNoticeMessagesTest, ShopPageFillsItsTab) {
    // A value other than 0, so that the jump back to the top can be seen.
    MainCanvas::panel->scrollY = 50;
    // The bytes are the tab, the number of pages, the current page and the number of rows.
    over(MessageBuilder(-100).writeByte(1).writeByte(4).writeByte(2).writeByte(0));
    EXPECT_TRUE(me->shopTabs[1].empty());
    EXPECT_EQ(MainCanvas::panel->pageCount[1], 4);
    EXPECT_EQ(MainCanvas::panel->currentPage[1], 2);
    EXPECT_EQ(MainCanvas::panel->scrollY, 0);

    MessageBuilder m(-100);
    m.writeByte(0).writeByte(1).writeByte(0).writeByte(3);
    // A template id of -1 is a whole row by itself: no further fields follow, and the row keeps
    // its place as a null entry.
    m.writeShort(-1);
    writeShopRow(m, 2, 2);
    m.writeShort(-1);
    over(m);
    const auto& rows = me->shopTabs[0];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0]);
    EXPECT_FALSE(rows[2]);
    ASSERT_TRUE(rows[1]);
    const Item& item = *rows[1];
    EXPECT_EQ(std::make_tuple(item.shopId, item.goldPrice, item.gemPrice, item.quantity),
              std::make_tuple(40, 1000, 5, 3));
    EXPECT_EQ(item.options.size(), 2u);
    EXPECT_EQ(std::make_tuple(item.extra1, item.extra2, item.extra3, item.extra4),
              std::make_tuple(11, 12, 13, 14));
    EXPECT_EQ(MainCanvas::panel->shopGreeting, TextTable::whatToBuyText);

    // An unregistered template ends the page; the rows before it stay.
    MessageBuilder cut(-100);
    cut.writeByte(0).writeByte(1).writeByte(0).writeByte(2);
    writeShopRow(cut, 2, 0);
    writeShopRow(cut, 99, 0);
    over(cut);
    // The tab was already sized for both announced rows, so the one with template 99 remains as a
    // null entry.
    ASSERT_EQ(me->shopTabs[0].size(), 2u);
    EXPECT_TRUE(me->shopTabs[0][0]);
    EXPECT_FALSE(me->shopTabs[0][1]);
}

TEST_F(ScreenNoticeMessagesTest, FlagsListCarriersAndPictures) {
    // Action 0 lists the flags. The first has template -1 and ends there, so its item has no
    // template, while the second has template 2 and one option.
    over(MessageBuilder(-103)
             .writeByte(0)
             .writeByte(2)
             .writeShort(-1)
             .writeShort(2)
             .writeByte(1)
             .writeByte(0)
             .writeShort(3));
    const auto& panel = *MainCanvas::panel;
    ASSERT_EQ(panel.flagItems.size(), 2);
    EXPECT_FALSE(panel.flagItems.at(0)->template_);
    EXPECT_EQ(panel.flagItems.at(1)->options.size(), 1u);
    EXPECT_EQ(panel.kind, TabPanel::PANEL_FLAG);
    EXPECT_TRUE(panel.isShow);

    auto other = std::make_shared<Char>();
    other->id = 30;
    GameScreen::chars.add(other);
    testsupport::CapturingSession sent;
    over(MessageBuilder(-103).writeByte(1).writeInt(30).writeByte(4));
    EXPECT_EQ(other->flagId, 4);
    EXPECT_EQ(sent.withCommand(-103).size(), 1u);  // the flag table is asked for

    // Both characters now wear flag 4, so the single picture message of action 2 has to reach each
    // of them as well as the flag table.
    me->flagId = 4;
    over(MessageBuilder(-103).writeByte(2).writeByte(4).writeShort(2001));
    EXPECT_EQ(other->flagIconId, 2001);
    EXPECT_EQ(me->flagIconId, 2001);
    ASSERT_EQ(GameScreen::flagTable.size(), 1u);
    EXPECT_EQ(GameScreen::flagTable[0]->imageId, 2001);
}

TEST_F(ScreenNoticeMessagesTest, InputFormMapsTheWireKinds) {
    MessageBuilder m(-125);
    m.writeUTF("Form").writeByte(4);
    // Wire kinds 0, 1 and 2 mean number, any text and password. Kind 5 matches none of them but
    // still makes a field, and its hint shows that reading stayed in step.
    for (int kind : {0, 1, 2, 5}) m.writeUTF("f" + std::to_string(kind)).writeByte(kind);
    over(m);
    const auto form = InputFormScreen::instance;
    ASSERT_TRUE(form);
    ASSERT_EQ(form->fields.size(), 4u);
    const std::vector<int32_t> types{TextField::TYPE_NUMERIC, TextField::TYPE_ANY, TextField::TYPE_PASSWORD};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(form->fields[i]->inputType, types[i]);
        EXPECT_EQ(form->fields[i]->maxLen, 500);
    }
    EXPECT_EQ(form->fields[3]->hint, "f5");
    EXPECT_EQ(MainCanvas::currentScreen, form);
}

TEST_F(ScreenNoticeMessagesTest, SkillSlotsNeedAllTenBytes) {
    // My character's one skill, from the road.
    ASSERT_EQ(me->skills.size(), 1);
    const auto skill = me->skills.at(0);
    const int8_t id = skill->template_->id;
    GameScreen::keySkills = {};
    // Marks one slot, so that a message which is too short can be seen to leave the slots alone.
    GameScreen::keySkills[4] = skill;
    // The ids are valid, but three bytes are not ten, so not even the first slot is filled.
    over(MessageBuilder(-113).writeBytes({id, id, id}));
    EXPECT_FALSE(GameScreen::keySkills[0]);
    EXPECT_EQ(GameScreen::keySkills[4], skill);

    testsupport::CapturingSession sent;
    // The position of a byte is its slot, and -1 leaves that slot empty. Both the key slots and
    // the on-screen slots are filled from the same ten bytes.
    over(MessageBuilder(-113).writeBytes({id, -1, -1, -1, -1, -1, -1, -1, -1, id}));
    EXPECT_EQ(GameScreen::keySkills[0], skill);
    EXPECT_FALSE(GameScreen::keySkills[1]);
    EXPECT_EQ(GameScreen::onScreenSkills[9], skill);
    EXPECT_EQ(me->currentSkill, skill);
    const auto reported = sent.withCommand(34);
    ASSERT_EQ(reported.size(), 1u);
    // The skill also became the current one, which the client reports to the server once.
    EXPECT_EQ(reported[0].payload, (std::vector<int8_t>{0, id}));
}

TEST_F(ScreenNoticeMessagesTest, MapProgressAndTheCelebrations) {
    struct Case {
        int value;
        bool screenFall, npcFall;
    };
    // Below 100 nothing falls. Exactly 100 starts the fall on the screen, and 101 starts the one
    // of the npcs instead.
    for (const Case c : {Case{40, false, false}, Case{100, true, false}, Case{101, false, true}}) {
        SCOPED_TRACE(c.value);
        // The flags of the previous case would still be set, and the 12 makes the counter's return
        // to 0 visible.
        GameScreen::treeFall = Npc::treeFall = false;
        GameScreen::treeFallCount = 12;
        over(MessageBuilder(-117).writeByte(c.value));
        EXPECT_EQ(GameScreen::mapProgress, c.value);
        EXPECT_EQ(GameScreen::treeFallCount, 0);
        EXPECT_EQ(GameScreen::treeFall, c.screenFall);
        EXPECT_EQ(Npc::treeFall, c.npcFall);
    }
    // Only 1 switches these marks on. Sending 2 straight after it shows that other values switch
    // them off again.
    for (int value : {1, 2, 0}) {
        over(MessageBuilder(-116).writeByte(value));
        EXPECT_EQ(GameScreen::autoAttackOn, value == 1);
        over(MessageBuilder(-89).writeByte(value));
        EXPECT_EQ(MainCanvas::isAgeMarkShown, value == 1);
    }
}

TEST_F(ScreenNoticeMessagesTest, NpcSpeechAndNumbersNeedTheNpc) {
    over(MessageBuilder(124).writeShort(8).writeUTF("hi"));
    for (const auto& npc : GameScreen::npcs) EXPECT_FALSE(npc->chatBubble);  // the road's npcs
    const auto absent =
        MessageBuilder(-122).writeShort(8).writeByte(1).writeShort(3).writeByte(0).writeInt(9).build();
    testsupport::deliver(absent);
    // The message has 2 + 1 + 2 + 1 + 4 = 10 bytes. With 7 left, reading stopped after the npc id
    // and the image count.
    EXPECT_EQ(absent->reader->available(), 7);

    Npc::templates[8] = std::make_shared<NpcTemplate>();
    Npc::templates[8]->npcTemplateId = 8;
    auto npc = std::make_shared<Npc>(8, 0, 0, 0, 8, 0);
    GameScreen::npcs.add(npc);
    over(MessageBuilder(124).writeShort(8).writeUTF("hi"));
    EXPECT_TRUE(npc->chatBubble);
    // Two images, 3 and 4, are followed by the slot byte and the seconds as an int.
    over(MessageBuilder(-122).writeShort(8).writeByte(2).writeShort(3).writeShort(4).writeByte(1).writeInt(
        90));
    EXPECT_EQ(npc->images, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(npc->imageSlot, 1);
    EXPECT_EQ(npc->secondsLeft, 90);
}

TEST_F(ScreenNoticeMessagesTest, ScreensTheServerOpens) {
    over(MessageBuilder(-105).writeShort(30).writeByte(1));
    const auto ship = TravelShipScreen::instance;
    ASSERT_TRUE(ship);
    EXPECT_EQ(MainCanvas::currentScreen, ship);
    // The message carries just the duration 30 and the kind, and the elapsed time starts at 0.
    EXPECT_EQ(std::make_tuple(ship->durationSeconds, ship->elapsedSeconds, ship->kind),
              std::make_tuple(int16_t{30}, int16_t{0}, int8_t{1}));

    // Action 0 opens the screen, and its last short is the ticket item. Action 1 below brings the
    // results: one icon, 44.
    over(MessageBuilder(-127)
             .writeByte(0)
             .writeByte(2)
             .writeShort(5)
             .writeShort(6)
             .writeByte(1)
             .writeInt(20)
             .writeShort(9));
    EXPECT_EQ(MainCanvas::currentScreen, TouchPadScreen::getInstance());
    EXPECT_EQ(TouchPadScreen::ticketItemId, 9);
    over(MessageBuilder(-127).writeByte(1).writeByte(1).writeShort(44));
    EXPECT_EQ(TouchPadScreen::resultIcons, (std::vector<int16_t>{44}));

    // A list without cards still opens the screen.
    over(MessageBuilder(127).writeByte(0).writeShort(0));
    EXPECT_EQ(MainCanvas::currentScreen, RadarScreen::getInstance());
    EXPECT_EQ(RadarScreen::allCards.size(), 0);
}

TEST_F(ScreenNoticeMessagesTest, CardsAndTheirUpdates) {
    MessageBuilder m(127);
    m.writeByte(0).writeShort(2);
    // The cards follow each other as raw payloads, so the count written above must match their
    // number.
    for (const auto& c : {card(10, 0, 2, 1), card(11, 1, 0, 0)}) m.writeBytes(c.payload());
    over(m);
    ASSERT_EQ(RadarScreen::allCards.size(), 2);
    const auto first = RadarScreen::allCards.at(0);
    const auto second = RadarScreen::allCards.at(1);
    // The index counts from 1.
    EXPECT_EQ(std::make_tuple(first->index, first->level, first->inUse),
              std::make_tuple(1, int8_t{2}, int8_t{1}));
    EXPECT_EQ(first->previewMonster->templateId, 66);
    EXPECT_FALSE(first->previewCharacter);
    ASSERT_TRUE(second->previewCharacter);
    EXPECT_EQ(second->previewCharacter->bag, 4);
    EXPECT_FALSE(second->previewMonster);
    EXPECT_EQ(first->options.at(0)->activeLevel, 2);
    // Card 11 has level 0, so it adds to the total but not to the owned cards.
    EXPECT_EQ(std::make_pair(RadarScreen::ownedCount, RadarScreen::totalCount), std::make_pair(1, 2));
    EXPECT_EQ(RadarScreen::usedCards.size(), 1);

    // Action 1 changes the use mark, and card 11 joins the used ones although its level is still
    // 0.
    over(MessageBuilder(127).writeByte(1).writeShort(11).writeByte(1));
    EXPECT_EQ(RadarScreen::usedCards.size(), 2);
    // Action 2 sets the level, and going from 0 to 5 makes the card an owned one.
    over(MessageBuilder(127).writeByte(2).writeShort(11).writeByte(5));
    EXPECT_EQ(second->level, 5);
    EXPECT_EQ(RadarScreen::ownedCount, 2);
    over(MessageBuilder(127).writeByte(3).writeShort(10).writeByte(7).writeByte(9));
    EXPECT_EQ(std::make_pair(first->progress, first->progressMax), std::make_pair(int8_t{7}, int8_t{9}));

    // Action 4 names a character by an int id instead of a card, and gives it an aura.
    over(MessageBuilder(127).writeByte(4).writeInt(me->id).writeShort(12));
    EXPECT_EQ(me->auraId, 12);
}
