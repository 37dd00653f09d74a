/*
 * Decodes typed values from an owned byte vector by moving one shared position forward. Single
 * bytes go through readSignedByte, wider numbers through readBigEndian and bulk copies through
 * readInto, and each of these throws ReadError when data runs out. A failed read still moves the
 * position, to the end or one past it.
 */
#include "foundation/ByteReader.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/CodePoints.h"
#include "foundation/ReadError.h"

namespace {
const char* const kEofText = " loi doc sbyte eof ";
}

ByteReader::ByteReader(std::vector<int8_t> data) : data_(std::move(data)) {}

// Both positions return to zero because they would otherwise point into data that is gone.
std::vector<int8_t> ByteReader::takeData() {
    position_ = markPosition_ = 0;
    return std::move(data_);
}

int32_t ByteReader::available() const {
    return static_cast<int32_t>(data_.size()) - position_;
}

int8_t ByteReader::readSignedByte() {
    if (position_ < 0 || position_ >= static_cast<int32_t>(data_.size())) {
        position_ = static_cast<int32_t>(data_.size());
        throw ReadError(kEofText);
    }
    return data_[position_++];
}

int32_t ByteReader::readUnsignedByte() {
    return static_cast<uint8_t>(readSignedByte());
}

bool ByteReader::readBoolean() {
    // Signed comparison: 1 to 127 are true, while 0 and bytes from 0x80 up, such as 0xFF read as
    // -1, are false.
    return readSignedByte() > 0;
}

uint64_t ByteReader::readBigEndian(int n) {
    uint64_t value = 0;
    for (int i = 0; i < n; ++i) {
        // The position moves past each byte before it is fetched, so a short read leaves it one past the end.
        const int32_t index = position_++;
        // With one byte left, readShort fails here on its second byte and available() is then -1.
        if (index < 0 || index >= static_cast<int32_t>(data_.size())) throw ReadError("");
        // The unsigned cast stops sign extension from overwriting the higher bytes: 0x01 0xFF
        // gives 511.
        value = (value << 8) | static_cast<uint8_t>(data_[index]);
    }
    return value;
}

int16_t ByteReader::readShort() {
    // Narrowing restores the sign: 0xFF 0xFE is 65534 here and becomes -2, whereas
    // readUnsignedShort keeps 65534.
    return static_cast<int16_t>(readBigEndian(2));
}

int32_t ByteReader::readUnsignedShort() {
    return static_cast<int32_t>(readBigEndian(2));
}

int32_t ByteReader::readInt() {
    return static_cast<int32_t>(static_cast<uint32_t>(readBigEndian(4)));
}

int64_t ByteReader::readLong() {
    return static_cast<int64_t>(readBigEndian(8));
}

void ByteReader::readInto(std::span<int8_t> buffer) {
    // Clamped because available() can be negative, which would turn into a huge size_t.
    const size_t left = static_cast<size_t>(std::max(available(), 0));
    const size_t n = std::min(left, buffer.size());
    if (n > 0) {
        std::copy_n(data_.begin() + position_, n, buffer.begin());
        position_ += static_cast<int32_t>(n);
    }
    if (n < buffer.size()) readSignedByte();  // at the end: sets the position and throws
}

std::string ByteReader::readUTF() {
    const int16_t count = readShort();
    if (count < 0) throw ReadError("negative text length");
    // Checked before allocating: a count beyond the data fails as the byte-wise read would.
    if (count > available()) {
        position_ = static_cast<int32_t>(data_.size());
        throw ReadError(kEofText);
    }
    std::string raw(reinterpret_cast<const char*>(data_.data()) + position_, static_cast<size_t>(count));
    position_ += count;
    return CodePoints::toValidUtf8(raw);
}

void ByteReader::readFully(std::span<int8_t> buffer) {
    // Too little data leaves both the buffer and the position unchanged.
    if (buffer.empty() || available() < static_cast<int64_t>(buffer.size())) return;
    readInto(buffer);
}

int32_t ByteReader::read(std::span<int8_t> buffer) {
    readInto(buffer);
    return static_cast<int32_t>(buffer.size());
}

void ByteReader::readRange(std::span<int8_t> buffer, int32_t offset, int32_t length) {
    // A zero or negative length returns before the offset is checked, so the casts below only see
    // positive lengths.
    if (length <= 0) return;
    if (offset < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > buffer.size()) {
        throw std::out_of_range("readRange outside the buffer");
    }
    readInto(buffer.subspan(static_cast<size_t>(offset), static_cast<size_t>(length)));
}

void ByteReader::mark(int32_t /*limit*/) {
    // The limit is ignored; the mark holds until the next mark, close or takeData, and without one
    // reset goes back to the start.
    markPosition_ = position_;
}

void ByteReader::close() {
    data_.clear();
    data_.shrink_to_fit();
    position_ = 0;
    markPosition_ = 0;
}
