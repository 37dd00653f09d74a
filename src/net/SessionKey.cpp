#include "net/SessionKey.h"

#include <cstring>

namespace {
constexpr size_t kMinRun = 512;

// bytes[0 .. size) ^= key[0 .. size), sixteen bytes at a time (one vector register where there is one).
using Block = uint8_t __attribute__((vector_size(16)));
void xorRun(uint8_t* bytes, const uint8_t* key, size_t size) {
    size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        Block a, b;
        std::memcpy(&a, bytes + i, 16);
        std::memcpy(&b, key + i, 16);
        a ^= b;
        std::memcpy(bytes + i, &a, 16);
    }
    if (i + 8 <= size) {
        uint64_t a, b;
        std::memcpy(&a, bytes + i, 8);
        std::memcpy(&b, key + i, 8);
        a ^= b;
        std::memcpy(bytes + i, &a, 8);
        i += 8;
    }
    for (; i < size; ++i) bytes[i] ^= key[i];
}
}  // namespace

void SessionKey::setKey(std::span<const int8_t> received) {
    auto stream = std::make_shared<Stream>();
    std::vector<uint8_t> chained(received.begin(), received.end());
    for (size_t i = 1; i < chained.size(); ++i) chained[i] ^= chained[i - 1];
    stream->length = chained.size();
    if (!chained.empty()) {
        const size_t copies = (kMinRun + chained.size() - 1) / chained.size() + 1;
        stream->run = (copies - 1) * chained.size();
        for (size_t i = 0; i < copies; ++i)
            stream->bytes.insert(stream->bytes.end(), chained.begin(), chained.end());
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        key_ = std::move(stream);
    }
    keyed_.store(true, std::memory_order_release);
}

void SessionKey::apply(const Key& key, size_t& index, uint8_t* bytes, size_t size) {
    if (!key || key->length == 0) return;
    const size_t n = key->length;
    if (index >= n) index %= n;
    // Whole runs leave the position where it was; the rest moves it on.
    while (size >= key->run) {
        xorRun(bytes, key->bytes.data() + index, key->run);
        bytes += key->run;
        size -= key->run;
    }
    xorRun(bytes, key->bytes.data() + index, size);
    // Framing XORs one to three bytes at a time: spare those calls the division.
    index += size;
    if (index >= n) index = index < 2 * n ? index - n : index % n;
}

void SessionKey::encode(uint8_t* bytes, size_t size) {
    if (!isKeyed()) return;
    Key key;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        key = key_;
    }
    apply(key, sendIndex_, bytes, size);
}

void SessionKey::decode(uint8_t* bytes, size_t size) {
    // Only the reader thread replaces the key, so it may read it without the lock.
    if (isKeyed()) apply(key_, receiveIndex_, bytes, size);
}
