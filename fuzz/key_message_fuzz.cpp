// The key message's payload: key count and bytes, the second address and its flag.
#include <memory>
#include <stdexcept>
#include <vector>

#include "fuzz_support.h"
#include "net/GameSession.h"
#include "net/NetMessage.h"
#include "net/SessionConnection.h"
#include "net/SessionReader.h"

namespace {
class FuzzSession : public GameSession {
  public:
    FuzzSession() : GameSession(false, false) {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    static FuzzSession session;
    auto connection = std::make_shared<SessionConnection>();
    NetMessage message(-27, std::vector<int8_t>(data, data + size));
    try {
        SessionReader(session, *connection).handleKey(message);
    } catch (const std::exception&) {
        // A cut key message is dropped; the reader goes on.
    }
    if (connection->key.isKeyed()) {
        uint8_t probe[8] = {};
        connection->key.encode(probe, sizeof probe);
        connection->key.decode(probe, sizeof probe);
    }
    return 0;
}
