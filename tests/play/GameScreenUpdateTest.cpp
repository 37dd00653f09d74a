/*
 * Runs whole ticks of the play screen over a loaded map and checks the order of the world's steps,
 * what is lost when one of them throws, and the counters that run across ticks. Spies stand in for
 * characters, mobs, ships and effects and append to one trace, which is then compared as a whole.
 * Nearly all the state is static, so a test sets its start values before the first tick, and
 * several put a marker value in a field to see whether a step wrote to it. Timed cases steer a
 * FakeClock or set timeNow directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/EffectBase.h"
#include "actors/TransportShip.h"
#include "assistant/InfoBar.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/NamedImageCache.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/PlayScreenFixture.h"
#include "support/CapturingSession.h"
#include "support/FakeClock.h"

namespace {

using Trace = std::vector<std::string>;

// Spies that write their name into a shared trace when updated; one may be told to fail.
template <class Base>
class Spy : public Base {
  public:
    // What follows the name goes on to the base's constructor, so one template serves bases with
    // and without constructor arguments.
    template <class... Args>
    Spy(Trace& trace, std::string name, Args&&... args)
        : Base(std::forward<Args>(args)...), trace(trace), name(std::move(name)) {}
    // The base's update is not called, so a spy neither moves nor takes itself off a list. The
    // name is noted before the throw, which keeps a failing step visible in the trace.
    void update() override {
        trace.push_back(name);
        if (fails) throw std::runtime_error("update failed");
    }
    // Held by reference so that all spies of a test write into one sequence; it has to outlive
    // every update of the spy.
    Trace& trace;
    std::string name;
    bool fails = false;
};

// Returns the spy's own type, not the base's, so that a test can still set `fails`.
template <class Base, class... Args>
std::shared_ptr<Spy<Base>> spy(Trace& trace, const std::string& name, Args&&... args) {
    return std::make_shared<Spy<Base>>(trace, name, std::forward<Args>(args)...);
}

// A character that notes where the camera stood when it was updated.
class CameraWatcher : public Char {
  public:
    // Called in the characters' step, so `seen` shows whether the camera had already moved by
    // then.
    void update() override { seen = GameScreen::cmx; }
    int32_t seen = 0;
};

class WorldUpdateTest : public playtest::PlayScreenFixture {
  protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        // At 24 px a tile the map is 2400 px wide. With my character at x 1000 the 480 px view is
        // away from both edges, so no clamp disturbs the camera's steps.
        loadMap(100, 40, 480, 320);
        const auto me = Char::getOwnCharacter();
        me->cx = 1000;
        me->cy = 400;
        GameScreen::loadCamera(true, -1, -1);
    }
    // The cache table and the time are static and would reach the next test.
    void TearDown() override {
        NamedImageCache::table.clear();
        MainCanvas::timeNow = 0;
        PlayScreenFixture::TearDown();
    }
    Trace trace;
};

TEST_F(WorldUpdateTest, StepsRunInTheirOrder) {
    GameScreen::chars.add(spy<Char>(trace, "char 1"));
    GameScreen::chars.add(spy<Char>(trace, "char 2"));
    TransportShip::ships.add(spy<TransportShip>(trace, "ship", 0, 5, 0, 1, 1, false, 0));
    GameScreen::mobs.add(spy<Mob>(trace, "mob"));
    GameScreen::npcs.add(spy<Npc>(trace, "npc"));
    GameScreen::items.add(spy<MapItem>(trace, "item", int16_t{1}, int16_t{0}, 0, 0, 0, 0));
    // Put in the live list and in the removal queue at once: its name must not show up in the
    // trace, which proves that the queue is emptied before the effects are updated.
    const auto ended = spy<EffectBase>(trace, "ended effect");
    EffectBase::worldEffects.add(ended);
    EffectBase::removeQueue.add(ended);
    EffectBase::worldEffects.add(spy<EffectBase>(trace, "world effect"));
    EffectBase::worldEffectsLate.add(spy<EffectBase>(trace, "late effect"));
    EffectBase::detailEffects.add(spy<EffectBase>(trace, "detail effect"));
    EffectBase::groundEffects.add(spy<EffectBase>(trace, "ground effect"));
    EffectBase::targetEffects.add(spy<EffectBase>(trace, "target effect"));
    GameScreen::secondChar = spy<Char>(trace, "second char");
    Char::itemTimes.add(spy<ItemTime>(trace, "item timer"));
    GameScreen::smallTimers.add(spy<ItemTime>(trace, "small timer"));
    // The camera moves before the characters.
    const int32_t cameraBefore = GameScreen::cmx;
    GameScreen::camTargetX = cameraBefore + 40;
    const auto watcher = std::make_shared<CameraWatcher>();
    // Goes in at the front, so it is updated ahead of the other characters.
    GameScreen::chars.insertAt(watcher, 0);
    tick();

    EXPECT_EQ(trace, (Trace{"char 1", "char 2", "ship", "mob", "npc", "item", "world effect", "late effect",
                            "detail effect", "ground effect", "target effect", "second char", "item timer",
                            "small timer"}));
    // The camera covers a quarter of its distance in a tick, 40 / 4 = 10. Had it moved after the
    // characters, the watcher would have seen the old position.
    EXPECT_EQ(watcher->seen, cameraBefore + 10);
    EXPECT_FALSE(EffectBase::worldEffects.contains(ended));
    EXPECT_EQ(EffectBase::removeQueue.size(), 0);
    EXPECT_EQ(GameScreen::getInstance()->phase4, 1);
}

// Every ship ends on its first frame and takes itself off the list: the next ship still has its frame.
TEST_F(WorldUpdateTest, EveryShipEndsOnItsFirstFrameThoughEachRemovesItself) {
    // Unlike Spy this runs the real update after noting the name, since that is where a ship
    // removes itself.
    struct NotedShip : TransportShip {
        NotedShip(Trace& trace, std::string name)
            : TransportShip(0, 5, 0, 1, 1, false, 0), trace(trace), name(name) {}
        void update() override {
            trace.push_back(name);
            TransportShip::update();
        }
        Trace& trace;
        std::string name;
    };
    for (const char* name : {"ship 1", "ship 2", "ship 3"})
        TransportShip::ships.add(std::make_shared<NotedShip>(trace, name));
    tick();
    // A plain forward index loop would lose one: when ship 1 leaves, ship 2 slides to index 0
    // while the loop goes on to index 1, giving "ship 1", "ship 3".
    EXPECT_EQ(trace, (Trace{"ship 1", "ship 2", "ship 3"}));
    EXPECT_EQ(TransportShip::ships.size(), 0);
}

TEST_F(WorldUpdateTest, AFailureDropsTheRestOfTheTickOnly) {
    const auto failing = spy<Char>(trace, "char");
    failing->fails = true;
    GameScreen::chars.add(failing);
    GameScreen::mobs.add(spy<Mob>(trace, "mob"));
    GameScreen::holdReleaseTicks = 5;
    // A cache entry idle for 11 minutes, dropped on tick 1000 after the guarded steps.
    MainCanvas::timeNow = 20 * 60 * 1000;
    auto idle = std::make_shared<FrameImage>();
    // In seconds, while timeNow is in milliseconds: 1200 s now less 540 s leaves 660 s idle.
    idle->lastUsed = 9 * 60;
    NamedImageCache::table.put(std::string("idle"), idle);
    // The tick raises the counter first, so the step sees 1000.
    MainCanvas::gameTick = 999;

    tick();
    // The mob is missing because its step comes after the character that threw.
    EXPECT_EQ(trace, (Trace{"char"}));
    EXPECT_EQ(GameScreen::holdReleaseTicks, 4) << "steps before the failure ran";
    // phase4 is advanced behind the failing step, so it stays at 0 until a tick runs through.
    EXPECT_EQ(GameScreen::getInstance()->phase4, 0);
    EXPECT_EQ(NamedImageCache::table.size(), 0) << "the step after the guarded block still ran";

    failing->fails = false;
    tick();
    // The trace is not cleared between ticks; its first "char" is from the failed one.
    EXPECT_EQ(trace, (Trace{"char", "char", "mob"}));
    EXPECT_EQ(GameScreen::getInstance()->phase4, 1);
}

TEST_F(WorldUpdateTest, HundredMovesReportTheSecondsOfTheirWindow) {
    testsupport::FakeClock clock;
    testsupport::CapturingSession session;
    const auto me = Char::getOwnCharacter();
    const auto move = [&me] {
        // Shifts me by a pixel each time, so that no two moves report the same position.
        me->cx += 1;
        RequestSender::getInstance().sendCharMove();
    };
    move();
    ASSERT_EQ(GameScreen::timingState, 1);
    tick();
    clock.advance(700);
    // The window starts at this tick and not at the first one: 3600 ms make 3 whole seconds,
    // whereas counting the 700 ms as well would make 4300 ms and report 4.
    tick();  // the last tick that sees the count at 1
    // Together with the first move these make the hundred that closes the window.
    for (int i = 0; i < 99; ++i) move();
    clock.advance(3600);
    tick();
    const auto reports = session.withCommand(-78);
    ASSERT_EQ(reports.size(), 1u);
    // The seconds travel as a four-byte integer, highest byte first.
    EXPECT_EQ(reports[0].payload, (std::vector<int8_t>{0, 0, 0, 3}));
    EXPECT_EQ(GameScreen::timingState, 0);
    // The state is back at 0, so a further tick must not report the window again.
    tick();
    EXPECT_EQ(session.withCommand(-78).size(), 1u);
}

TEST_F(WorldUpdateTest, HoldReleaseLetsTheQueueFlowOnItsLastTick) {
    MessageDispatcher::isQueueOnHold = true;
    GameScreen::holdReleaseTicks = 3;
    // Two ticks bring the count from 3 to 1 with the queue still held; the third reaches 0 and
    // frees it.
    tick(2);
    EXPECT_TRUE(MessageDispatcher::isQueueOnHold);
    tick();
    EXPECT_FALSE(MessageDispatcher::isQueueOnHold);
    EXPECT_EQ(GameScreen::holdReleaseTicks, 0);
}

TEST_F(WorldUpdateTest, OneOnScreenSkillHidesTheBarOnTouchScreens) {
    struct Case {
        std::vector<size_t> slots;
        bool touch;
        int32_t expected;
    };
    // The bar leaves the screen just when slot 0 is the only filled one and touch is on; 7 in the
    // other rows means the position was not touched.
    for (const auto& c :
         {Case{{0}, true, -200}, Case{{0}, false, 7}, Case{{1}, true, 7}, Case{{0, 3}, true, 7}}) {
        // The slots are static, so those filled in the round before have to go first.
        GameScreen::onScreenSkills.fill(nullptr);
        for (const size_t slot : c.slots) GameScreen::onScreenSkills[slot] = std::make_shared<Skill>();
        MainCanvas::isTouch = c.touch;
        GameScreen::skillBarX = 7;
        tick();
        EXPECT_EQ(GameScreen::skillBarX, c.expected) << c.slots.size() << " " << c.touch;
    }
    MainCanvas::isTouch = false;
}

TEST_F(WorldUpdateTest, PeriodicJobsFollowTheTickCounter) {
    struct Case {
        int32_t tick, mapId;
        bool purged;
        int32_t shake;
    };
    MainCanvas::timeNow = 20 * 60 * 1000;
    // The purge runs at 1000 and 5000 but not at 3000, so it does not follow every thousandth
    // tick. The shake needs both map 137 and a fitting tick: 0 and 100 start it, 150 does not.
    for (const Case c :
         {Case{1000, 1, true, 0}, Case{5000, 1, true, 0}, Case{3000, 1, false, 0}, Case{0, 137, false, 30},
          Case{100, 137, false, 30}, Case{150, 137, false, 0}, Case{100, 1, false, 0}}) {
        auto idle = std::make_shared<FrameImage>();
        // Idle for the full 20 minutes, so whether it goes depends on the tick number alone.
        idle->lastUsed = 0;
        NamedImageCache::table.put(std::string("idle"), idle);
        TileMap::mapId = c.mapId;
        GameScreen::shakeCount = 0;
        MainCanvas::gameTick = c.tick;
        // Calls update() directly, because tick() would raise gameTick past the number under test.
        GameScreen::getInstance()->update();
        EXPECT_EQ(NamedImageCache::table.size() == 0, c.purged) << c.tick;
        EXPECT_EQ(GameScreen::shakeCount, c.shake) << c.tick << " on map " << c.mapId;
    }
}

TEST_F(WorldUpdateTest, FocusKeysAreTakenUnlessThePanelIsOpen) {
    MainCanvas::panel = std::make_shared<TabPanel>();
    struct Case {
        size_t key;
        bool panelShown, cleared;
    };
    // An open panel keeps key 13 for itself, yet key 16 is taken even then.
    for (const Case c :
         {Case{16, true, true}, Case{13, false, true}, Case{13, true, false}, Case{17, false, true}}) {
        MainCanvas::panel->isShow = c.panelShown;
        MainCanvas::isKeyPressed.fill(false);
        MainCanvas::isKeyPressed[c.key] = true;
        tick();
        EXPECT_EQ(!MainCanvas::isKeyPressed[c.key], c.cleared) << c.key;
    }
}

TEST_F(WorldUpdateTest, BarsFallByHalfTheGapAndAHeldBarWaits) {
    const auto screen = GameScreen::getInstance();
    const auto me = Char::getOwnCharacter();
    me->maxHp = me->maxMp = 100;
    me->hp = 20;
    me->mp = 50;
    screen->shownHp = 100;
    screen->shownMp = 10;
    std::vector<int32_t> shown;
    for (int i = 0; i < 9; ++i) {
        tick();
        shown.push_back(screen->shownHp);
    }
    // Each tick takes half the gap, rounded down but at least 1: from 100 to 20 the gap is 80, so
    // 40 goes; from 25 the gap of 5 takes 2, giving 23; from 21 half of 1 is 0, so the minimum
    // brings it to 20, where it stays.
    EXPECT_EQ(shown, (std::vector<int32_t>{60, 40, 30, 25, 23, 22, 21, 20, 20}));
    EXPECT_EQ(screen->shownMp, 50) << "a rise shows at once";

    me->hp = 0;
    screen->hpBarHold = true;
    GameScreen::mpBarHold = true;
    me->mp = 0;
    // A hold lasts 20 ticks: 19 pass with both bars still, and the twentieth only clears the
    // flags.
    tick(19);
    EXPECT_EQ(screen->shownHp, 20);
    EXPECT_EQ(screen->shownMp, 50);
    tick();
    EXPECT_FALSE(screen->hpBarHold);
    EXPECT_FALSE(GameScreen::mpBarHold);
    EXPECT_EQ(screen->shownHp, 20) << "the tick that ends the hold does not move the bar";
    tick();
    EXPECT_EQ(screen->shownHp, 10);
    EXPECT_EQ(screen->shownMp, 25);
}

TEST_F(WorldUpdateTest, LuckyNumbersSettleOneAfterTheOther) {
    testsupport::FakeClock clock;
    GameScreen::infoBar = std::make_shared<InfoBar>();
    // The clock is never advanced here, so the time limit of a draw cannot end it.
    const auto screen = GameScreen::getInstance();
    // The targets are the characters' codes, 0 to 9.
    screen->startLetterEffect(std::string{'\x03', '\x07'}, "done");
    int32_t ticks = 0;
    // letterIndex counts the settled numbers. The bound makes a draw that never settles fail the
    // assertion below instead of looping for ever.
    while (screen->letterIndex < 2 && ticks < 5000) {
        tick();
        ++ticks;
    }
    ASSERT_EQ(screen->letterIndex, 2);
    EXPECT_EQ(screen->letterValues, (std::vector<int32_t>{3, 7}));
    // The line waits for the hundredth tick after the last number has settled.
    tick(99);
    EXPECT_TRUE(GameScreen::infoBar->lines.empty());
    tick();
    EXPECT_EQ(GameScreen::infoBar->lines, (std::vector<std::string>{"done"}));
    EXPECT_EQ(screen->letterTicks, 0);
}

TEST_F(WorldUpdateTest, LuckyNumbersThatNeverSettleEndAfterTwentySeconds) {
    testsupport::FakeClock clock;
    GameScreen::infoBar = std::make_shared<InfoBar>();
    const auto screen = GameScreen::getInstance();
    screen->infoText = "draw";
    // The codes of these letters, 65 and 66, lie outside 0 to 9, so no rolled number can match
    // them.
    screen->startLetterEffect("AB", "Results");
    for (int i = 0; i < 21; ++i) {
        // Slightly over a second, so that every tick counts one more.
        clock.advance(1001);
        tick();
    }
    EXPECT_EQ(GameScreen::letterSeconds, 21);
    // Past the limit the targets are put in place without having been rolled.
    EXPECT_EQ(screen->letterValues, (std::vector<int32_t>{'A', 'B'}));
    // The tick that ended the draw already counts as the first of the hundred: 1 + 98 leaves the
    // line one tick away.
    tick(98);
    EXPECT_TRUE(GameScreen::infoBar->lines.empty());
    tick();
    EXPECT_EQ(GameScreen::infoBar->lines, (std::vector<std::string>{"Results"}));
    EXPECT_TRUE(screen->infoText.empty());
    EXPECT_EQ(GameScreen::letterSeconds, 0);
    tick(5);
    EXPECT_EQ(GameScreen::infoBar->lines.size(), 1u) << "an idle draw does nothing";
}

}  // namespace
