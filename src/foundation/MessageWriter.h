#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Growable big-endian payload buffer of an outgoing message (also the record-store byte form).
class MessageWriter {
  public:
    static constexpr int32_t kInitialCapacity = 2048;
    // Longest UTF-8 text the reader's signed 16-bit count can carry.
    static constexpr int32_t kMaxTextBytes = 32767;

    MessageWriter();

    void writeByte(int32_t value);
    void writeShort(int16_t value) { writeShort(static_cast<int32_t>(value)); }
    void writeShort(int32_t value);
    void writeInt(int32_t value);
    // A text longer than kMaxTextBytes in UTF-8 is not written: the writer logs it and marks itself failed.
    void writeUTF(const std::string& text);
    void write(std::span<const int8_t> bytes, int32_t offset, int32_t length);

    // The bytes written so far, or none when nothing was written.
    std::optional<std::vector<int8_t>> toByteArray() const;
    void close();

    // True once a write was refused; the sender drops such a message.
    bool failed() const { return failed_; }
    int32_t count() const { return count_; }
    int32_t capacity() const { return capacity_; }

  private:
    void ensureCapacity(int32_t n);
    void append(const int8_t* bytes, int32_t n);

    std::vector<int8_t> buffer_;
    int32_t count_ = 0;
    int32_t capacity_ = kInitialCapacity;
    bool closed_ = false;
    bool failed_ = false;
};
