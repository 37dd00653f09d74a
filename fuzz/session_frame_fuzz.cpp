// Feeds arbitrary bytes to the session's framing: the first byte picks the key state and the length
// form of command 66, the rest is the stream. Nothing may crash or read past the data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "net/ByteSource.h"
#include "net/SessionKey.h"
#include "net/SessionReader.h"

namespace {
class MemorySource : public ByteSource {
  public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t read(uint8_t* buffer, size_t size) override {
        const size_t n = std::min(size, size_ - at_);
        if (n) std::memcpy(buffer, data_ + at_, n);
        at_ += n;
        return n;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    MemorySource in(data + 1, size - 1);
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
