#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// Items let go on one thread and taken again on another, moved between threads a batch at a time.
// Each thread takes from and gives to a cache of its own; only a cache that runs empty or grows past
// two batches meets the shared store, under one lock per batch. The session's reader, which makes the
// messages, and the main thread, which lets them go, then share no lock, allocator or pool line per
// message: freeing into the other thread's heap under its lock is what made a burst slow when the
// two threads ran on cores far apart.
// One pool per type: Tag tells pools of the same item type apart. The store is never destroyed, so
// items let go during exit still have somewhere to go.
template <class T, class Tag, size_t MaxBatches>
class HandOffPool {
  public:
    static constexpr size_t kBatch = 64;
    // The most the shared store keeps; each thread's cache keeps fewer than two batches more.
    static constexpr size_t kMaxShared = MaxBatches * kBatch;

    // An item given back earlier, or none.
    static std::optional<T> take() {
        if (cacheEnded) return std::nullopt;
        auto& items = cache().items;
        if (items.empty()) fetchBatch(items);
        if (items.empty()) return std::nullopt;
        std::optional<T> item(std::move(items.back()));
        items.pop_back();
        return item;
    }

    static void give(T&& item) {
        if (cacheEnded) return;  // a static let go after this thread's cache: the item just goes
        auto& items = cache().items;
        items.push_back(std::move(item));
        if (items.size() >= 2 * kBatch) storeBatch(items);
    }

    // Items this thread can take without allocating: its cache and the shared store.
    static size_t size() {
        const size_t own = cacheEnded ? 0 : cache().items.size();
        Store& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        size_t shared = 0;
        for (const auto& batch : s.batches) shared += batch.size();
        return own + shared;
    }

  private:
    struct Store {
        std::mutex mutex;
        std::vector<std::vector<T>> batches;
    };
    // A thread's own items; at the thread's end they go to the store, as far as it has room.
    struct Cache {
        std::vector<T> items;
        ~Cache() {
            while (!items.empty()) storeBatch(items);
            cacheEnded = true;
        }
    };
    // Plain data, still readable after the cache is gone.
    static inline thread_local bool cacheEnded = false;

    static Store& store() {
        static Store* const instance = new Store();
        return *instance;
    }
    static Cache& cache() {
        thread_local Cache own;
        return own;
    }

    static void fetchBatch(std::vector<T>& items) {
        Store& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.batches.empty()) return;
        items.swap(s.batches.back());
        s.batches.pop_back();
    }

    // Moves the last batch of the cache to the store, or lets it go when the store is full.
    static void storeBatch(std::vector<T>& items) {
        const size_t n = std::min(kBatch, items.size());
        std::vector<T> batch(std::make_move_iterator(items.end() - static_cast<std::ptrdiff_t>(n)),
                             std::make_move_iterator(items.end()));
        items.erase(items.end() - static_cast<std::ptrdiff_t>(n), items.end());
        Store& s = store();
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.batches.size() < MaxBatches) {
                s.batches.push_back(std::move(batch));
                return;
            }
        }
        // The store is full: the batch goes with its items, outside the lock.
    }
};
