#pragma once
#include <atomic>
#include <cstdint>

namespace testsupport {

// Replaces the platform clock for one test; time moves only when the test says so.
class FakeClock {
  public:
    explicit FakeClock(int64_t startMillis = 1'700'000'000'000);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;
    void advance(int64_t millis) { now_ += millis; }
    void set(int64_t millis) { now_ = millis; }
    int64_t now() const { return now_; }

  private:
    std::atomic<int64_t> now_;
};

}  // namespace testsupport
