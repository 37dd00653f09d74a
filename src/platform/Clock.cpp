/*
 * Gives wall-clock and counter milliseconds from the system clocks, or both from one replaceable
 * source. The atomic flag lets calls skip the mutex while no source is set.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

namespace platform {
namespace {
std::mutex sourceMutex;
std::shared_ptr<std::function<int64_t()>> fakeSource;
std::atomic<bool> hasFake{false};

int64_t realNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t steadyNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<std::function<int64_t()>> currentFake() {
    if (!hasFake.load(std::memory_order_acquire)) return nullptr;
    std::lock_guard<std::mutex> lock(sourceMutex);
    // The returned copy keeps the source alive if setSource replaces it meanwhile, and lets it run
    // outside the lock.
    return fakeSource;
}
}  // namespace

int64_t Clock::nowMillis() {
    if (auto fake = currentFake()) return (*fake)();
    return realNow();
}

uint32_t Clock::counterMillis() {
    if (auto fake = currentFake()) return static_cast<uint32_t>((*fake)());
    // The cast keeps the low 32 bits: 4294967301 becomes 5.
    return static_cast<uint32_t>(steadyNow());
}

void Clock::setSource(std::function<int64_t()> source) {
    std::lock_guard<std::mutex> lock(sourceMutex);
    fakeSource = source ? std::make_shared<std::function<int64_t()>>(std::move(source)) : nullptr;
    hasFake.store(fakeSource != nullptr, std::memory_order_release);
}

}  // namespace platform
