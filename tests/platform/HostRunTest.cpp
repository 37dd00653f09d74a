/*
 * Checks how the host's loop ends and which SDL video drivers it turns down. The HostRun tests run
 * the real loop with a LoopListener that counts ticks and quits and can request the quit from
 * inside a tick, while the driver test only calls a predicate and needs no window.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/Host.h"
#include "platform/HostListener.h"
#include "platform/Thread.h"

namespace {
// Counts the host's calls; the first frame stalls, so the loop has ticks to catch up after it.
class LoopListener : public platform::HostListener {
  public:
    void startUp() override {}
    void tick() override {
        ++ticks;
        if (onTick) onTick(ticks);
    }
    void paintFrame(const platform::GuiEvent& event) override {
        // Stalls on the first repaint alone; stalling on each one would only slow the run down.
        if (event.type != platform::GuiEvent::Type::Repaint || stalled) return;
        stalled = true;
        platform::Thread::sleepMillis(200);
    }
    void onPause(bool) override {}
    void onQuit() override {
        ++quits;
        quitThread = std::this_thread::get_id();
    }
    std::function<void(int)> onTick;
    bool stalled = false;
    int ticks = 0;
    int quits = 0;
    std::thread::id quitThread;
};

class HostRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(platform::Host::openHeadless(320, 240));
        platform::Host::setListener(&listener);
    }
    void TearDown() override {
        platform::Host::setListener(nullptr);
        platform::Host::close();
    }
    LoopListener listener;
};
}  // namespace

TEST_F(HostRun, NoTickRunsOnceQuitIsRequested) {
    // After the 200 ms stall several ticks may be due at once. A request made in the first must
    // drop the rest, so the count stays at 1 while onQuit still comes once.
    listener.onTick = [](int tick) {
        if (tick == 1) platform::Host::requestQuit();
    };
    platform::Host::run();
    EXPECT_EQ(listener.ticks, 1);
    EXPECT_EQ(listener.quits, 1);
}

TEST_F(HostRun, QuitFromAnotherThreadHasItsStepOnTheLoopThread) {
    std::thread other;
    listener.onTick = [&](int tick) {
        if (tick == 1) other = std::thread([] { platform::Host::requestQuit(); });
    };
    platform::Host::run();
    // run() returns only after the quit that this thread requests, so the thread has been started
    // by now; it must be joined before its destructor runs.
    other.join();
    EXPECT_EQ(listener.quits, 1);
    EXPECT_EQ(listener.quitThread, std::this_thread::get_id());
    const int ticks = listener.ticks;
    // A tick stepped by hand after the loop has ended must not reach the listener either.
    platform::Host::stepTick();
    EXPECT_EQ(listener.ticks, ticks);
}

// The window refuses an off-screen driver that SDL fell back to, and takes one that was asked for.
TEST(HostWindow, OffscreenDriversServeOnlyWhenAskedFor) {
    struct Case {
        const char* driver;
        const char* requested;
        bool refused;
    };
    // Only "offscreen" and "dummy" can be refused. The requested text is a comma-separated list
    // compared without regard to case, so "x11,offscreen" admits offscreen, while "x11" alone does
    // not admit dummy.
    for (const Case& c : {Case{"offscreen", "", true}, Case{"dummy", "", true}, Case{"dummy", "x11", true},
                          Case{"dummy", "dummy", false}, Case{"offscreen", "OFFSCREEN", false},
                          Case{"offscreen", "x11,offscreen", false}, Case{"x11", "", false},
                          Case{"wayland", "dummy", false}}) {
        EXPECT_EQ(platform::Host::isUnaskedOffscreenDriver(c.driver, c.requested), c.refused)
            << c.driver << " / " << c.requested;
    }
}
