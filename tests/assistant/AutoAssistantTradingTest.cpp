/*
 * Runs the assistant's trading actions on a fake clock and compares the requests they send with
 * exact lists. Upgrade, gold claiming, gold selling and intrinsic rerolls run as AssistantTasks: a
 * test starts one under its Kind, moves time with runFor and reads sent, where an entry pairs the
 * elapsed milliseconds with the command and its payload. Buying, merging, calling the dragon and
 * consigning are plain calls, so those tests call note() afterwards to bring new requests into
 * sent. The switches, targets and time stamps are static members of AutoAssistant, so a test with
 * several cases sets them again, and empties sent, on each pass.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ChatInput.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/TradingFixture.h"
#include "assistant/TravelRunner.h"
#include "foundation/RecordStore.h"
#include "login/ServerSelectScreen.h"
#include "net/RequestSender.h"
#include "world/TileMap.h"

namespace {

using AA = AutoAssistant;
using Kind = AssistantTasks::Kind;
using platform::HeldKeys;
using platform::Key;

// The switch the loops of these tests run under: always on.
const bool kKeptOn = true;
// AssistantTasks::start takes a callable without arguments, while the loop wants its switch as a
// const bool&. The loop looks at that reference again on later ticks, so it is bound to a constant
// that outlives the task; a temporary would be gone by then.
AssistantTask claimGold() {
    return AA::claimGoldLoop(kKeptOn);
}
AssistantTask sellGold() {
    return AA::sellGoldLoop(kKeptOn);
}

// Adds a ready upgrade scene to the trading fixture. Setting the scene and starting the task are
// separate steps, so that a test can change the stars, the gold or the map before the loop's first
// round.
class AssistantTradingTest : public assistanttest::TradingFixture {
  protected:
    // The item to upgrade in bag place 3, placed for combining, at map 5 with npc 21 there.
    void setUpUpgrade(int64_t gold) {
        TileMap::mapId = 5;
        addNpc(21, 100);
        // One Item is shared by the bag, the combine list and upgradeItem. The place, 3, is the
        // last number of the expected combine request "-81 1 1 3".
        AA::upgradeItem = putInBag(300, 3);
        // This appends, so a test that calls setUpUpgrade again has to clear combineItems between
        // its cases.
        MainCanvas::panel->combineItems.add(AA::upgradeItem);
        // Two stars of the wanted five leave the loop something to do; with equal numbers it would
        // stop before its first combine.
        AA::upgradeTargetStars = 5, AA::upgradeItemStars = 2;
        me->gold = gold;
        AA::isAutoUpgrade = true;
    }
    void startUpgrade() { AssistantTasks::start(Kind::Upgrade, AA::upgradeThread); }
};

// Follows one round from start to answer: a combine every 500 ms while no menu is up, then two
// menu answers in place of further combines, and last the menu, the shown item and the input box
// put away.
TEST_F(AssistantTradingTest, UpgradeCombinesUntilTheMenuShowsThenAnswersIt) {
    setUpUpgrade(300'000'000);
    // The item and the input box are opened beforehand, so that the checks at the end can tell
    // that the loop closed them.
    MainCanvas::panel->infoItem = AA::upgradeItem;
    MainCanvas::panel->inputBox = std::make_shared<ChatInput>();
    MainCanvas::panel->inputBox->isShown = true;
    startUpgrade();
    runFor(1210, [&] {
        // The menu comes up at 1200, between the combine sent at 1000 and the one that would be
        // due at 1500, so exactly three combines are expected.
        if (elapsed == 1200) showMenu({"Nâng cấp", "Thoát"});
    });
    EXPECT_EQ(me->cx, 100) << "at npc 21";
    EXPECT_EQ(sent, (std::vector<Sent>{{0, "-81 1 1 3"}, {500, "-81 1 1 3"}, {1000, "-81 1 1 3"}}));
    sent.clear();
    // This runs from 1210 to 2110. Both answers leave at 2000, the first to npc 21 with choice 0,
    // the second with 5 in the id's place, and the exact list also proves that no combine went out
    // at 1500.
    runFor(900);
    EXPECT_EQ(sent, (std::vector<Sent>{{2000, "32 0 21 0"}, {2000, "32 0 5 0"}}));
    EXPECT_FALSE(MainCanvas::menu->isShown);
    EXPECT_EQ(MainCanvas::panel->infoItem, nullptr);
    EXPECT_FALSE(MainCanvas::panel->inputBox->isShown);
}

// Current stars equal to the target count as done. The loop reports it, drops the item and sets
// the target to -1, all without sending a combine.
TEST_F(AssistantTradingTest, UpgradeAtTheTargetStarsResetsItsItem) {
    setUpUpgrade(300'000'000);
    AA::upgradeItemStars = 5;
    startUpgrade();
    runFor(50);
    EXPECT_EQ(infoLines().back(), "Đồ Cần Đập Đã Đạt Số Sao Yêu Cầu");
    EXPECT_EQ(AA::upgradeItem, nullptr);
    EXPECT_EQ(AA::upgradeTargetStars, -1);
    EXPECT_TRUE(sentOf(-81).empty());
}

// Gold exactly at goldLowLimit is already too little. The upgrade then sends no combine and starts
// another task instead: isClaimGold picks claiming from the npc, otherwise bars are sold. The busy
// flag of the chosen task goes up with it.
TEST_F(AssistantTradingTest, UpgradeAtTheGoldLimitGoesForGold) {
    struct Case {
        bool claim;
        Kind kind;
    };
    for (const auto c : {Case{false, Kind::SellGold}, Case{true, Kind::ClaimGold}}) {
        SCOPED_TRACE(c.claim);
        setUpUpgrade(AA::goldLowLimit);
        AA::isClaimGold = c.claim;
        putInBag(457, 8, 4);
        addNpc(39, 100);
        startUpgrade();
        runFor(600);
        EXPECT_TRUE(AssistantTasks::isRunning(c.kind));
        EXPECT_TRUE(c.claim ? AA::isClaimGoldBusy : AA::isSellGoldBusy);
        EXPECT_TRUE(sentOf(-81).empty());
        // Both cases share one fixture, so the tasks, npcs and combine list of the first are
        // removed here; setUpUpgrade would otherwise add a second npc 21 and a second item.
        AssistantTasks::dropAll();
        GameScreen::npcs.clear();
        MainCanvas::panel->combineItems.clear();
        sent.clear();
    }
}

// Away from map 5 the loop asks TravelRunner for a journey there rather than combining. A journey
// stopped from outside does not end the upgrade: within 300 ms the target is map 5 again.
TEST_F(AssistantTradingTest, UpgradeOffMapFiveTravelsAndStartsOverWhenTheJourneyStops) {
    setUpUpgrade(300'000'000);
    TileMap::mapId = 42;
    startUpgrade();
    runFor(300);
    EXPECT_EQ(TravelRunner::targetMapId.load(), 5);
    EXPECT_TRUE(AutoTravel::isTravelling);
    TravelRunner::stop();
    runFor(300);
    EXPECT_EQ(TravelRunner::targetMapId.load(), 5) << "a new journey";
    EXPECT_TRUE(sentOf(-81).empty());
}

TEST_F(AssistantTradingTest, UpgradeSwitchedOffEndsAndAQuickRestartLeavesOneLoop) {
    setUpUpgrade(300'000'000);
    startUpgrade();
    runFor(100);
    // The switch goes off and on with no tick between, so the running loop cannot notice it. A
    // second loop beside the first would add its own combines to those at 0, 500 and 1000 and push
    // the total past three.
    AA::isAutoUpgrade = false;
    AA::isAutoUpgrade = true;
    startUpgrade();
    runFor(1000);
    // One loop: one combine every 500 ms.
    EXPECT_EQ(sentOf(-81).size(), 3u);
    AA::isAutoUpgrade = false;
    // 600 ms is longer than the 500 ms between two rounds, so the loop wakes at least once and
    // finds its switch off.
    runFor(600);
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::Upgrade));
}

// The menu captions decide which choice is confirmed. The task then stays alive and busy until my
// gold has risen, and it closes the menu when it ends.
TEST_F(AssistantTradingTest, ClaimingConfirmsTheFirstGoldCaptionThenEveryClaim) {
    struct Case {
        std::vector<std::string> captions;
        std::vector<std::string> confirms;
    };
    // The last number of a confirm is the caption's place counted from 0. The first menu confirms
    // place 2 twice, the second place 1 and then place 2, the third place 1 once, and the last
    // nothing, because neither of its captions matches.
    const Case cases[] = {
        {{"Nói chuyện", "Cửa hàng", "Nhận Vàng"}, {"32 0 30 2", "32 0 30 2"}},
        {{"Nói chuyện", "Mua đồ và quà", "Nhận thưởng"}, {"32 0 30 1", "32 0 30 2"}},
        {{"Thoát", "Đổi 1 Tỷ", "Đổi 500"}, {"32 0 30 1"}},
        {{"Thoát", "Cửa hàng"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captions.front() + " " + c.captions.back());
        AA::goldNpcId = 30;
        addNpc(30, 100, "Bà hạt");
        me->gold = 1000;
        AssistantTasks::start(Kind::ClaimGold, claimGold);
        // Plays the server's part: once the npc has been opened with command 33, the same menu
        // comes back each time the loop has closed it.
        runFor(6000, [&] {
            if (!sentOf(33).empty() && !MainCanvas::menu->isShown) showMenu(c.captions);
        });
        EXPECT_EQ(sentOf(33).front(), "33 0 30");
        EXPECT_EQ(sentOf(32), c.confirms);
        EXPECT_TRUE(AA::isClaimGoldBusy);
        // Going from 1000 to two billion gold is what lets the loop finish; the fake server itself
        // gives nothing.
        me->gold = 2'000'000'000;
        runFor(5000);
        EXPECT_FALSE(AssistantTasks::isRunning(Kind::ClaimGold));
        EXPECT_FALSE(AA::isClaimGoldBusy);
        EXPECT_FALSE(MainCanvas::menu->isShown);
        GameScreen::npcs.clear();
        sent.clear();
    }
}

// The switch here is a constant true, and the 4.5 s of this test are far from the 30 s limit, so
// the held key is left as the thing that ends the task and clears its busy flag.
TEST_F(AssistantTradingTest, ClaimingEndsWhileQIsHeld) {
    AA::goldNpcId = 30;
    addNpc(30, 100);
    AssistantTasks::start(Kind::ClaimGold, claimGold);
    runFor(1500, [&] {
        if (!sentOf(33).empty()) showMenu({"Nói chuyện"});
    });
    HeldKeys::press(Key::Q);
    runFor(3000);
    EXPECT_FALSE(AA::isClaimGoldBusy);
}

// The loops a switch started end when it goes off; against a server that gives nothing they end after
// 30 s in which neither my gold, my gold bars nor my map changed, with a line saying so.
TEST_F(AssistantTradingTest, GoldLoopsEndWithTheirSwitchOrWhenNothingComes) {
    // The busy flag and the loop are held as pointers, so that one body can serve claiming and
    // selling. An empty line means that the message is not checked.
    struct Case {
        const char* name;
        Kind kind;
        bool* busy;
        AssistantTask (*loop)(const bool&);
        bool switchedOff;
        std::string line;
    };
    const std::vector<Case> cases{
        {"claim, switched off", Kind::ClaimGold, &AA::isClaimGoldBusy, AA::claimGoldLoop, true, ""},
        {"sell, switched off", Kind::SellGold, &AA::isSellGoldBusy, AA::sellGoldLoop, true, ""},
        {"claim, nothing comes", Kind::ClaimGold, &AA::isClaimGoldBusy, AA::claimGoldLoop, false,
         "Không nhận được vàng trong 30 giây: dừng nhận vàng"},
        {"sell, nothing comes", Kind::SellGold, &AA::isSellGoldBusy, AA::sellGoldLoop, false,
         "Không bán được vàng trong 30 giây: dừng bán vàng"},
    };
    TileMap::mapId = 5;
    AA::goldNpcId = 30;
    addNpc(30, 100, "Bà hạt");
    addNpc(39, 200);
    putInBag(457, 6, 2);
    me->gold = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old lines go first, so that back() can only be a line of this case.
        GameScreen::infoBar->lines.clear();
        AA::isAutoLuckySpin = true;
        const auto loop = c.loop;
        // The lambda hands the loop a reference to the static switch itself, so setting
        // isAutoLuckySpin to false further down reaches the task while it runs.
        AssistantTasks::start(c.kind, [loop] { return loop(AA::isAutoLuckySpin); });
        runFor(3000);
        ASSERT_TRUE(AssistantTasks::isRunning(c.kind));
        ASSERT_TRUE(*c.busy);
        if (c.switchedOff) {
            AA::isAutoLuckySpin = false;
            runFor(2000);
        } else {
            // Together with the first 3 s this makes 29 s, just inside the limit; the 3 s after it
            // bring the total to 32 s and past it.
            runFor(26'000);
            EXPECT_TRUE(AssistantTasks::isRunning(c.kind)) << "still within 30 s";
            runFor(3000);
        }
        EXPECT_FALSE(AssistantTasks::isRunning(c.kind));
        EXPECT_FALSE(*c.busy);
        if (!c.line.empty()) {
            EXPECT_EQ(infoLines().back(), c.line);
        }
    }
}

// Without npcs the planet number serves as the template id. With npcs the name decides: 11 stands
// before 12 in the list and is still passed over, and planet 2 no longer matters.
TEST_F(AssistantTradingTest, GoldNpcByNameSkipsChestsAndBeans) {
    me->planet = 2;
    EXPECT_EQ(AA::goldNpcTemplateId(), 2) << "my planet without npcs";
    addNpc(11, 100, "Thợ Rèn");
    addNpc(12, 200, "Ông Mù");
    addNpc(13, 300, " Rương đồ ");
    addNpc(14, 400, "Cây Đậu");
    EXPECT_EQ(AA::goldNpcTemplateId(), 12);
}

// Selling has four ways to end, each with its own line: no bar left during an upgrade, no bar left
// otherwise, enough gold, and the held key.
TEST_F(AssistantTradingTest, SellingSellsABarEverySecondUntilRichOrOutOfBars) {
    TileMap::mapId = 5;
    addNpc(39, 100);
    putInBag(457, 6, 2);
    me->gold = 1'500'000'000;
    AA::isAutoUpgrade = true;
    AssistantTasks::start(Kind::SellGold, sellGold);
    runFor(2050);
    // The last number is the bag place of the bar. Three sales go out for a stack of two because
    // no server answer lowers the quantity here; the loop looks at the bag and does not count its
    // own requests.
    EXPECT_EQ(sent, (std::vector<Sent>{{0, "7 1 1 0 6"}, {1000, "7 1 1 0 6"}, {2000, "7 1 1 0 6"}}));
    EXPECT_TRUE(AA::isSellGoldBusy);
    // Emptying the place stands for the last bar being sold. As isAutoUpgrade is on, the loop also
    // switches the upgrade off and reports that; with the switch off, the same shortage gives "Hết
    // vàng" below.
    me->bagItems[6] = nullptr;
    runFor(1000);
    EXPECT_EQ(infoLines().back(), "Đập đồ đã tắt do bạn quá nghèo :v");
    EXPECT_FALSE(AA::isAutoUpgrade);
    EXPECT_FALSE(AA::isSellGoldBusy);

    // A bag without the item to sell is out of gold too, and nothing goes out.
    sent.clear();
    putInBag(457, 6, 2);
    AA::sellItemId = 999;
    AssistantTasks::start(Kind::SellGold, sellGold);
    runFor(100);
    EXPECT_EQ(infoLines().back(), "Hết vàng");
    EXPECT_TRUE(sentOf(7).empty());

    // Rich enough, and "q" before the start.
    AA::sellItemId = 457;
    // One more than the 1'500'000'000 that still sold above, so the limit itself does not yet
    // count as rich.
    me->gold = 1'500'000'001;
    AssistantTasks::start(Kind::SellGold, sellGold);
    runFor(600);
    EXPECT_EQ(infoLines().back(), "Đã bán xong");
    // My gold is still above the limit, yet the line is the one for stopping: the key is looked at
    // before the gold.
    HeldKeys::press(Key::Q);
    AssistantTasks::start(Kind::SellGold, sellGold);
    runFor(1000);
    EXPECT_EQ(infoLines().back(), "Dừng bán vàng");
    EXPECT_TRUE(sentOf(7).empty());
}

// A reroll sends three requests in the same tick, the first time 1000 ms after the start. The loop
// ends when the shown text has the wanted words and the percent reaches the target, when q is
// held, or at once when no target is set.
TEST_F(AssistantTradingTest, IntrinsicRerollsUntilItsStopAndSwitchesOff) {
    struct Case {
        std::string name;
        int32_t target;
        std::function<void()> stop;
        std::string line;
    };
    const Case cases[] = {
        {"found", 20,
         [] {
             TabPanel::intrinsicText = "Tăng sức đánh 25%";
             AA::intrinsicPercent = 25;
         },
         "Đã Ra Nội Tại Cần Mở"},
        {"quit", 20, [] { HeldKeys::press(Key::Q); }, "Auto Mở Nội Tại Đã Tắt"},
        {"no target", 0, [] {}, "Chưa set up chỉ số nội tại"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected times count from the start of the case, so the elapsed time of the one
        // before must not carry over.
        elapsed = 0;
        AA::isAutoOpenIntrinsic = true;
        AA::wantedIntrinsic = "sức đánh";
        AA::intrinsicTargetPercent = c.target;
        // The text already matches the wanted words, but 10 is below the target of 20, so the loop
        // rerolls; the first case then raises it to 25 and ends it.
        TabPanel::intrinsicText = "Tăng sức đánh 10%";
        AA::intrinsicPercent = 10;
        AssistantTasks::start(Kind::Intrinsic, AA::intrinsicThread);
        runFor(1450);
        if (c.target > 0) {
            EXPECT_EQ(sent, (std::vector<Sent>{{1000, "112 0"}, {1000, "32 0 5 2"}, {1000, "32 0 5 0"}}));
        }
        c.stop();
        runFor(800);
        EXPECT_EQ(infoLines().back(), c.line);
        EXPECT_FALSE(AA::isAutoOpenIntrinsic);
        EXPECT_FALSE(AssistantTasks::isRunning(Kind::Intrinsic));
        // A key still held would end the next case with the wrong line.
        HeldKeys::releaseAll();
        sent.clear();
    }
}

// The server family is told by the extra server entry (the record "ServerAdd", else the built-in one),
// which the server's list message does not change.
TEST_F(AssistantTradingTest, IntrinsicRerollsByTheExtraServerEntry) {
    struct Case {
        const char* name;
        std::optional<std::string> record;
        std::string listFromServer;
        std::string firstChoice;
    };
    // The cases set the two sources against each other. The name in the stored record changes the
    // first choice to 1, while the same name in the server's list leaves it at 2.
    const std::vector<Case> cases{
        {"stored entry", "Orvessa 1:10.0.0.1:14445:0,0,0|5", "Khác:1.2.3.4:14445:0,0,0", "32 0 5 1"},
        {"server's list only", std::nullopt, "Orvessa:1.2.3.4:14445:0,0,0", "32 0 5 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.record) RecordStore::saveString("ServerAdd", *c.record);
        ServerSelectScreen::builtInList = c.listFromServer;
        me->gold = 50'000'000;
        AA::isAutoOpenIntrinsic = true;
        AA::intrinsicTargetPercent = 20;
        AssistantTasks::start(Kind::Intrinsic, AA::intrinsicThread);
        runFor(1050);
        const auto confirms = sentOf(32);
        ASSERT_FALSE(confirms.empty());
        EXPECT_EQ(confirms.front(), c.firstChoice);
        AA::isAutoOpenIntrinsic = false;
        // Gives the loop time to see its switch off and end before the next case starts one of the
        // same Kind.
        runFor(3000);
        // The second case depends on there being no record, so the first must not leave its own
        // behind.
        RecordStore::deleteRecord("ServerAdd");
        sent.clear();
    }
}

// The two stacks make 4'000'000'000, beyond the 2'147'483'647 that an int32_t holds, so the sum
// has to be 64 bits wide. The five items of template 12 are not counted.
TEST_F(AssistantTradingTest, GoldBarsAddUpPastAnInt) {
    putInBag(457, 1, 2'000'000'000);
    putInBag(457, 2, 2'000'000'000);
    putInBag(12, 3, 5);
    EXPECT_EQ(AA::goldBarCount(), int64_t{4'000'000'000});
}

// The bounds are a start and an excluded end, counted in characters: in "Tăng sức 25%" the s is 5
// and the ứ is 6, so 5 to 7 gives "sứ". Counted in UTF-8 bytes the two-byte ă would shift this by
// one. An end of 40 is cut to the length and a start of -2 is raised to 0.
TEST_F(AssistantTradingTest, SubstringCountsCodePoints) {
    EXPECT_EQ(AA::substringOf(5, 7, "Tăng sức 25%"), "sứ");
    EXPECT_EQ(AA::substringOf(9, 40, "Tăng sức 25%"), "25%");
    EXPECT_EQ(AA::substringOf(-2, 1, "Tăng"), "T");
}

TEST_F(AssistantTradingTest, BuyingSendsOneRequestEveryPeriodUntilTheCountIsDone) {
    AA::buyItem = putInBag(190, 0);
    AA::buyCount = 3;
    MainCanvas::panel->infoItem = AA::buyItem;
    AA::buyItem->gemPrice = 5;
    // Calls come every 250 ms but only every third one sends, which shows the 750 ms period.
    for (int64_t t = 0; t <= 2000; t += 250) {
        AA::autoBuy();
        note();
        clock.advance(250);
        elapsed += 250;
    }
    // The payload is money type 1, as only the gem price is set, then template id 190 as two
    // signed bytes: 0 and 190 - 256 = -66.
    EXPECT_EQ(sent, (std::vector<Sent>{{0, "6 1 0 -66"}, {750, "6 1 0 -66"}, {1500, "6 1 0 -66"}}));
    EXPECT_EQ(infoLines().back(), "Đã Mua Xong !");
    EXPECT_EQ(AA::buyItem, nullptr);
}

// Prices are tried in the order gold, gems, third, and the first above zero decides, so 10, 5, 7
// gives 0. Zero and negative prices count as unset, and -1 means that there is nothing to pay
// with.
TEST_F(AssistantTradingTest, MoneyTypeOfTheShownItem) {
    struct Case {
        int32_t gold, gems;
        int64_t third;
        int8_t type;
    };
    const Case cases[] = {{10, 5, 7, 0}, {0, 5, 7, 1}, {0, 0, 7, 3}, {0, 0, 0, -1}, {-1, -1, 0, -1}};
    EXPECT_EQ(AA::buyMoneyType(), -1) << "no item shown";
    for (const auto& c : cases) {
        auto item = std::make_shared<Item>();
        item->goldPrice = c.gold, item->gemPrice = c.gems, item->potentialPrice = c.third;
        MainCanvas::panel->infoItem = item;
        EXPECT_EQ(AA::buyMoneyType(), c.type) << c.gold << " " << c.gems << " " << c.third;
    }
}

TEST_F(AssistantTradingTest, MergingBallsNeedsSevenAndNpc21) {
    struct Case {
        int32_t quantity;
        bool npc;
        std::vector<std::string> sent;
    };
    const Case cases[] = {{6, true, {}}, {7, false, {}}, {7, true, {"-81 1 1 4", "32 0 21 0"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        AA::isAutoMergeBalls = true;
        // Clears the time of the last merge, so that the waiting period cannot hide a send in the
        // next case.
        AA::lastMergeBallsMs = 0;
        const auto ball = putInBag(16, 4, c.quantity);
        MainCanvas::panel->combineItems.clear();
        MainCanvas::panel->combineItems.add(ball);
        GameScreen::npcs.clear();
        if (c.npc) addNpc(21, 100);
        AA::autoMergeBalls();
        note();
        std::vector<std::string> whats;
        for (const auto& s : sent) whats.push_back(s.what);
        EXPECT_EQ(whats, c.sent);
        sent.clear();
    }
}

// The ball's template id is 13 plus its stars: for 2 stars the loop uses template 15 in place 5
// and leaves template 14 in place 2 alone. A missing ball sends nothing and keeps the switch on,
// while 4 stars or a map that is no village turns it off with a line.
TEST_F(AssistantTradingTest, DragonUsesTheBallOfItsStarsInAVillage) {
    struct Case {
        int32_t map, stars;
        bool ball;
        std::vector<std::string> sent;
        std::string line;
        bool on;
    };
    const Case cases[] = {
        {7, 2, true, {"-43 0 1 5", "32 0 5 0"}, "", true},
        {7, 2, false, {}, "", true},
        {7, 4, true, {}, "Không thể gọi rồng 4 sao", false},
        {3, 2, true, {}, "Auto gọi rồng đã tắt do không đứng ở làng", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + " " + std::to_string(c.stars));
        TileMap::mapId = c.map;
        AA::isAutoCallDragon = true;
        AA::summonBallStars = c.stars;
        AA::lastCallDragonMs = 0;
        me->bagItems.clear();
        putInBag(14, 2);
        if (c.ball) putInBag(15, 5);
        showMenu({"Ước 1 sao", "Ước 2 sao"});
        infoLines().clear();
        AA::autoCallDragon();
        note();
        std::vector<std::string> whats;
        for (const auto& s : sent) whats.push_back(s.what);
        EXPECT_EQ(whats, c.sent);
        EXPECT_EQ(AA::isAutoCallDragon, c.on);
        if (!c.line.empty()) {
            EXPECT_EQ(infoLines().back(), c.line);
        }
        if (c.stars == 4) {
            EXPECT_EQ(AA::summonBallStars, 0);
        }
        sent.clear();
    }
}

TEST_F(AssistantTradingTest, ConsigningRepeatsTheLastOneOrSwitchesOff) {
    AA::isAutoConsign = true;
    RequestSender::lastConsignAction = 1, RequestSender::lastConsignItemId = 9, RequestSender::lastConsignKind = 0;
    RequestSender::lastConsignPrice = 5000, RequestSender::lastConsignQuantity = 2;
    AA::autoConsign();
    note();
    ASSERT_EQ(sentOf(-100).size(), 1u);
    // Sends the same five values by hand, so that the automatic request can be compared with it
    // byte for byte.
    RequestSender::getInstance().sendConsignment(1, 9, 0, 5000, 2);
    note();
    EXPECT_EQ(sentOf(-100).at(0), sentOf(-100).at(1)) << "the five remembered values";
    AA::autoConsign();
    EXPECT_EQ(sentOf(-100).size(), 2u) << "750 ms apart";

    // A quantity of 0 stands for no earlier consignment to repeat. The clock moves a full period
    // on, so it is the missing quantity and not the wait that holds the request back.
    RequestSender::lastConsignQuantity = 0;
    clock.advance(750);
    AA::autoConsign();
    note();
    EXPECT_EQ(sentOf(-100).size(), 2u);
    const auto& lines = infoLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Kí gửi trước 1 lần đã");
    EXPECT_EQ(lines.back(), "Auto kí gửi đã tắt");
    EXPECT_FALSE(AA::isAutoConsign);
}

}  // namespace
