/*
 * Makes the platform clock read a counter held by the test until the object is destroyed.
 */
#include "support/FakeClock.h"

#include "platform/Clock.h"

namespace testsupport {

FakeClock::FakeClock(int64_t startMillis) : now_(startMillis) {
    platform::Clock::setSource([this] { return now_.load(); });
}

FakeClock::~FakeClock() {
    platform::Clock::setSource(nullptr);
}

}  // namespace testsupport
