#pragma once
#include <atomic>
#include <cstdint>

namespace platform {

// Counts of the costly loads, for tests and benchmarks that check a steady frame loads nothing.
// Counted from any thread; they only ever grow until reset.
class IoCounters {
  public:
    struct Counts {
        int64_t fileOpens = 0, recordReads = 0, pictureDecodes = 0;
    };
    // Packaged files asked for, found or not.
    static void countFileOpen() { fileOpens.fetch_add(1, std::memory_order_relaxed); }
    static void countRecordRead() { recordReads.fetch_add(1, std::memory_order_relaxed); }
    static void countPictureDecode() { pictureDecodes.fetch_add(1, std::memory_order_relaxed); }
    static Counts read();
    static void reset();

  private:
    static inline std::atomic<int64_t> fileOpens{0}, recordReads{0}, pictureDecodes{0};
};

}  // namespace platform
