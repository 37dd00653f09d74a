#include "net/NetMessage.h"

#include <stdexcept>

#include "foundation/TextFormat.h"
#include "net/PayloadPool.h"

NetMessage::NetMessage(int8_t command, std::vector<int8_t> data)
    : command(command), reader(std::in_place, std::move(data)) {}

NetMessage::NetMessage(int8_t command) : command(command), writer(std::make_unique<MessageWriter>()) {}

NetMessage::NetMessage(int32_t command)
    : NetMessage(static_cast<int8_t>(static_cast<uint32_t>(command) & 0xFF)) {}

NetMessage::~NetMessage() {
    if (reader) PayloadPool::give(reader->takeData());
}

std::optional<std::vector<int8_t>> NetMessage::getData() const {
    if (!writer) return std::nullopt;
    return writer->toByteArray();
}

int32_t NetMessage::readInt() {
    if (!reader) throw std::logic_error("message has no payload to read");
    return reader->readInt();
}

std::optional<std::vector<int8_t>> TextFormat::readByteArray(NetMessage& message) {
    if (!message.reader) return std::nullopt;
    return readByteArrayFrom(*message.reader);
}
