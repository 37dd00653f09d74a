// A whole incoming stream as one connection's reader takes it: key messages inside it, short and long
// lengths, before and after the key. The first byte picks the session kind.
#include <memory>
#include <stdexcept>
#include <vector>

#include "fuzz_support.h"
#include "net/GameSession.h"
#include "net/SessionConnection.h"
#include "net/SessionReader.h"
#include "net/StreamBuffer.h"

namespace {
// Not the main session, so a key message never opens a second connection.
class FuzzSession : public GameSession {
  public:
    explicit FuzzSession(bool namedImageLong) : GameSession(false, namedImageLong) {}
};

class MemoryConnection : public SessionConnection {
  public:
    MemoryConnection(const uint8_t* data, size_t size) : in_(data, size) {}
    size_t read(uint8_t* buffer, size_t size) override { return in_.read(buffer, size); }

  private:
    fuzzsupport::MemorySource in_;
};

class Dropping : public MessageListener {
  public:
    void onMessage(const std::shared_ptr<NetMessage>&) override {}
    void onConnectionFail(bool) override {}
    void onDisconnected(bool) override {}
    void onConnectOK(bool) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    if (size < 1) return 0;
    static FuzzSession sessions[2] = {FuzzSession(false), FuzzSession(true)};
    FuzzSession& session = sessions[data[0] & 1];
    session.setHandler(std::make_shared<Dropping>());
    auto connection = std::make_shared<MemoryConnection>(data + 1, size - 1);
    SessionReader reader(session, *connection);
    // As the reader loop: small frames decoded into the session's slabs, each slab ended when full.
    StreamBuffer in(*connection);
    std::vector<ReceivedFrame> batch;
    ReceivedSlab* slab = session.takeSlab();
    try {
        for (int i = 0; i < 256; ++i) {
            if (!slab->hasRoomFor(ReceivedSlab::kMaxFrame)) {
                batch.push_back(ReceivedFrame::ending(slab));
                slab = session.takeSlab();
            }
            ReceivedFrame frame =
                SessionReader::readFrame(in, connection->key, session.readsNamedImageLong(), slab);
            if (frame.isNone()) break;
            try {
                if (frame.command == -27)
                    reader.handleKey(*frame.take());
                else
                    batch.push_back(std::move(frame));
            } catch (const std::exception&) {
                // As the reader loop: a bad key message leaves the stream in step.
            }
        }
    } catch (const std::exception&) {
        // A malformed stream ends the connection.
    }
    batch.push_back(ReceivedFrame::ending(slab));
    session.deliver(batch);
    platform::Thread::setCurrentName("Fuzz-reader");
    session.update();
    platform::Thread::setCurrentName(Main::mainThreadName);
    return 0;
}
