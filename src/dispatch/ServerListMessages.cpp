#include "dispatch/ServerListMessages.h"

#include <exception>
#include <memory>
#include <string>

#include "dispatch/MessageDispatcher.h"
#include "foundation/ReadError.h"
#include "login/ServerSelectScreen.h"

namespace {
constexpr int8_t kServerList = 2;

// A count byte; a negative one ends the read like a cut message.
int32_t readCount(ByteReader& reader) {
    const int32_t count = reader.readByte();
    if (count < 0) throw ReadError("negative count");
    return count;
}
}  // namespace

void ServerListMessages::messageNotLogin(const MessagePtr& message) {
    if (message->reader->readByte() == kServerList) applyServerList(message);
}

void ServerListMessages::applyServerList(const MessagePtr& message) {
    ServerSelectScreen::builtInList = message->reader->readUTF();
    ServerSelectScreen::parseServerList(ServerSelectScreen::builtInList);
    try {
        message->reader->readByte();  // a flag the client does not use; often left out
    } catch (const std::exception&) {
    }
}

void ServerListMessages::readMobTemplateImage(const MessagePtr& message, int32_t templateId) {
    ByteReader& reader = *message->reader;
    auto lists = std::make_shared<MessageDispatcher::FrameLists>();
    try {
        const int32_t listCount = readCount(reader);
        for (int32_t i = 0; i < listCount; ++i) {
            std::vector<int32_t>& frames = lists->emplace_back(readCount(reader));
            for (int32_t& frame : frames) frame = reader.readByte();
        }
    } catch (const std::exception&) {
        // A cut or broken list keeps what was stored for the template.
        return;
    }
    MessageDispatcher::mobTemplateImages.put(std::to_string(templateId), lists);
}
