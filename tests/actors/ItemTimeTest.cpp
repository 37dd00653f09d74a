/*
 * Checks ItemTime countdowns in their two lists, Char::itemTimes for icon timers and
 * GameScreen::smallTimers for text timers. Time comes from a fake clock, so a test advances it by
 * a second and then calls update() to make a timer count. A timer that runs out removes itself
 * from its list, and the tests read the remaining time from the text a paint call records. The
 * last test starts, restarts and removes timers through delivered messages.
 */
#include <gtest/gtest.h>

#include <functional>

#include "actors/ItemTime.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "play/GameDataState.h"
#include "support/DispatchClient.h"
#include "support/FakeClock.h"
#include "support/MessageBuilder.h"
#include "support/RecordingSurface.h"

using testsupport::MessageBuilder;
using testsupport::RecordingSurface;

namespace {

class ItemTimeTest : public ::testing::Test {
  protected:
    gamedatatest::GameDataState state;
    testsupport::FakeClock clock;

    // The last text a paint form draws.
    static std::string lastText(const std::function<void(DrawContext&)>& paint) {
        // Nothing passes the surface to the context; it records the drawing just by being alive,
        // so it has to exist before paint runs. With no text drawn the result is an empty string.
        RecordingSurface surface;
        DrawContext g;
        paint(g);
        std::string shown;
        for (const auto& call : surface.callsOf(RecordingSurface::Kind::Text)) shown = call.text;
        return shown;
    }
    static std::string shownUnderIcon(const ItemTime& timer) {
        return lastText([&](DrawContext& g) { timer.paintSmall(g, 40, 40); });
    }
    static std::string shownAsText(const ItemTime& timer) {
        return lastText([&](DrawContext& g) { timer.paint(g, 10, 10); });
    }
    // One tick a second until the timer leaves its list; the seconds it ran.
    int32_t runUntilGone(const ObjectList<ItemTime>& list, const ItemTimePtr& timer, int32_t limit) {
        // The clock moves before update(), so the result counts whole seconds including the one in
        // which the timer left. A result of -1 means it was still listed after limit seconds.
        for (int32_t s = 1; s <= limit; ++s) {
            clock.advance(1000);
            timer->update();
            if (!list.contains(timer)) return s;
        }
        return -1;
    }
};

}  // namespace

TEST_F(ItemTimeTest, IconTimerShowsMinutesThenSecondsAndLeaves) {
    BitmapFont::init();
    auto timer = std::make_shared<ItemTime>(7, 90);
    Char::itemTimes.add(timer);
    EXPECT_TRUE(ItemTime::isMineActive(7));
    EXPECT_FALSE(ItemTime::isMineActive(8));
    EXPECT_EQ(shownUnderIcon(*timer), "1'");
    // 90 seconds start as 1 minute 30, and the icon shows minutes alone while any are left: 29
    // ticks all read 1'.
    for (int32_t s = 1; s < 30; ++s) {
        clock.advance(1000);
        timer->update();
        ASSERT_EQ(shownUnderIcon(*timer), "1'") << s;
    }
    // Tick 30 reaches exactly one minute, which reads 60s rather than 1'. Ticks 30 to 89 show 60
    // down to 1, and tick 90 removes the timer.
    for (int32_t left = 60; left >= 1; --left) {
        clock.advance(1000);
        timer->update();
        ASSERT_EQ(shownUnderIcon(*timer), std::to_string(left) + "s") << left;
        ASSERT_TRUE(Char::itemTimes.contains(timer));
    }
    clock.advance(1000);
    timer->update();
    EXPECT_FALSE(Char::itemTimes.contains(timer));
    EXPECT_EQ(ItemTime::findMine(7), nullptr);

    auto whole = std::make_shared<ItemTime>(7, 120);
    EXPECT_EQ(whole->seconds, 0);
    EXPECT_EQ(whole->minutes, 2);
    Char::itemTimes.add(whole);
    // Starting at 2 minutes 0 seconds takes one tick more than the total, 121 for 120, while 1
    // minute 30 above took exactly 90.
    EXPECT_EQ(runUntilGone(Char::itemTimes, whole, 200), 121);
}

TEST_F(ItemTimeTest, EndlessTextTimerShowsOnlyItsLabel) {
    BitmapFont::init();
    auto timer = std::make_shared<ItemTime>();
    timer->init(300, "Double power", -1);
    EXPECT_EQ(timer->idIcon, 44);  // the id is a byte
    GameScreen::smallTimers.add(timer);
    EXPECT_EQ(shownAsText(*timer), "Double power ");
    EXPECT_EQ(runUntilGone(GameScreen::smallTimers, timer, 200), -1);
    // An endless timer keeps counting below zero without leaving its list. The text form then
    // draws the bare label with its trailing space, but the icon form still prints the negative
    // minutes.
    EXPECT_LT(timer->minutes, 0);
    EXPECT_EQ(shownAsText(*timer), "Double power ");
    EXPECT_EQ(shownUnderIcon(*timer), std::to_string(timer->minutes) + "'");

    auto counting = std::make_shared<ItemTime>();
    counting->init(2, "Shield", 65);
    EXPECT_EQ(shownAsText(*counting), "Shield 1'");
    // Replaces the remaining 1 minute 5 seconds altogether: the minutes are gone too, and the
    // timer leaves after 42 ticks.
    counting->setSeconds(42);
    EXPECT_EQ(shownAsText(*counting), "Shield 42s");
    EXPECT_EQ(shownUnderIcon(*counting), "42s");
    GameScreen::smallTimers.add(counting);
    EXPECT_EQ(runUntilGone(GameScreen::smallTimers, counting, 100), 42);
}

TEST_F(ItemTimeTest, TimerMessagesStartRestartAndRemove) {
    testsupport::DispatchClient client;
    auto textTimer = [](int32_t id, int32_t seconds) {
        MessageBuilder(65).writeByte(id).writeUTF("Lucky").writeShort(seconds).deliver();
    };
    textTimer(3, 300);
    const auto first = ItemTime::findGlobal(3);
    ASSERT_TRUE(first);
    // Uses up some of the time first, so that the full 5 minutes checked below can only come from
    // the restart.
    clock.advance(5000);
    first->update();
    textTimer(3, 300);
    ASSERT_EQ(GameScreen::smallTimers.size(), 1);
    // A repeated id restarts the existing object instead of adding another, and lastStep moves to
    // the present so that the next second is measured from the restart.
    EXPECT_EQ(ItemTime::findGlobal(3), first);
    EXPECT_EQ(first->minutes, 5);
    EXPECT_EQ(first->seconds, 0);
    EXPECT_EQ(first->lastStep, clock.now());
    // Zero seconds is the message's way to remove a timer.
    textTimer(3, 0);
    EXPECT_EQ(GameScreen::smallTimers.size(), 0);

    MessageBuilder(-106).writeShort(4387).writeShort(10).deliver();
    // The same id again replaces 10 seconds with 75, that is 1 minute 15, in the one entry. Unlike
    // the text timer's byte id, 4387 is kept whole.
    MessageBuilder(-106).writeShort(4387).writeShort(75).deliver();
    ASSERT_EQ(Char::itemTimes.size(), 1);
    EXPECT_TRUE(ItemTime::isMineActive(4387));
    EXPECT_EQ(ItemTime::findMine(4387)->minutes, 1);
    EXPECT_EQ(ItemTime::findMine(4387)->seconds, 15);
}
