/*
 * Builds a message payload in a growing byte buffer, high byte first. The write methods turn
 * values into bytes and hand them to append, which makes room through ensureCapacity and advances
 * count_. toByteArray copies out what was written, and close drops the storage for good. An
 * overlong text sets failed_ instead of throwing, so whoever sends the bytes has to check failed()
 * first.
 */
#include "foundation/MessageWriter.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Log.h"

MessageWriter::MessageWriter() : buffer_(kInitialCapacity) {}

void MessageWriter::ensureCapacity(int32_t n) {
    if (closed_) throw std::logic_error("write to a closed message writer");
    if (static_cast<int64_t>(count_) + n <= capacity_) return;
    // Adds 1024 spare bytes so that small writes seldom reallocate: a full buffer of 2048 that
    // needs 4 more grows to 3076.
    const int64_t grown = static_cast<int64_t>(capacity_) + n + 1024;
    if (grown > INT32_MAX) throw std::length_error("message too large");
    // Resized before capacity_ changes, so a failed allocation leaves the two in agreement.
    buffer_.resize(static_cast<size_t>(grown));
    capacity_ = static_cast<int32_t>(grown);
}

void MessageWriter::append(const int8_t* bytes, int32_t n) {
    ensureCapacity(n);
    std::copy_n(bytes, n, buffer_.begin() + count_);
    count_ += n;
}

void MessageWriter::writeByte(int32_t value) {
    // Only the low 8 bits survive, so 200 and -56 both write 0xC8.
    const int8_t b = static_cast<int8_t>(static_cast<uint32_t>(value) & 0xFF);
    append(&b, 1);
}

void MessageWriter::writeShort(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const int8_t bytes[2] = {static_cast<int8_t>((v >> 8) & 0xFF), static_cast<int8_t>(v & 0xFF)};
    append(bytes, 2);
}

void MessageWriter::writeInt(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const int8_t bytes[4] = {static_cast<int8_t>((v >> 24) & 0xFF), static_cast<int8_t>((v >> 16) & 0xFF),
                             static_cast<int8_t>((v >> 8) & 0xFF), static_cast<int8_t>(v & 0xFF)};
    append(bytes, 4);
}

void MessageWriter::writeUTF(const std::string& text) {
    // Checked here as well, so that a closed writer throws even for a text that the length test
    // would refuse.
    if (closed_) throw std::logic_error("write to a closed message writer");
    if (text.size() > static_cast<size_t>(kMaxTextBytes)) {
        // A wrapped length would desynchronise the reader: refuse the whole message instead.
        platform::Log::error("text of " + std::to_string(text.size()) + " bytes is too long for a message");
        failed_ = true;
        return;
    }
    const auto n = static_cast<int32_t>(text.size());
    // The prefix counts UTF-8 bytes, not characters: a text of one two-byte letter writes 0, 2 and
    // then the two bytes.
    writeShort(n);
    append(reinterpret_cast<const int8_t*>(text.data()), n);
}

void MessageWriter::write(std::span<const int8_t> bytes, int32_t offset, int32_t length) {
    // Comes before the other checks, so an empty write passes even with a bad offset or on a
    // closed writer.
    if (length <= 0) return;
    if (offset < 0) throw std::out_of_range("write offset outside the array");
    // Bytes up to the end of the array are appended before the error, as a byte-wise copy would.
    const size_t start = std::min(static_cast<size_t>(offset), bytes.size());
    // With 10 bytes, offset 8 and length 5, fit is 2: two bytes are appended, then the call
    // throws.
    const size_t fit = std::min(static_cast<size_t>(length), bytes.size() - start);
    if (fit > 0) append(bytes.data() + start, static_cast<int32_t>(fit));
    if (fit < static_cast<size_t>(length)) throw std::out_of_range("write runs past the array");
}

std::optional<std::vector<int8_t>> MessageWriter::toByteArray() const {
    if (count_ == 0) return std::nullopt;
    return std::vector<int8_t>(buffer_.begin(), buffer_.begin() + count_);
}

void MessageWriter::close() {
    buffer_.clear();
    buffer_.shrink_to_fit();
    count_ = 0;
    capacity_ = 0;
    closed_ = true;
}
