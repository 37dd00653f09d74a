#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MessageWriter.h"

// Builds byte arrays in the message writer's format for the record store.
class DataWriter {
  public:
    void writeUTF(const std::string& text) { writer.writeUTF(text); }
    void writeShort(int16_t value) { writer.writeShort(value); }
    void writeByte(int32_t value) { writer.writeByte(value); }
    // The bytes written, or none when nothing was written or a text was refused (a record
    // missing one of its texts would read back wrong).
    std::optional<std::vector<int8_t>> toByteArray() const;
    void close() { writer.close(); }

    MessageWriter writer;
};
