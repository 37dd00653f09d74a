#include "net/SessionKey.h"

#include <atomic>
#include <cstring>

namespace {
constexpr size_t kMinRun = 512;

// A second copy for machines with AVX2, chosen by the loader. Sanitizer runtimes start after the loader
// has run that choice, so instrumented builds (and clang's fuzz build) keep the one plain copy.
#if defined(__clang__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define XOR_FOR_EACH_MACHINE
#else
#define XOR_FOR_EACH_MACHINE __attribute__((target_clones("avx2", "default")))
#endif

// to[0 .. size) = from[0 .. size) ^ key[0 .. size), thirty-two bytes at a time (one vector register with
// AVX2, two without); to may be from.
using Block = uint8_t __attribute__((vector_size(32)));
XOR_FOR_EACH_MACHINE void xorRun(uint8_t* to, const uint8_t* from, const uint8_t* key, size_t size) {
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        Block a, b;
        std::memcpy(&a, from + i, 32);
        std::memcpy(&b, key + i, 32);
        a ^= b;
        std::memcpy(to + i, &a, 32);
    }
    for (; i + 8 <= size; i += 8) {
        uint64_t a, b;
        std::memcpy(&a, from + i, 8);
        std::memcpy(&b, key + i, 8);
        a ^= b;
        std::memcpy(to + i, &a, 8);
    }
    for (; i < size; ++i) to[i] = from[i] ^ key[i];
}
}  // namespace

void SessionKey::setKey(std::span<const int8_t> received) {
    static std::atomic<uint64_t> generations{0};
    auto stream = std::make_shared<Stream>();
    std::vector<uint8_t> chained(received.begin(), received.end());
    for (size_t i = 1; i < chained.size(); ++i) chained[i] ^= chained[i - 1];
    stream->length = chained.size();
    stream->generation = generations.fetch_add(1, std::memory_order_relaxed) + 1;
    if (!chained.empty()) {
        stream->run = (kMinRun + chained.size() - 1) / chained.size() * chained.size();
        for (size_t i = 0; i < 2 * stream->run / chained.size(); ++i)
            stream->bytes.insert(stream->bytes.end(), chained.begin(), chained.end());
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        key_ = std::move(stream);
    }
    keyed_.store(true, std::memory_order_release);
}

void SessionKey::apply(const Key& key, Position& at, const uint8_t* from, uint8_t* to, size_t size) {
    if (!key || key->length == 0) {
        if (to != from) std::memcpy(to, from, size);
        return;
    }
    if (at.generation != key->generation) {
        // A new key: the running position goes on from where the old key left it.
        const size_t position = at.length > 0 ? at.index % at.length : at.index;
        at = {position % key->length, key->generation, key->length};
    }
    // Whole runs leave the position where it was; the rest moves it on. It stays below one run (a
    // multiple of the key's length), so no division is needed.
    while (size >= key->run) {
        xorRun(to, from, key->bytes.data() + at.index, key->run);
        from += key->run;
        to += key->run;
        size -= key->run;
    }
    xorRun(to, from, key->bytes.data() + at.index, size);
    at.index += size;
    if (at.index >= key->run) at.index -= key->run;
}

void SessionKey::encode(uint8_t* bytes, size_t size) {
    if (!isKeyed()) return;
    Key key;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        key = key_;
    }
    apply(key, send_, bytes, bytes, size);
}

void SessionKey::decode(uint8_t* bytes, size_t size) {
    // Only the reader thread replaces the key, so it may read it without the lock.
    if (isKeyed()) apply(key_, receive_, bytes, bytes, size);
}

void SessionKey::decodeInto(const uint8_t* from, uint8_t* to, size_t size) {
    if (isKeyed())
        apply(key_, receive_, from, to, size);
    else if (size > 0)
        std::memcpy(to, from, size);
}
