#include "net/PayloadPool.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Held only for a push or a pop, taken once per message by the reader and once by whoever lets the
// message go: a spin costs less than a mutex there.
class SpinLock {
  public:
    void lock() {
        while (flag_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    void unlock() { flag_.clear(std::memory_order_release); }

  private:
    std::atomic_flag flag_;
};

struct Pool {
    SpinLock mutex;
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
    std::lock_guard<SpinLock> lock(p.mutex);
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
    std::lock_guard<SpinLock> lock(p.mutex);
    if (p.buffers.size() < kMaxBuffers) p.buffers.push_back(std::move(buffer));
}

size_t PayloadPool::size() {
    Pool& p = pool();
    std::lock_guard<SpinLock> lock(p.mutex);
    return p.buffers.size();
}
