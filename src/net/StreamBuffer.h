#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "net/ByteSource.h"

// Incoming bytes read from a stream in large chunks into one reused buffer, so that the small reads of
// framing (a command, a length) cost no call into the stream each. It reads without waiting for as long
// as the stream has bytes, and waits only once it has none.
class StreamBuffer final : public ByteSource {
  public:
    static constexpr size_t kCapacity = 64 * 1024;

    explicit StreamBuffer(ByteSource& in) : in_(in), buffer_(kCapacity) {}

    size_t read(uint8_t* out, size_t size) override;
    // Straight from the buffer when bytes are waiting in it, without first zeroing the room.
    size_t appendTo(std::vector<int8_t>& out, size_t size) override;
    // Bytes in the buffer, which a read takes without asking the stream.
    size_t available() const { return end_ - at_; }
    // The bytes read into the buffer and not yet taken, for a frame cut straight out of it.
    std::span<const uint8_t> waiting() const { return {buffer_.data() + at_, end_ - at_}; }
    // Takes n of the waiting bytes.
    void skip(size_t n) { at_ += n; }

    // Called before a read from the stream that will wait for bytes still to come.
    std::function<void()> beforeWait;

  private:
    // Takes the next bytes of the stream: at once while it has more, else after beforeWait and a wait.
    size_t fetch(uint8_t* out, size_t size);

    ByteSource& in_;
    std::vector<uint8_t> buffer_;
    size_t at_ = 0;
    size_t end_ = 0;
    // The last fetch found fewer bytes than it had room for: the stream had nothing more just then, so
    // the next one waits without asking first.
    bool drained_ = false;
};
