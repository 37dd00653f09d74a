#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Received payloads hand their buffers back here when their message goes, and the reader fills them
// again: in the steady state a message costs one allocation, its own block. Safe from any thread.
class PayloadPool {
  public:
    // An empty buffer, with the room of one handed back earlier when there is one.
    static std::vector<int8_t> take();
    // Kept for a later take unless the pool is full or the buffer is large or has no room at all.
    static void give(std::vector<int8_t>&& buffer);
    // Buffers waiting to be taken.
    static size_t size();

    static constexpr size_t kMaxBuffers = 64;
    static constexpr size_t kMaxCapacity = 64 * 1024;
};
