#include "net/PayloadPool.h"

#include <mutex>

namespace {

struct Pool {
    std::mutex mutex;
    std::vector<std::vector<int8_t>> buffers;
};

// Never destroyed: messages held by other statics still hand their buffers back at exit.
Pool& pool() {
    static Pool* const instance = new Pool();
    return *instance;
}

}  // namespace

std::vector<int8_t> PayloadPool::take() {
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.buffers.empty()) return {};
    std::vector<int8_t> buffer = std::move(p.buffers.back());
    p.buffers.pop_back();
    return buffer;
}

void PayloadPool::give(std::vector<int8_t>&& buffer) {
    // A rare large message must not keep its memory for ever.
    if (buffer.capacity() == 0 || buffer.capacity() > kMaxCapacity) return;
    buffer.clear();
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.buffers.size() < kMaxBuffers) p.buffers.push_back(std::move(buffer));
}

size_t PayloadPool::size() {
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.buffers.size();
}
