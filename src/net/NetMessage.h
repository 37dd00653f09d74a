#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/ByteReader.h"
#include "foundation/MessageWriter.h"

// One message of the game protocol: a signed command byte and either a reader over a received
// payload or a writer collecting the payload to send.
class NetMessage {
  public:
    // For reading a received payload (possibly empty).
    NetMessage(int8_t command, std::vector<int8_t> data);
    // A received message in a block that goes back to a pool when the last holder lets it go, for
    // the reader to fill again.
    static std::shared_ptr<NetMessage> received(int8_t command, std::vector<int8_t> data);
    // For writing; a 32-bit command keeps its low 8 bits.
    explicit NetMessage(int8_t command);
    explicit NetMessage(int32_t command);
    // A received payload's buffer goes back to the reader's pool.
    ~NetMessage();
    NetMessage(NetMessage&&) = default;
    NetMessage& operator=(NetMessage&&) = default;

    // The payload written so far, or none when nothing was written.
    std::optional<std::vector<int8_t>> getData() const;
    int32_t readInt();
    // True when the writer refused a field; the session drops the message instead of sending it.
    bool isRefused() const { return writer && writer->failed(); }
    void cleanup() {}

    int8_t command;
    // Held in the message itself, over a pooled buffer: a received message costs one block.
    std::optional<ByteReader> reader;
    std::unique_ptr<MessageWriter> writer;
};
