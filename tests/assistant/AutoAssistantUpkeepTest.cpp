/*
 * Calls the assistant's upkeep steps directly on a fake clock and compares the bytes they send and
 * the lines they show. The steps covered are stat points, revival, earrings, grapes, timed items,
 * beans and changing the disciple. Several of them keep a minimum time between sends, so a test
 * moves the clock a full period on before each case and one millisecond less to prove the limit.
 * Requests, info lines and switches outlive a case, so the loops clear or set them again first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/BeanTreeNpc.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/ItemTime.h"
#include "actors/PanelMessage.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "assistant/CombatFixture.h"
#include "assistant/InfoBar.h"
#include "platform/HeldKeys.h"
#include "world/TileMap.h"

namespace {

using AA = AutoAssistant;
using Bytes = std::vector<int>;

// Gives each test empty bags of a known size and small builders for items, characters and clan
// messages, on top of the combat kit.
class AssistantUpkeepTest : public assistanttest::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // Ten empty places let a test put an item at a chosen index, which is the number that
        // later shows up in the requests.
        me->bagItems.assign(10, nullptr);
        me->boxItems.assign(10, nullptr);
    }
    void TearDown() override {
        platform::HeldKeys::releaseAll();
        // The kit's reset keeps my disciple, so its fields go back by hand.
        const auto disciple = Char::getOwnDisciple();
        disciple->maxHp = disciple->maxMp = disciple->damage = disciple->planet = 0;
        CombatFixture::TearDown();
    }
    // Puts a new item into the place and replaces what was there. The index must be below the ten
    // places made in SetUp, since at() throws beyond them.
    ItemPtr putIn(std::vector<ItemPtr>& place, int32_t index, int16_t templateId, int8_t type = 0,
                  int16_t iconId = 0, int32_t quantity = 1) {
        auto item = std::make_shared<Item>();
        // Items made here share one name, so the code under test can tell them apart only by
        // template id, type, icon, place or quantity.
        item->template_ =
            std::make_shared<ItemTemplate>(templateId, type, 0, "Hạt Lum", "", 0, 0, iconId, -1, false);
        // The item carries its own place, in step with the vector, as the game's requests name an
        // item by that number.
        item->index = index;
        item->quantity = quantity;
        place.at(static_cast<size_t>(index)) = item;
        return item;
    }
    // Each message's command and payload bytes, in send order.
    std::vector<Bytes> sentBytes() {
        std::vector<Bytes> found;
        for (const auto& s : requests.all()) {
            Bytes bytes{s.command};
            bytes.insert(bytes.end(), s.payload.begin(), s.payload.end());
            found.push_back(bytes);
        }
        return found;
    }
    static void addChar(int32_t id, int32_t x, int32_t y) {
        auto c = std::make_shared<Char>();
        c->id = id, c->cx = x, c->cy = y;
        GameScreen::chars.add(c);
    }
    // A bean request is open while received is below requested; a requested count of 0 makes it an
    // ordinary line.
    static void addClanMessage(int32_t id, const std::string& sender, int32_t received, int32_t requested) {
        auto message = std::make_shared<PanelMessage>();
        message->id = id, message->title = sender, message->type = 1;
        message->count = received, message->maxCount = requested;
        PanelMessage::messages.add(message);
    }
};

// -30 sub-command 16 with the stat and a 16-bit count.
Bytes statRequest(int stat, int count) {
    // The count goes out high byte first: 100 becomes 0, 100, and 300 would become 1, 44.
    return {-30, 16, stat, count >> 8, count & 0xFF};
}

TEST_F(AssistantUpkeepTest, StatStepsSendTheCountsTheGapAllows) {
    // The reference members let a row name a static switch or one of my own fields. A const Case
    // can still write through them, and the loop below relies on that.
    struct Case {
        const char* name;
        bool& toggle;
        int32_t& target;
        int32_t& base;
        int32_t targetValue, baseValue;
        std::vector<Bytes> sent;
    };
    // A single call tries the counts 100, 10 and 1 and sends those that fit the gap. A gap of 2500
    // hp allows all three, 250 mp only 10 and 1, and 10 hp none. For damage a gap of 5 allows just
    // 1 and a gap of 200 all three. Armour goes up by 1 even with a gap of 40, and a value past
    // its target sends nothing.
    const Case cases[] = {
        {"hp far",
         AA::isAutoAddHp,
         AA::hpTarget,
         me->baseHp,
         10000,
         7500,
         {statRequest(0, 100), statRequest(0, 10), statRequest(0, 1)}},
        {"hp close", AA::isAutoAddHp, AA::hpTarget, me->baseHp, 10000, 9990, {}},
        {"mp middle",
         AA::isAutoAddMp,
         AA::mpTarget,
         me->baseMp,
         1000,
         750,
         {statRequest(1, 10), statRequest(1, 1)}},
        {"damage", AA::isAutoAddDamage, AA::damageTarget, me->baseDamage, 105, 100, {statRequest(2, 1)}},
        {"damage far",
         AA::isAutoAddDamage,
         AA::damageTarget,
         me->baseDamage,
         300,
         100,
         {statRequest(2, 100), statRequest(2, 10), statRequest(2, 1)}},
        {"armour", AA::isAutoAddArmour, AA::armourTarget, me->baseDefense, 50, 10, {statRequest(3, 1)}},
        {"armour reached", AA::isAutoAddArmour, AA::armourTarget, me->baseDefense, 50, 60, {}},
    };
    for (const Case& c : cases) {
        requests.clear();
        c.toggle = true;
        c.target = c.targetValue;
        c.base = c.baseValue;
        // A full second per row, or the limit of one round a second would swallow the requests of
        // the next row.
        clock.advance(1000);
        AA::autoAddStats();
        EXPECT_EQ(sentBytes(), c.sent) << c.name;
        // autoAddStats serves every stat that is switched on, so a switch left on would add its
        // requests to the following rows.
        c.toggle = false;
    }
    // Once a second at most.
    AA::isAutoAddArmour = true;
    me->baseDefense = 10;
    requests.clear();
    clock.advance(1000);
    AA::autoAddStats();
    // At 999 ms the second call is still too early, so the count stays at one.
    clock.advance(999);
    AA::autoAddStats();
    EXPECT_EQ(sent(-30), 1u);
}

TEST_F(AssistantUpkeepTest, QuitKeyStopsEachStatStepWithItsLine) {
    struct Case {
        bool& toggle;
        std::function<void()> step;
        const char* line;
    };
    const Case cases[] = {
        {AA::isAutoAddHp, AA::addHpStep, "Auto Cộng HP Đã Tắt"},
        {AA::isAutoAddMp, AA::addMpStep, "Auto Cộng MP Đã Tắt"},
        {AA::isAutoAddDamage, AA::addDamageStep, "Auto Cộng SĐ Đã Tắt"},
        {AA::isAutoAddArmour, AA::addArmourStep, "Auto Cộng Giáp Đã Tắt"},
    };
    // Targets this far away would make each step send something, so zero requests at the end prove
    // that the key is checked before the gap.
    AA::hpTarget = AA::mpTarget = AA::damageTarget = AA::armourTarget = 100000;
    platform::HeldKeys::press(platform::Key::Q);
    for (const Case& c : cases) {
        c.toggle = true;
        // The step is called itself rather than through autoAddStats, so the clock need not move
        // between the four.
        c.step();
        EXPECT_FALSE(c.toggle) << c.line;
        EXPECT_EQ(infoLines().back(), c.line);
    }
    EXPECT_EQ(sent(-30), 0u);
}

TEST_F(AssistantUpkeepTest, GemRevivalWhileDeadAndFreeMoreThan699MsApart) {
    struct Case {
        const char* name;
        int32_t hp;
        int32_t state;
        bool awaitingRevive, suspended;
        size_t sent;
    };
    // No hp, awaitingRevive and state 14 are each enough alone to count as dead. isSuspended
    // outweighs them: the last row has all three and still sends nothing.
    const Case cases[] = {
        {"alive", 100, 1, false, false, 0},
        {"no hp", 0, 1, false, false, 1},
        {"dead state of the server", 100, 1, true, false, 1},
        {"state 14", 100, 14, false, false, 1},
        {"under the server's lock", 0, 14, true, true, 0},
    };
    AA::isReviveWithGems = true;
    for (const Case& c : cases) {
        requests.clear();
        me->hp = c.hp, me->state = c.state, me->awaitingRevive = c.awaitingRevive,
        me->isSuspended = c.suspended;
        clock.advance(700);
        AA::autoRevive();
        EXPECT_EQ(sent(-16), c.sent) << c.name;
    }
    me->isSuspended = false;
    requests.clear();
    clock.advance(700);
    AA::autoRevive();
    // 699 ms after a revival nothing goes out; the single millisecond added further down makes it
    // 700 and lets the next one through.
    clock.advance(699);
    AA::autoRevive();
    EXPECT_EQ(sent(-16), 1u);
    clock.advance(1);
    AA::autoRevive();
    EXPECT_EQ(sent(-16), 2u);
    AA::isReviveWithGems = false;
    clock.advance(1000);
    AA::autoRevive();
    EXPECT_EQ(sent(-16), 2u);
}

// Template 921 is taken before 454 when the bag has both. Using the earring is followed by command
// -108 with the chosen disciple mode, and while fused the pair is sent twice in one call.
TEST_F(AssistantUpkeepTest, EarringPrefersTheNewOneAndRepeatsTheDiscipleModeWhileFused) {
    struct Case {
        const char* name;
        bool newOne, oldOne, fused;
        std::vector<Bytes> sent;
    };
    const Case cases[] = {
        {"both", true, true, false, {{-43, 0, 1, 4}, {-108, 2}}},
        {"old only", false, true, false, {{-43, 0, 1, 6}, {-108, 2}}},
        {"fused", true, false, true, {{-43, 0, 1, 4}, {-108, 2}, {-43, 0, 1, 4}, {-108, 2}}},
        {"none", false, false, false, {}},
    };
    AA::isAutoEarring = true;
    AA::discipleMode = 2;
    for (const Case& c : cases) {
        requests.clear();
        infoLines().clear();
        // A fresh bag for each row, otherwise an earring from the row before would be found again.
        me->bagItems.assign(10, nullptr);
        if (c.newOne) putIn(me->bagItems, 4, 921);
        if (c.oldOne) putIn(me->bagItems, 6, 454);
        me->isFused = c.fused;
        clock.advance(1000);
        AA::autoEarring();
        EXPECT_EQ(sentBytes(), c.sent) << c.name;
        EXPECT_EQ(infoLines(), c.newOne || c.oldOne ? std::vector<std::string>{}
                                                    : std::vector<std::string>{"Đéo có bông tai"})
            << c.name;
    }
    // Its period is earringDelaySeconds.
    putIn(me->bagItems, 4, 921);
    me->isFused = false;
    AA::earringDelaySeconds = 3;
    requests.clear();
    // The period is given in seconds: 3 becomes 3000 ms, and a call 2999 ms later is still held
    // back.
    clock.advance(3000);
    AA::autoEarring();
    clock.advance(2999);
    AA::autoEarring();
    EXPECT_EQ(sent(-43), 1u);
}

// The second call finds both kinds and picks 212 in place 8, although 211 lies earlier in the bag,
// so the template decides and not the order. No time passes between the two calls, so eating has
// no waiting period.
TEST_F(AssistantUpkeepTest, GrapesPreferTemplate212) {
    putIn(me->bagItems, 3, 211);
    AA::eatGrapes();
    putIn(me->bagItems, 8, 212);
    AA::eatGrapes();
    EXPECT_EQ(sentBytes(), (std::vector<Bytes>{{-43, 0, 1, 3}, {-43, 0, 1, 8}}));
    me->bagItems.assign(10, nullptr);
    AA::eatGrapes();
    EXPECT_EQ(infoLines().back(), "Không có nho trong balo");
    EXPECT_EQ(sent(-43), 2u);
}

TEST_F(AssistantUpkeepTest, AutoItemsUseEveryListedItemWhoseTimerRanOut) {
    AA::useAutoItems();  // an empty list uses nothing
    putIn(me->bagItems, 1, 380, 0, 31);
    putIn(me->bagItems, 2, 381, 0, 32);
    putIn(me->bagItems, 5, 382, 0, 33);
    putIn(me->bagItems, 7, 383, 0, 99);  // listed under another icon
    // A pair is icon and template id, and both must fit: 383 is in the bag with icon 99 but listed
    // under 34, so it is not used. 381 is skipped because a timer for its icon, 32, is still
    // running.
    AA::autoItemList = {{31, 380}, {32, 381}, {33, 382}, {34, 383}};
    Char::itemTimes.add(std::make_shared<ItemTime>(int16_t{32}, 60));
    AA::useAutoItems();
    EXPECT_EQ(sentBytes(), (std::vector<Bytes>{{-43, 0, 1, 1}, {-43, 0, 1, 5}}));
}

TEST_F(AssistantUpkeepTest, BeanTreeOnlyOnTheHomeMaps) {
    auto tree = std::make_shared<BeanTreeNpc>(4, 0, 100, 200, 4, 0);
    tree->beans = 3;
    GameScreen::beanTree = tree;
    putIn(me->boxItems, 0, 13, 6, 0, 30);
    MainCanvas::gameTick = 7;
    // Of these four maps only 22 leads to a harvest, although the tree has beans on all of them.
    for (const auto& [mapId, sent] :
         {std::pair{5, std::vector<Bytes>{}}, {24, {}}, {20, {}}, {22, {{33, 0, 4}, {32, 0, 4, 0}}}}) {
        requests.clear();
        TileMap::mapId = mapId;
        AA::harvestBeans();
        EXPECT_EQ(sentBytes(), sent) << mapId;
    }
    // A full bag waits for the chest's shortage and the counter's hundreds.
    GameScreen::beanCount = 10;
    requests.clear();
    AA::harvestBeans();
    EXPECT_TRUE(sentBytes().empty());
    me->boxItems.assign(10, nullptr);
    putIn(me->boxItems, 0, 13, 6, 0, 19);
    putIn(me->bagItems, 2, 13, 6, 0, 4);
    putIn(me->bagItems, 3, 14, 0, 0, 4);
    // With 19 in the chest, tick 400 first sends -40 for the beans in bag place 2 and then
    // harvests, while tick 100 below only harvests. The item in place 3 has type 0 instead of 6
    // and is left alone.
    MainCanvas::gameTick = 400;
    AA::harvestBeans();
    EXPECT_EQ(sentBytes(), (std::vector<Bytes>{{-40, 1, 2}, {33, 0, 4}, {32, 0, 4, 0}}));
    requests.clear();
    MainCanvas::gameTick = 100;
    AA::harvestBeans();
    EXPECT_EQ(sentBytes(), (std::vector<Bytes>{{33, 0, 4}, {32, 0, 4, 0}}));
}

TEST_F(AssistantUpkeepTest, AskingForBeansEveryThirtySeconds) {
    AA::askBeans();
    EXPECT_EQ(sent(-51), 0u);
    AA::isAskBeans = true;
    // The first request goes out at once, nothing follows at 29999 ms, and the one millisecond
    // after it completes the 30 s.
    for (const auto& [advance, count] : {std::pair{0, 1u}, {29999, 1u}, {1, 2u}}) {
        clock.advance(advance);
        AA::askBeans();
        EXPECT_EQ(sent(-51), count) << advance;
    }
    EXPECT_EQ(sentBytes().front(), (Bytes{-51, 1}));
}

TEST_F(AssistantUpkeepTest, GivingBeansAnswersOneOpenRequestOfAnotherMember) {
    me->name = "Orvenk";
    AA::isGiveBeans = true;
    addClanMessage(11, "Orvenk", 0, 5);  // mine
    addClanMessage(12, "Talisa", 5, 5);  // filled
    addClanMessage(13, "Talisa", 0, 0);  // a chat line
    addClanMessage(14, "Brumo", 1, 5);
    addClanMessage(15, "Talisa", 2, 5);
    // Requests are tried in list order and one call answers at most one. 11 carries my own name,
    // 12 has 5 of 5 and 13 asks for 0, so 14 is the first that fits; 15 is open as well but gets
    // nothing in this call.
    AA::giveBeans();
    clock.advance(749);
    AA::giveBeans();
    // The message id goes out as four bytes, high byte first. The call after 749 ms added nothing
    // to the list; one millisecond later the second request goes.
    EXPECT_EQ(sentBytes(), (std::vector<Bytes>{{-54, 0, 0, 0, 14}}));
    clock.advance(1);
    AA::giveBeans();
    EXPECT_EQ(sent(-54), 2u);
}

TEST_F(AssistantUpkeepTest, DiscipleChangeStopsWhenUnsetOrReachedElseUsesItem401) {
    struct Case {
        const char* name;
        int32_t hpTarget, planet;
        bool hasItem, discipleHere, quit;
        bool staysOn;
        const char* line;
        std::vector<Bytes> sent;
    };
    // The disciple has 800 hp, 800 mp and 80 damage against targets of 500 mp and 50 damage, so
    // the hp target decides: 500 is reached and 900 is not. While the search goes on, item 401 in
    // place 2 is used and its menu answered with choice 0. Without that item nothing is sent, yet
    // the switch stays on.
    const Case cases[] = {
        {"planet unset", 500, -1, true, true, false, false, "Auto Đổi Đệ Tử Đã Tắt", {}},
        {"target unset", 0, 1, true, true, false, false, "Auto Đổi Đệ Tử Đã Tắt", {}},
        {"quit key", 500, 1, true, true, true, false, "Auto Đổi Đệ Tử Đã Tắt", {}},
        {"reached", 500, 1, true, true, false, false, "Đệ Tử Đã Đạt Chỉ Số Yêu Cầu", {}},
        {"too weak", 900, 1, true, true, false, true, nullptr, {{-43, 0, 1, 2}, {32, 0, 5, 0}}},
        {"elsewhere", 500, 1, true, false, false, true, nullptr, {{-43, 0, 1, 2}, {32, 0, 5, 0}}},
        {"no item", 900, 1, false, true, false, true, nullptr, {}},
    };
    const auto disciple = Char::getOwnDisciple();
    disciple->maxHp = 800, disciple->maxMp = 800, disciple->damage = 80, disciple->planet = 1;
    for (const Case& c : cases) {
        requests.clear();
        // A fresh bar, since a bar drops a repeat of its newest line.
        GameScreen::infoBar = std::make_shared<InfoBar>();
        GameScreen::chars.clear();
        // My disciple stands on the map as the character with my id negated. If it is absent, as
        // in "elsewhere", good stats do not count as reached and the item is used again.
        if (c.discipleHere) addChar(-me->id, kMyX, kGroundY);
        me->bagItems.assign(10, nullptr);
        if (c.hasItem) putIn(me->bagItems, 2, 401);
        // The key state lasts from row to row, so the rows without q release it explicitly.
        c.quit ? platform::HeldKeys::press(platform::Key::Q) : platform::HeldKeys::release(platform::Key::Q);
        AA::isAutoChangeDisciple = true;
        AA::discipleHpTarget = c.hpTarget, AA::disciplePlanet = c.planet;
        AA::discipleMpTarget = 500, AA::discipleDamageTarget = 50;
        clock.advance(1000);
        AA::autoChangeDisciple();
        EXPECT_EQ(AA::isAutoChangeDisciple, c.staysOn) << c.name;
        EXPECT_EQ(sentBytes(), c.sent) << c.name;
        EXPECT_EQ(infoLines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{})
            << c.name;
        // Reaching the goal also resets all four wishes to -1, the value that counts as unset, so
        // switching on again without new targets stops at once.
        if (std::string(c.name) == "reached") {
            for (int32_t target :
                 {AA::discipleHpTarget, AA::discipleMpTarget, AA::discipleDamageTarget, AA::disciplePlanet})
                EXPECT_EQ(target, -1);
        }
    }
}

}  // namespace
