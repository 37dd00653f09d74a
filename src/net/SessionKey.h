#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

// The stream key of one connection and its two running positions. The reader thread sets the key and
// decodes; the sender thread encodes once it has seen the key published.
class SessionKey {
  public:
    // Stores the key chained so that byte i is the XOR of the received bytes 0 to i, then publishes it.
    // A key received again replaces the old one; the positions keep running.
    void setKey(std::span<const int8_t> received);
    bool isKeyed() const { return keyed_.load(std::memory_order_acquire); }
    // XOR in place with the key from the send position on; nothing while unkeyed (sender thread only).
    void encode(uint8_t* bytes, size_t size);
    // The same from the receive position (reader thread only).
    void decode(uint8_t* bytes, size_t size);
    // Decodes size bytes of from into to in one pass (plain copy while unkeyed); reader thread only.
    void decodeInto(const uint8_t* from, uint8_t* to, size_t size);

  private:
    // The chained key repeated, so that from any position a long run of key bytes lies contiguous
    // and the XOR can go a word at a time.
    struct Stream {
        size_t length = 0;           // of the key
        std::vector<uint8_t> bytes;  // the key again and again
        size_t run = 0;              // a multiple of length of at least kMinRun; bytes holds two runs
        uint64_t generation = 0;     // tells a position which key it last ran with
    };
    // A running position in the key, kept below one run: the position modulo the key's length plus a
    // multiple of that length.
    struct Position {
        size_t index = 0;
        uint64_t generation = 0;
        size_t length = 0;
    };
    using Key = std::shared_ptr<const Stream>;
    static void apply(const Key& key, Position& at, const uint8_t* from, uint8_t* to, size_t size);

    std::mutex mutex_;
    Key key_;
    std::atomic<bool> keyed_{false};
    Position send_;
    Position receive_;
};
