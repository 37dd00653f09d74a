/*
 * Collects typed fields in a MessageWriter and turns them into a message that looks received. The
 * write methods return the builder, so calls chain in wire order. build() copies the bytes written
 * so far into a new message, and deliver() also passes it to the dispatcher, after which bytesRead
 * tells how far the handlers got.
 */
#include "support/MessageBuilder.h"

#include <utility>

#include "dispatch/MessageDispatcher.h"

namespace testsupport {

MessageBuilder& MessageBuilder::writeByte(int32_t value) {
    writer_.writeByte(value);
    return *this;
}

MessageBuilder& MessageBuilder::writeShort(int32_t value) {
    writer_.writeShort(value);
    return *this;
}

MessageBuilder& MessageBuilder::writeInt(int32_t value) {
    writer_.writeInt(value);
    return *this;
}

MessageBuilder& MessageBuilder::writeLong(int64_t value) {
    // Splits into two ints, high half first: 0x0000000100000002 goes out as 1, then 2. Working on
    // unsigned bits keeps the sign out of the shift.
    const auto bits = static_cast<uint64_t>(value);
    writer_.writeInt(static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
    writer_.writeInt(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    return *this;
}

MessageBuilder& MessageBuilder::writeUTF(const std::string& text) {
    writer_.writeUTF(text);
    return *this;
}

MessageBuilder& MessageBuilder::writeBytes(const std::vector<int8_t>& bytes) {
    writer_.write(bytes, 0, static_cast<int32_t>(bytes.size()));
    return *this;
}

std::vector<int8_t> MessageBuilder::payload() const {
    // A writer that yields no array counts as an empty payload.
    return writer_.toByteArray().value_or(std::vector<int8_t>{});
}

MessagePtr MessageBuilder::build() const {
    return receivedMessage(command_, payload());
}

MessagePtr MessageBuilder::deliver() const {
    // The qualified name is needed: inside the class, deliver alone finds only this member, which
    // takes no message.
    return testsupport::deliver(build());
}

MessagePtr receivedMessage(int8_t command, std::vector<int8_t> payload) {
    return std::make_shared<NetMessage>(command, std::move(payload));
}

MessagePtr deliver(const MessagePtr& message) {
    MessageDispatcher::getInstance()->onMessage(message);
    return message;
}

MessagePtr deliver(int8_t command, std::vector<int8_t> payload) {
    return deliver(receivedMessage(command, std::move(payload)));
}

int32_t bytesRead(const MessagePtr& message, const std::vector<int8_t>& payload) {
    // payload must be the one the message was built from: 10 bytes with 3 still available means 7
    // were read.
    return static_cast<int32_t>(payload.size()) - message->reader->available();
}

}  // namespace testsupport
