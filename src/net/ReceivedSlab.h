#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "net/NetMessage.h"

// The decoded payloads of a run of small frames, written one after another by a session's reader and
// read in the same order on the main thread, which makes each frame's message there. So only the slab's
// lines go from the reader's core to the main thread's, in order, while each message's block and buffer
// are made and let go on the main thread: a burst no longer moves every message's own lines back and
// forth between two cores that can be far apart.
class ReceivedSlab {
  public:
    static constexpr size_t kCapacity = 64 * 1024;
    // Larger frames get a message of their own on the reader's thread.
    static constexpr size_t kMaxFrame = 4 * 1024;

    ReceivedSlab() : bytes_(new int8_t[kCapacity]) {}

    bool hasRoomFor(size_t n) const { return kCapacity - used_ >= n; }
    // The next n bytes of room, after those already written. The room ahead is claimed early: its
    // lines were last read on the main thread's core, and writing each one would otherwise wait for it.
    int8_t* append(size_t n) {
        int8_t* at = bytes_.get() + used_;
        used_ += n;
        const size_t end = std::min(kCapacity, used_ + kWarmAhead);
        for (; warmed_ < end; warmed_ += 64) claimLine(bytes_.get() + warmed_);
        return at;
    }
    void clear() { used_ = warmed_ = 0; }

  private:
    static constexpr size_t kWarmAhead = 4096;

    // Asks for a cache line to write. The plain prefetch builtin only reads it in on the usual target,
    // and the write would then still wait for the other core to let the line go. Every x86-64
    // processor takes prefetchw as this hint or as a no-op.
    static void claimLine(int8_t* line) {
#if defined(__x86_64__)
        asm volatile("prefetchw %0" : : "m"(*line));
#else
        __builtin_prefetch(line, 1);
#endif
    }

    std::unique_ptr<int8_t[]> bytes_;
    size_t used_ = 0;
    size_t warmed_ = 0;
};

// A received frame as it waits for the main thread: a message made on the reader's thread, a frame's
// bytes in a slab, or the end of a slab, which comes after all of that slab's frames.
struct ReceivedFrame {
    std::shared_ptr<NetMessage> message;
    const int8_t* bytes = nullptr;
    uint32_t length = 0;
    int8_t command = 0;
    ReceivedSlab* endedSlab = nullptr;

    static ReceivedFrame ending(ReceivedSlab* slab) {
        ReceivedFrame end;
        end.endedSlab = slab;
        return end;
    }
    // Neither a message nor bytes: the stream ended before the frame was whole.
    bool isNone() const { return !message && !bytes && !endedSlab; }
    // The frame's message, made from its bytes in the slab when it has none of its own yet.
    std::shared_ptr<NetMessage> take();
};
