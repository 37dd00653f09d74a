/*
 * Builds messages for reading or for writing and recycles the memory of received ones. received
 * places the message and its reference count in one pooled block, and the destructor hands the
 * payload buffer to PayloadPool, so block and buffer return to separate pools.
 */
#include "net/NetMessage.h"

#include <cstddef>
#include <new>
#include <stdexcept>

#include "foundation/TextFormat.h"
#include "net/HandOffPool.h"
#include "net/PayloadPool.h"

namespace {

// Hands the shared block of a received message (its count and the message) to the pool and back.
template <class U>
struct RecycledBlocks {
    using value_type = U;
    RecycledBlocks() = default;
    // allocate_shared rebinds the allocator to its own block type, which needs this conversion; U
    // in the pool is then that type, not NetMessage.
    template <class V>
    RecycledBlocks(const RecycledBlocks<V>&) {}
    // The blocks come from new std::byte[], which promises no more than the default alignment.
    static_assert(alignof(U) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    // Blocks of one type only, so all of one size.
    using Blocks = HandOffPool<std::unique_ptr<std::byte[]>, U, 16>;

    U* allocate(size_t n) {
        // Pooled blocks hold exactly one U, so other counts use the plain heap, and deallocate
        // must split on the same test.
        if (n != 1) return static_cast<U*>(::operator new(n * sizeof(U)));
        auto block = Blocks::take();
        std::byte* raw = block ? block->release() : new std::byte[sizeof(U)];
        return reinterpret_cast<U*>(raw);
    }
    void deallocate(U* p, size_t n) {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        Blocks::give(std::unique_ptr<std::byte[]>(reinterpret_cast<std::byte*>(p)));
    }
    template <class V>
    bool operator==(const RecycledBlocks<V>&) const {
        // The allocator has no state, so a block taken through one copy can be given back through
        // another.
        return true;
    }
};

}  // namespace

NetMessage::NetMessage(int8_t command, std::vector<int8_t> data)
    : command(command), reader(std::in_place, std::move(data)) {}

std::shared_ptr<NetMessage> NetMessage::received(int8_t command, std::vector<int8_t> data) {
    return std::allocate_shared<NetMessage>(RecycledBlocks<NetMessage>{}, command, std::move(data));
}

NetMessage::NetMessage(int8_t command) : command(command), writer(std::make_unique<MessageWriter>()) {}

// For example -30 is 0xFFFFFFE2; the mask leaves 0xE2, which as a signed byte is -30 again.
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
