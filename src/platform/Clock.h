#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Wall clock and millisecond counter. Tests replace the source with a fake.
class Clock {
public:
    // 64-bit UTC milliseconds since the epoch.
    static int64_t nowMillis();
    // 32-bit wrapping millisecond counter (monotonic, wraps after ~49 days).
    static uint32_t counterMillis();
    // Replaces the time source; nullptr restores the real clock. The counter follows the same source.
    static void setSource(std::function<int64_t()> source);
};

}  // namespace platform
