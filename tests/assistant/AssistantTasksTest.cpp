/*
 * Runs small coroutine tasks under a fake clock and compares the notes they write into a trace.
 * Starting a task runs none of its steps; a later resume does, and carries it up to its next wait,
 * which ends once the clock has reached the deadline. The helper tasks note their steps, their
 * ends and the busy flags they see, so one trace shows both order and state. The fixture owns the
 * trace and the log that tasks write to, so it drops the tasks before either goes away. The last
 * test goes through the host's tick instead of calling resume directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "platform/Log.h"
#include "platform/Thread.h"
#include "support/FakeClock.h"
#include "support/HeadlessHost.h"

using Kind = AssistantTasks::Kind;

namespace {

using Trace = std::vector<std::string>;

// Notes the end of the task that holds it, however the task ends.
struct EndMark {
    Trace* trace;
    std::string name;
    // The mark is a local of the coroutine, so this runs when the coroutine's frame is destroyed:
    // after a normal end, after an exception, or when the task is dropped while it waits.
    ~EndMark() { trace->push_back(name + " ended"); }
};

// Notes whether the zone-entry flag was already clear when the task that holds it ended.
struct EnteringMark {
    Trace* trace;
    // The flag is read at the moment of destruction, which shows whether it was cleared before or
    // after the task's locals went away.
    ~EnteringMark() { trace->push_back(AutoAssistant::isEnteringZone ? "ended, flag set" : "ended, flag clear"); }
};

// The name is taken by value because the coroutine keeps running after the call that created it
// has returned; a reference to a temporary would dangle after the first wait.
AssistantTask entering(Trace* trace, std::string name) {
    EnteringMark mark{trace};
    trace->push_back(name + " step, flag " + (AutoAssistant::isEnteringZone ? "set" : "clear"));
    co_await AssistantTasks::wait(1000);
}

// Two notes stand on each side of the wait, so a trace shows that steps without a wait between
// them run in the same resume.
AssistantTask twoSteps(Trace* trace, int64_t waitMillis) {
    trace->push_back("a");
    trace->push_back("b");
    co_await AssistantTasks::wait(waitMillis);
    trace->push_back("c");
    trace->push_back("d");
}

AssistantTask marked(Trace* trace, std::string name) {
    EndMark mark{trace, name};
    trace->push_back(name + " step");
    co_await AssistantTasks::wait(1000);
    trace->push_back(name + " done");
}

// The throw comes after a wait, so the exception surfaces inside a later resume and not in the
// call that started the task.
AssistantTask failing(int64_t waitMillis) {
    co_await AssistantTasks::wait(waitMillis);
    throw std::runtime_error("the bag is gone");
}

AssistantTask claimGold(Trace* trace, bool fails) {
    trace->push_back(std::string("claim busy ") + (AutoAssistant::isClaimGoldBusy ? "yes" : "no"));
    co_await AssistantTasks::wait(100);
    if (fails) throw std::runtime_error("no gold npc");
    trace->push_back("claim done");
}

AssistantTask upgrade(Trace* trace, bool claimFails) {
    trace->push_back("upgrade");
    // The inner task runs as part of this one, but under its own kind and with that kind's flag.
    // If it throws, the exception comes out of this co_await and the note below is never written.
    co_await AssistantTasks::subStep(Kind::ClaimGold, claimGold(trace, claimFails));
    trace->push_back(std::string("upgrade again, claim busy ") + (AutoAssistant::isClaimGoldBusy ? "yes" : "no"));
}

AssistantTask noteThread(std::thread::id* ranOn, bool* onMain) {
    *ranOn = std::this_thread::get_id();
    *onMain = platform::Thread::isMain();
    // Without a co_return or co_await the function would not be a coroutine; this one ends in its
    // first step.
    co_return;
}

class AssistantTasksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::setSink([this](const std::string&, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // Dropping destroys the waiting coroutines, whose marks still write into trace, so it must
        // happen while the fixture's members exist.
        AssistantTasks::dropAll();
        // The sink holds a pointer to this fixture and must be gone before the fixture is.
        platform::Log::setSink(nullptr);
    }

    testsupport::FakeClock clock;
    Trace trace;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(AssistantTasksTest, AWaitResumesOnTheFirstTickAtOrPastItsDeadlineAndStepsRunBackToBack) {
    AssistantTasks::start(Kind::Goback, [this] { return twoSteps(&trace, 5000); });
    EXPECT_TRUE(trace.empty()) << "the first step runs at the next tick";
    EXPECT_TRUE(AssistantTasks::isRunning(Kind::Goback));
    AssistantTasks::resume();
    EXPECT_EQ(trace, (Trace{"a", "b"}));
    // The deadline is 5000 ms after the step that began the wait: at 4999 nothing moves, and one
    // more millisecond is enough.
    clock.advance(4999);
    AssistantTasks::resume();
    EXPECT_EQ(trace, (Trace{"a", "b"}));
    clock.advance(1);
    AssistantTasks::resume();
    EXPECT_EQ(trace, (Trace{"a", "b", "c", "d"}));
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::Goback));
    // A wait of 0 still gives up control, so two resumes are needed: the first adds a and b, the
    // second c and d, which takes the trace from 4 notes to 8.
    AssistantTasks::start(Kind::Goback, [this] { return twoSteps(&trace, 0); });
    AssistantTasks::resume();
    AssistantTasks::resume();
    EXPECT_EQ(trace.size(), 8u) << "a wait of 0 is the next tick; a kind starts again once it ended";
}

TEST_F(AssistantTasksTest, ASecondStartIsIgnoredOrReplacesTheRunningTaskByItsKind) {
    const struct {
        Kind kind;
        bool replaces;
    } cases[] = {
        {Kind::EnterZone, true},   {Kind::CarryToCharacter, true}, {Kind::TreasureMap, true},
        {Kind::Goback, false},     {Kind::Reconnect, false},       {Kind::ReturnToZone, false},
        {Kind::TwoSkill, false},   {Kind::Upgrade, false},         {Kind::ClaimGold, false},
        {Kind::SellGold, false},   {Kind::Intrinsic, false},
    };
    // The same sequence runs for each kind, and only the expected trace differs. The second start
    // comes while the older task is waiting, and the clock has not moved, so what the next resume
    // does depends on the kind alone.
    for (const auto& c : cases) {
        trace.clear();
        AssistantTasks::start(c.kind, [this] { return marked(&trace, "older"); });
        AssistantTasks::resume();
        AssistantTasks::start(c.kind, [this] { return marked(&trace, "newer"); });
        AssistantTasks::resume();
        clock.advance(1000);
        AssistantTasks::resume();
        // When a task is replaced, the older one ends without its "done" note and before the newer
        // one's first step. When the start is ignored, the newer task leaves no note at all.
        const Trace expected = c.replaces ? Trace{"older step", "older ended", "newer step", "newer done",
                                                  "newer ended"}
                                          : Trace{"older step", "older done", "older ended"};
        EXPECT_EQ(trace, expected) << static_cast<int>(c.kind);
        EXPECT_FALSE(AssistantTasks::isRunning(c.kind));
    }
}

TEST_F(AssistantTasksTest, AReplacedTaskEndsWithItsBusyFlagBeforeItsSuccessorsFirstStep) {
    AssistantTasks::start(Kind::EnterZone, [this] { return entering(&trace, "older"); });
    AssistantTasks::resume();
    AssistantTasks::start(Kind::EnterZone, [this] { return entering(&trace, "newer"); });
    AssistantTasks::resume();
    // The flag is down when the older task's locals are destroyed and up again for the newer
    // task's first step, so the older task's end cannot clear a flag that already belongs to its
    // successor.
    EXPECT_EQ(trace, (Trace{"older step, flag set", "ended, flag clear", "newer step, flag set"}));
}

TEST_F(AssistantTasksTest, AThrowingTaskEndsWithALogLineAndItsBusyFlagCleared) {
    const struct {
        Kind kind;
        bool* busy;
    } cases[] = {
        {Kind::TwoSkill, &AutoAssistant::isSkillThreadBusy},
        {Kind::ClaimGold, &AutoAssistant::isClaimGoldBusy},
        {Kind::SellGold, &AutoAssistant::isSellGoldBusy},
        {Kind::EnterZone, &AutoAssistant::isEnteringZone},
    };
    for (const auto& c : cases) {
        log.clear();
        AssistantTasks::start(c.kind, [] { return failing(200); });
        AssistantTasks::resume();
        EXPECT_TRUE(*c.busy) << static_cast<int>(c.kind);
        clock.advance(200);
        // The exception has to be caught inside resume; if it escaped, it would end the test here.
        AssistantTasks::resume();
        EXPECT_FALSE(*c.busy) << static_cast<int>(c.kind);
        EXPECT_FALSE(AssistantTasks::isRunning(c.kind));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("the bag is gone"), std::string::npos) << log[0];
    }
}

TEST_F(AssistantTasksTest, ALoopThatAnotherCallsRunsInsideItWithItsOwnBusyFlag) {
    for (const bool claimFails : {false, true}) {
        trace.clear();
        log.clear();
        AssistantTasks::start(Kind::Upgrade, [this, claimFails] { return upgrade(&trace, claimFails); });
        // One resume carries the outer task into the inner one and on to the inner wait, so both
        // first notes are there at once.
        AssistantTasks::resume();
        EXPECT_EQ(trace, (Trace{"upgrade", "claim busy yes"}));
        EXPECT_TRUE(AssistantTasks::isRunning(Kind::ClaimGold));
        clock.advance(100);
        // One resume is also enough for the way back: the inner task ends, its flag clears and the
        // outer task runs to its end within the same call.
        AssistantTasks::resume();
        EXPECT_FALSE(AutoAssistant::isClaimGoldBusy);
        EXPECT_FALSE(AssistantTasks::isRunning(Kind::ClaimGold));
        EXPECT_FALSE(AssistantTasks::isRunning(Kind::Upgrade));
        if (claimFails) {
            EXPECT_EQ(trace, (Trace{"upgrade", "claim busy yes"})) << "the caller ends with its loop's error";
            // The error passes through two tasks but is logged once.
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find("no gold npc"), std::string::npos) << log[0];
        } else {
            EXPECT_EQ(trace, (Trace{"upgrade", "claim busy yes", "claim done", "upgrade again, claim busy no"}));
            EXPECT_TRUE(log.empty());
        }
    }
}

// An upgrade's gold sub-step and a gold task of the kind's own can run together: the busy flag stays
// set until the last of them ends.
TEST_F(AssistantTasksTest, AKindsBusyFlagStaysWhileAnotherTaskOfItRuns) {
    // This claim waits 1000 ms while the upgrade's inner claim waits 100, so the inner one ends
    // first and the flag has to outlast it.
    AssistantTasks::start(Kind::ClaimGold, [this] { return marked(&trace, "spin's claim"); });
    AssistantTasks::start(Kind::Upgrade, [this] { return upgrade(&trace, false); });
    AssistantTasks::resume();
    ASSERT_TRUE(AutoAssistant::isClaimGoldBusy);
    clock.advance(100);
    AssistantTasks::resume();
    EXPECT_EQ(trace.back(), "upgrade again, claim busy yes") << "the other claim still runs";
    EXPECT_TRUE(AutoAssistant::isClaimGoldBusy);
    EXPECT_TRUE(AssistantTasks::isRunning(Kind::ClaimGold));
    // 100 + 900 ms reaches the deadline of the longer claim, the last task of that kind.
    clock.advance(900);
    AssistantTasks::resume();
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::ClaimGold));
    EXPECT_FALSE(AutoAssistant::isClaimGoldBusy);
}

TEST_F(AssistantTasksTest, DroppingEveryTaskEndsThemAndClearsTheirFlags) {
    AssistantTasks::start(Kind::Upgrade, [this] { return upgrade(&trace, false); });
    AssistantTasks::start(Kind::Goback, [this] { return marked(&trace, "goback"); });
    AssistantTasks::resume();
    ASSERT_TRUE(AutoAssistant::isClaimGoldBusy);
    // This task is started after the resume, so it has not taken a step when everything is
    // dropped; a start that is still pending must be discarded too.
    AssistantTasks::start(Kind::TwoSkill, [this] { return marked(&trace, "two-skill"); });
    AssistantTasks::dropAll();
    for (const Kind kind : {Kind::Upgrade, Kind::ClaimGold, Kind::Goback, Kind::TwoSkill})
        EXPECT_FALSE(AssistantTasks::isRunning(kind)) << static_cast<int>(kind);
    EXPECT_FALSE(AutoAssistant::isClaimGoldBusy);
    EXPECT_FALSE(AutoAssistant::isSkillThreadBusy);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "goback ended"), 1);
    // The goback task would have been due after 1000 ms, so a coroutine that survived the drop
    // would write its "done" note now.
    clock.advance(5000);
    AssistantTasks::resume();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "goback done"), 0);
}

TEST_F(AssistantTasksTest, TheTickRunsTasksWhileTheAssistantIsOffAndTakesStartsFromOtherThreads) {
    testsupport::HeadlessHost host;
    host.warmUp();
    AutoAssistant::isEnabled = false;
    std::thread::id ranOn;
    bool onMain = false;
    std::thread other([&] { AssistantTasks::start(Kind::Reconnect, [&] { return noteThread(&ranOn, &onMain); }); });
    // The join only guarantees that the start was handed over. The task runs later, in the tick
    // below, so the locals it refers to must live until then.
    other.join();
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::Reconnect)) << "the start waits for the main thread";
    host.tick();
    // The step runs on the thread that ticks, not on the one that called start.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::Reconnect));
}
