#include "net/PayloadPool.h"

#include <mutex>

namespace {
std::mutex poolMutex;
std::vector<std::vector<int8_t>> pool;
}  // namespace

std::vector<int8_t> PayloadPool::take() {
    std::lock_guard<std::mutex> lock(poolMutex);
    if (pool.empty()) return {};
    std::vector<int8_t> buffer = std::move(pool.back());
    pool.pop_back();
    return buffer;
}

void PayloadPool::give(std::vector<int8_t>&& buffer) {
    // A rare large message must not keep its memory for ever.
    if (buffer.capacity() == 0 || buffer.capacity() > kMaxCapacity) return;
    buffer.clear();
    std::lock_guard<std::mutex> lock(poolMutex);
    if (pool.size() < kMaxBuffers) pool.push_back(std::move(buffer));
}

size_t PayloadPool::size() {
    std::lock_guard<std::mutex> lock(poolMutex);
    return pool.size();
}
