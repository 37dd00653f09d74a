#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dispatch/MessagePtr.h"
#include "foundation/MessageWriter.h"

namespace testsupport {

// Builds an incoming message from a command and typed fields, written with the client's own writer.
class MessageBuilder {
  public:
    explicit MessageBuilder(int8_t command) : command_(command) {}

    MessageBuilder& writeByte(int32_t value);
    MessageBuilder& writeBool(bool value) { return writeByte(value ? 1 : 0); }
    MessageBuilder& writeShort(int32_t value);
    MessageBuilder& writeInt(int32_t value);
    MessageBuilder& writeLong(int64_t value);
    MessageBuilder& writeUTF(const std::string& text);
    MessageBuilder& writeBytes(const std::vector<int8_t>& bytes);

    int8_t command() const { return command_; }
    std::vector<int8_t> payload() const;
    // The message as a session hands it over: its reader at the first payload byte.
    MessagePtr build() const;
    // Builds the message and hands it to the dispatcher on this thread; returns it for its reader.
    MessagePtr deliver() const;

  private:
    int8_t command_;
    MessageWriter writer_;
};

// A received message of the command with that payload.
MessagePtr receivedMessage(int8_t command, std::vector<int8_t> payload = {});
// Hands the message to the dispatcher, as the session's drain does on the main thread.
MessagePtr deliver(const MessagePtr& message);
MessagePtr deliver(int8_t command, std::vector<int8_t> payload = {});
// Payload bytes a delivered message's handlers have read.
int32_t bytesRead(const MessagePtr& message, const std::vector<int8_t>& payload);

}  // namespace testsupport
