#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Received payloads hand their buffers back here when their message goes, and the reader fills them
// again: in the steady state a message allocates nothing. Buffers move between threads in batches
// (HandOffPool). Safe from any thread.
class PayloadPool {
  public:
    // An empty buffer, with the room of one handed back earlier when there is one.
    static std::vector<int8_t> take();
    // Kept for a later take unless the pool is full or the buffer is large or has no room at all.
    static void give(std::vector<int8_t>&& buffer);
    // Buffers this thread can take: its own and those waiting for any thread.
    static size_t size();

    // The most buffers waiting for any thread; each thread keeps fewer than kBatch * 2 of its own.
    static const size_t kMaxBuffers;
    static const size_t kBatch;
    // Larger buffers are rare (maps, pictures) and go back to the heap.
    static constexpr size_t kMaxCapacity = 4 * 1024;
};
