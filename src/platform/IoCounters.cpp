/*
 * Reads and clears three atomic counters one by one, so counts made meanwhile may show in only
 * some.
 */
#include "platform/IoCounters.h"

namespace platform {

IoCounters::Counts IoCounters::read() {
    return Counts{fileOpens.load(std::memory_order_relaxed), recordReads.load(std::memory_order_relaxed),
                  pictureDecodes.load(std::memory_order_relaxed)};
}

void IoCounters::reset() {
    fileOpens = 0;
    recordReads = 0;
    pictureDecodes = 0;
}

}  // namespace platform
