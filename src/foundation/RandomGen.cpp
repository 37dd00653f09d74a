#include "foundation/RandomGen.h"

#include <atomic>

#include "platform/Clock.h"

RandomGen::RandomGen() {
    // The clock alone repeats within a millisecond; a counter and the device source keep seeds apart.
    static std::atomic<uint32_t> made{0};
    std::random_device device;
    const auto now = static_cast<uint64_t>(platform::Clock::nowMillis());
    std::seed_seq seed{static_cast<uint32_t>(now), static_cast<uint32_t>(now >> 32), made.fetch_add(1),
                       device()};
    engine_.seed(seed);
}

int32_t RandomGen::nextInt(int32_t max) {
    if (max <= 0) return 0;
    return std::uniform_int_distribution<int32_t>(0, max - 1)(engine_);
}

int32_t RandomGen::nextInt() {
    return std::uniform_int_distribution<int32_t>(0, INT32_MAX - 1)(engine_);
}
