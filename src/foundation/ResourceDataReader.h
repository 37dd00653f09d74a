#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ByteReader.h"

// Typed reads over a packaged data file or a byte array (a stored record, a downloaded block).
class ResourceDataReader {
  public:
    // Loads the packaged file at `filename` under the resource root; throws ReadError when it is missing.
    explicit ResourceDataReader(const std::string& filename);
    explicit ResourceDataReader(std::vector<int8_t> data);

    // A reader over the packaged file, or none when it cannot be made.
    static std::optional<ResourceDataReader> open(const std::string& path);

    int8_t readByte() { return reader.readByte(); }
    int32_t readUnsignedByte() { return reader.readUnsignedByte(); }
    int16_t readShort() { return reader.readShort(); }
    std::string readUTF() { return reader.readUTF(); }
    // The next byte as 0 to 255.
    int32_t read() { return reader.readUnsignedByte(); }
    int32_t available() const { return reader.available(); }
    void close() { reader.close(); }

    ByteReader reader;
};
