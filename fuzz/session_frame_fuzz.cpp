// Feeds arbitrary bytes to the session's framing: the first byte picks the key state and the length
// form of command 66, the rest is the stream. Nothing may crash or read past the data.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "fuzz_support.h"
#include "net/SessionKey.h"
#include "net/SessionReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    fuzzsupport::MemorySource in(data + 1, size - 1);
    SessionKey key;
    if (mode & 1) key.setKey(std::vector<int8_t>{0x13, 0x57, -0x21});
    try {
        for (int i = 0; i < 64; ++i) {
            if (!SessionReader::readMessage(in, key, (mode & 2) != 0)) break;
        }
    } catch (const std::exception&) {
        // A malformed stream ends the connection; that is the expected outcome.
    }
    return 0;
}
