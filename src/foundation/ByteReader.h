#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Big-endian typed reads over signed bytes held in memory (message payloads, packaged files, records).
// A short read throws ReadError; callers drop the rest of the data after a failure.
class ByteReader {
  public:
    explicit ByteReader(std::vector<int8_t> data);

    int8_t readSignedByte();
    int8_t readByte() { return readSignedByte(); }
    int32_t readUnsignedByte();
    bool readBoolean();
    bool readBool() { return readBoolean(); }
    int16_t readShort();
    int32_t readUnsignedShort();
    int32_t readInt();
    int64_t readLong();
    // A signed 16-bit byte count, then that many bytes of UTF-8 (malformed sequences become U+FFFD).
    std::string readUTF();
    std::string readUtf8() { return readUTF(); }

    // Fills the whole buffer only when enough bytes remain; otherwise reads nothing, without error.
    void readFully(std::span<int8_t> buffer);
    // Fills the whole buffer; throws at the end of the data, keeping the bytes already stored.
    int32_t read(std::span<int8_t> buffer);
    void readRange(std::span<int8_t> buffer, int32_t offset, int32_t length);

    void mark(int32_t limit);
    void reset() { position_ = markPosition_; }
    int32_t available() const;
    void close();
    // Hands the data over (for reuse of its buffer); the reader is empty afterwards.
    std::vector<int8_t> takeData();

  private:
    // The next `n` bytes as one unsigned big-endian value.
    uint64_t readBigEndian(int n);
    // Copies up to buffer.size() bytes; throws like readSignedByte when they run out.
    void readInto(std::span<int8_t> buffer);

    std::vector<int8_t> data_;
    int32_t position_ = 0;
    int32_t markPosition_ = 0;
};
