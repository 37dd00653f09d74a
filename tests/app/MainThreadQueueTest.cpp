/*
 * Checks how a task handed to the main thread's queue ends, for the main thread itself and for
 * workers. A worker blocks in call while the test thread drains, clears or stops the queue, and
 * the outcome says whether the task ran, threw or was dropped. Stopping lasts until restart, so
 * the order of these calls matters between cases.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "app/MainThreadQueue.h"
#include "platform/Thread.h"
#include "support/Waiting.h"

using Outcome = MainThreadQueue::Outcome;
using namespace std::chrono_literals;

namespace {
// Calls the task from a worker while this thread, the main one, does `serve` until the call returns.
Outcome callFromWorker(const MainThreadQueue::Task& task, const std::function<void()>& serve,
                       std::chrono::milliseconds limit = 2000ms) {
    std::atomic<bool> done{false};
    // A plain variable is enough: the worker writes it before setting the atomic flag, and it is
    // read after join.
    Outcome outcome = Outcome::Ran;
    std::thread worker = platform::Thread::start("Assistant", [&] {
        outcome = MainThreadQueue::call(task, limit);
        done = true;
    });
    EXPECT_TRUE(testsupport::waitUntil([&] { return done.load(); }, serve)) << "the call never returned";
    worker.join();
    return outcome;
}
}  // namespace

TEST(MainThreadQueue, CallsFromOtherThreadsTellWhetherTheirTaskRan) {
    struct Case {
        const char* name;
        bool throws;
        std::function<void()> serve;
        Outcome expected;
        bool runs;
    };
    const Case cases[] = {
        {"drained", false, [] { MainThreadQueue::drain(); }, Outcome::Ran, true},
        {"drained, throws", true, [] { MainThreadQueue::drain(); }, Outcome::Failed, true},
        {"cleared", false, [] { MainThreadQueue::clear(); }, Outcome::NotRun, false},
        {"main loop stopped", false, [] { MainThreadQueue::stop(); }, Outcome::NotRun, false},
    };
    for (const Case& c : cases) {
        // The queue is static, so each case reopens it in case an earlier one stopped it.
        MainThreadQueue::restart();
        std::atomic<bool> ran{false};
        const auto outcome = callFromWorker(
            [&, throws = c.throws] {
                ran = true;
                if (throws) throw std::runtime_error("bad");
            },
            c.serve);
        EXPECT_EQ(outcome, c.expected) << c.name;
        EXPECT_EQ(ran.load(), c.runs) << c.name;
    }
    // Once stopped, nothing more is taken.
    std::atomic<bool> ran{false};
    // The last case left the queue stopped. The call returns NotRun with nobody serving it, and
    // the posted task is discarded instead of waiting for the restart.
    EXPECT_EQ(callFromWorker([&] { ran = true; }, nullptr), Outcome::NotRun);
    MainThreadQueue::post([&] { ran = true; });
    MainThreadQueue::restart();
    MainThreadQueue::drain();
    EXPECT_FALSE(ran);
}

TEST(MainThreadQueue, CallPastItsLimitGivesUpAndTheTaskNeverRuns) {
    std::atomic<bool> ran{false};
    EXPECT_EQ(callFromWorker([&] { ran = true; }, nullptr, 50ms), Outcome::NotRun);
    // A late drain must not run the abandoned task, which refers to locals of a caller that may
    // have moved on.
    MainThreadQueue::drain();
    EXPECT_FALSE(ran);
}

TEST(MainThreadQueue, CallOnTheMainThreadRunsAtOnce) {
    bool ran = false;
    // Nobody drains here: queued, the task would wait for the very thread that is blocked in the
    // call. An exception comes back as Failed instead of passing through.
    EXPECT_EQ(MainThreadQueue::call([&] { ran = true; }), Outcome::Ran);
    EXPECT_TRUE(ran);
    EXPECT_EQ(MainThreadQueue::call([] { throw std::runtime_error("bad"); }), Outcome::Failed);
}
