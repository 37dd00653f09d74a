#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "net/NetMessage.h"
#include "net/ReceivedSlab.h"

class ByteSource;
class GameSession;
class SessionConnection;
class SessionKey;
class StreamBuffer;

// The reader loop of one connection: cuts the incoming stream into messages, takes the key message and
// delivers the others to the session.
class SessionReader {
  public:
    SessionReader(GameSession& session, SessionConnection& connection)
        : session_(session), connection_(connection) {}

    // Connects the second session to the address its key message named; runs on the main session's
    // reader thread. The shell sets it (MainCanvas::connectSecondSession).
    static inline std::function<void()> onConnectSecondSession;

    void run();
    // Reads one frame; none when the stream ends before the frame is whole. Throws ReadError for a
    // long-length frame before the key. `namedImageLong` reads command 66 with the 3-byte length.
    static std::shared_ptr<NetMessage> readMessage(ByteSource& in, SessionKey& key, bool namedImageLong);
    // The same; a frame already whole in the buffer is cut and decoded straight out of it.
    static std::shared_ptr<NetMessage> readMessage(StreamBuffer& in, SessionKey& key, bool namedImageLong);
    // The same, except that a small frame already whole in the buffer is decoded into the slab, when
    // one is given and has room, and left for the main thread to make its message.
    static ReceivedFrame readFrame(StreamBuffer& in, SessionKey& key, bool namedImageLong, ReceivedSlab* slab);
    // Whether an incoming command carries the 3-byte length.
    static bool isLongLength(int8_t command, bool namedImageLong);
    void handleKey(NetMessage& message);

  private:
    // Cuts the next frame out of the buffer: `whole(command, bytes, length)` takes a frame already whole
    // in it, and `own(message)` a frame read by one of the slower paths.
    template <class Whole, class Own>
    static auto cutFrame(StreamBuffer& in, SessionKey& key, bool namedImageLong, const Whole& whole,
                         const Own& own);
    static std::shared_ptr<NetMessage> readLongMessage(ByteSource& in, SessionKey& key, int8_t command);
    static std::shared_ptr<NetMessage> readPayload(ByteSource& in, SessionKey& key, int8_t command,
                                                   size_t length);

    GameSession& session_;
    SessionConnection& connection_;
};
