#include "net/SessionKey.h"

void SessionKey::setKey(std::span<const int8_t> received) {
    auto chained = std::make_shared<std::vector<uint8_t>>(received.begin(), received.end());
    for (size_t i = 1; i < chained->size(); ++i) (*chained)[i] ^= (*chained)[i - 1];
    {
        std::lock_guard<std::mutex> lock(mutex_);
        key_ = std::move(chained);
    }
    keyed_.store(true, std::memory_order_release);
}

void SessionKey::apply(const Key& key, size_t& index, uint8_t* bytes, size_t size) {
    if (!key || key->empty()) return;
    const uint8_t* k = key->data();
    const size_t n = key->size();
    if (index >= n) index %= n;
    for (size_t i = 0; i < size; ++i) {
        bytes[i] ^= k[index];
        if (++index == n) index = 0;
    }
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
