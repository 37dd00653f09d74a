/*
 * Small reads are served from one buffer and the stream is asked only once that buffer is empty.
 */
#include "net/StreamBuffer.h"

#include <algorithm>
#include <cstring>

size_t StreamBuffer::fetch(uint8_t* out, size_t size) {
    long n = drained_ ? ByteSource::kNothingYet : in_.readNow(out, size);
    if (n == ByteSource::kNothingYet) {
        if (beforeWait) beforeWait();
        do {
            in_.waitForBytes();
            n = in_.readNow(out, size);
        } while (n == ByteSource::kNothingYet);
    }
    // A non-positive result that gets past the loop counts as 0 bytes, which read hands on as the
    // end of the stream.
    const size_t got = n > 0 ? static_cast<size_t>(n) : 0;
    // 100 bytes into room for 65536 set this; a full fetch clears it.
    drained_ = got < size;
    return got;
}

size_t StreamBuffer::read(uint8_t* out, size_t size) {
    if (size == 0) return 0;
    if (at_ == end_) {
        // A large request goes straight to its destination; a small one refills the buffer.
        if (size >= buffer_.size()) return fetch(out, size);
        // A refill overwrites the bytes behind an earlier waiting() span.
        at_ = 0;
        end_ = fetch(buffer_.data(), buffer_.size());
        if (end_ == 0) return 0;
    }
    const size_t n = std::min(size, end_ - at_);
    std::memcpy(out, buffer_.data() + at_, n);
    at_ += n;
    return n;
}

size_t StreamBuffer::appendTo(std::vector<int8_t>& out, size_t size) {
    if (at_ == end_) return ByteSource::appendTo(out, size);
    // May append less than size, so readPayload loops.
    const size_t n = std::min(size, end_ - at_);
    const auto* from = reinterpret_cast<const int8_t*>(buffer_.data() + at_);
    out.insert(out.end(), from, from + n);
    at_ += n;
    return n;
}
