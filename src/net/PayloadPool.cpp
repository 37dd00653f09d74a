#include "net/PayloadPool.h"

#include "net/HandOffPool.h"

namespace {
struct PayloadTag {};
// 16 batches: a burst of a thousand messages in flight between the reader and the main thread.
using Buffers = HandOffPool<std::vector<int8_t>, PayloadTag, 16>;
}  // namespace

const size_t PayloadPool::kMaxBuffers = Buffers::kMaxShared;
const size_t PayloadPool::kBatch = Buffers::kBatch;

std::vector<int8_t> PayloadPool::take() {
    auto buffer = Buffers::take();
    return buffer ? std::move(*buffer) : std::vector<int8_t>{};
}

void PayloadPool::give(std::vector<int8_t>&& buffer) {
    // A rare large message must not keep its memory for ever.
    if (buffer.capacity() == 0 || buffer.capacity() > kMaxCapacity) return;
    buffer.clear();
    Buffers::give(std::move(buffer));
}

size_t PayloadPool::size() {
    return Buffers::size();
}
