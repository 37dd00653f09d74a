#pragma once
#include <chrono>
#include <functional>

#include "platform/Thread.h"

namespace testsupport {

// Runs the step until the condition holds, checking first, for at most the time limit; whether it held.
// Every wait in a test is bounded, so a fault shows as a failure instead of a hung run.
inline bool waitUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (step) step();
        platform::Thread::sleepMillis(1);
    }
    return true;
}

}  // namespace testsupport
