#include "net/SessionReader.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/ReadError.h"
#include "net/ByteSource.h"
#include "net/GameSession.h"
#include "net/PayloadPool.h"
#include "net/ReceivedSlab.h"
#include "net/SecondSession.h"
#include "net/SessionConnection.h"
#include "net/SessionKey.h"
#include "net/StreamBuffer.h"
#include "platform/Log.h"
#include "platform/Thread.h"

namespace {
constexpr int8_t kKeyCommand = -27;
constexpr int8_t kNamedImageCommand = 66;
// At most this many messages wait on the reader before they go to the session.
constexpr size_t kBatchSize = 64;
// The payload grows by at most this much per read, so a large announced length costs memory only as
// its bytes actually arrive.
constexpr size_t kPayloadChunk = 64 * 1024;

// Fills the buffer; false when the stream ends first.
bool readExact(ByteSource& in, uint8_t* buffer, size_t size) {
    while (size > 0) {
        const size_t n = in.read(buffer, size);
        if (n == 0) return false;
        buffer += n;
        size -= n;
    }
    return true;
}

// The 3-byte length of the long frames, each byte offset by 0x80, lowest first.
size_t longLength(const uint8_t* len) {
    return static_cast<size_t>(len[0] ^ 0x80) + static_cast<size_t>(len[1] ^ 0x80) * 256 +
           static_cast<size_t>(len[2] ^ 0x80) * 65536;
}

// A message of its own for a frame whole in the buffer.
inline std::shared_ptr<NetMessage> decoded(SessionKey& key, int8_t command, const uint8_t* from, size_t length) {
    std::vector<int8_t> payload = PayloadPool::take();
    payload.resize(length);
    key.decodeInto(from, reinterpret_cast<uint8_t*>(payload.data()), length);
    return NetMessage::received(command, std::move(payload));
}

bool isUsableAddress(const std::string& host, int32_t port) {
    return !host.empty() && port >= 1 && port <= 65535;
}
}  // namespace

bool SessionReader::isLongLength(int8_t command, bool namedImageLong) {
    switch (command) {
        case -87:
        case -74:
        case -67:
        case -66:
        case -32:
        case 11:
            return true;
        case kNamedImageCommand:
            return namedImageLong;
        default:
            return false;
    }
}

std::shared_ptr<NetMessage> SessionReader::readMessage(ByteSource& in, SessionKey& key, bool namedImageLong) {
    uint8_t command = 0;
    if (!readExact(in, &command, 1)) return nullptr;
    key.decode(&command, 1);
    const auto cmd = static_cast<int8_t>(command);
    if (isLongLength(cmd, namedImageLong)) return readLongMessage(in, key, cmd);
    uint8_t len[2];
    if (!readExact(in, len, 2)) return nullptr;
    key.decode(len, 2);
    return readPayload(in, key, cmd, static_cast<size_t>(len[0]) * 256 + len[1]);
}

template <class Whole, class Own>
auto SessionReader::cutFrame(StreamBuffer& in, SessionKey& key, bool namedImageLong, const Whole& whole,
                             const Own& own) {
    const std::span<const uint8_t> waiting = in.waiting();
    if (waiting.size() < 4) return own(readMessage(static_cast<ByteSource&>(in), key, namedImageLong));
    // The command and a short length decoded in one go; a long length has one byte more.
    uint8_t head[4] = {waiting[0], waiting[1], waiting[2], waiting[3]};
    key.decode(head, 3);
    const auto command = static_cast<int8_t>(head[0]);
    size_t length = static_cast<size_t>(head[1]) * 256 + head[2];
    size_t headSize = 3;
    if (isLongLength(command, namedImageLong)) {
        // Unkeyed, nothing was decoded: the reader refuses the frame from its command on.
        if (!key.isKeyed()) {
            in.skip(1);
            return own(readLongMessage(in, key, command));
        }
        key.decode(head + 3, 1);
        length = longLength(head + 1);
        headSize = 4;
    }
    in.skip(headSize);
    if (waiting.size() - headSize < length) return own(readPayload(in, key, command, length));
    // Skipped first: the bytes stay where they are until the buffer's next read.
    in.skip(length);
    return whole(command, waiting.data() + headSize, length);
}

std::shared_ptr<NetMessage> SessionReader::readMessage(StreamBuffer& in, SessionKey& key, bool namedImageLong) {
    return cutFrame(
        in, key, namedImageLong,
        [&](int8_t command, const uint8_t* from, size_t length) { return decoded(key, command, from, length); },
        [](std::shared_ptr<NetMessage> message) { return message; });
}

ReceivedFrame SessionReader::readFrame(StreamBuffer& in, SessionKey& key, bool namedImageLong, ReceivedSlab* slab) {
    const auto own = [](std::shared_ptr<NetMessage> message) {
        ReceivedFrame frame;
        if (message) frame.command = message->command;
        frame.message = std::move(message);
        return frame;
    };
    const auto whole = [&](int8_t command, const uint8_t* from, size_t length) {
        if (!slab || length > ReceivedSlab::kMaxFrame || !slab->hasRoomFor(length))
            return own(decoded(key, command, from, length));
        ReceivedFrame frame;
        int8_t* to = slab->append(length);
        key.decodeInto(from, reinterpret_cast<uint8_t*>(to), length);
        frame.bytes = to;
        frame.length = static_cast<uint32_t>(length);
        frame.command = command;
        return frame;
    };
    return cutFrame(in, key, namedImageLong, whole, own);
}

std::shared_ptr<NetMessage> SessionReader::readLongMessage(ByteSource& in, SessionKey& key, int8_t command) {
    if (!key.isKeyed()) throw ReadError("long-length message " + std::to_string(command) + " before the key");
    uint8_t len[3];
    if (!readExact(in, len, 3)) return nullptr;
    key.decode(len, 3);
    return readPayload(in, key, command, longLength(len));
}

std::shared_ptr<NetMessage> SessionReader::readPayload(ByteSource& in, SessionKey& key, int8_t command,
                                                       size_t length) {
    std::vector<int8_t> payload = PayloadPool::take();
    while (payload.size() < length) {
        const size_t got = payload.size();
        // A frame cut off by the end of the stream is dropped, never delivered in part.
        if (in.appendTo(payload, std::min(length - got, kPayloadChunk)) == 0) return nullptr;
        key.decode(reinterpret_cast<uint8_t*>(payload.data()) + got, payload.size() - got);
    }
    return NetMessage::received(command, std::move(payload));
}

void SessionReader::run() {
    StreamBuffer in(connection_);
    // The frames of a burst already here go to the session together; a batch is handed over before
    // any wait for bytes still to come, so no frame waits for a later one.
    std::vector<ReceivedFrame> batch;
    auto handOver = [&] {
        if (batch.empty()) return;
        try {
            session_.deliver(batch);
        } catch (const std::exception&) {
            // A failed delivery leaves the stream in step: go on with the next frame.
        }
        batch.clear();
    };
    in.beforeWait = handOver;
    ReceivedSlab* slab = session_.takeSlab();
    try {
        while (!connection_.isEnded()) {
            if (!slab->hasRoomFor(ReceivedSlab::kMaxFrame)) {
                batch.push_back(ReceivedFrame::ending(slab));
                slab = session_.takeSlab();
            }
            ReceivedFrame frame = readFrame(in, connection_.key, session_.readsNamedImageLong(), slab);
            if (frame.isNone()) break;
            if (frame.command == kKeyCommand) {
                handOver();
                try {
                    handleKey(*frame.take());
                } catch (const std::exception&) {
                    // A bad key message leaves the stream in step too.
                }
            } else {
                batch.push_back(std::move(frame));
            }
            // A burst that is already here is read straight on; the buffer hands the batch over
            // before it waits for bytes still to come.
            if (batch.size() >= kBatchSize) handOver();
        }
    } catch (const std::exception& e) {
        platform::Log::error("error read message!");
        platform::Log::error(e.what());
    }
    batch.push_back(ReceivedFrame::ending(slab));
    handOver();
    if (connection_.claimEnd()) session_.connectionLost(connection_);
}

void SessionReader::handleKey(NetMessage& message) {
    ByteReader& reader = *message.reader;
    const int8_t n = reader.readByte();
    if (n < 1) return;
    std::vector<int8_t> received(static_cast<size_t>(n));
    for (auto& b : received) b = reader.readByte();
    connection_.key.setKey(received);
    session_.keyArrived(connection_);

    const std::string host = reader.readUTF();
    const int32_t port = reader.readInt();
    const bool useSecond = reader.readByte() != 0;
    {
        std::lock_guard<std::mutex> lock(SecondSession::addressMutex);
        SecondSession::host2 = host;
        SecondSession::port2 = port;
        SecondSession::useSecondSession = useSecond;
    }
    if (!session_.isMain() || !useSecond) return;
    if (!isUsableAddress(host, port)) {
        platform::Log::warning("second session address refused: \"" + host + "\":" + std::to_string(port));
        return;
    }
    if (onConnectSecondSession) onConnectSecondSession();
}
