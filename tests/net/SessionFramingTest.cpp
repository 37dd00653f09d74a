#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "foundation/ReadError.h"
#include "net/ByteSource.h"
#include "net/NetMessage.h"
#include "net/PayloadPool.h"
#include "net/ReceivedSlab.h"
#include "net/SessionKey.h"
#include "net/SessionReader.h"
#include "net/StreamBuffer.h"

namespace {
// Incoming bytes held in memory; ends when they run out.
class MemorySource : public ByteSource {
  public:
    explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    size_t read(uint8_t* buffer, size_t size) override {
        ++reads;
        const size_t n = std::min(size, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }

  private:
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;

  public:
    size_t reads = 0;
};

// A key that XORs with 0, so the test bytes are the bytes after the XOR.
void makeNeutral(SessionKey& key) {
    key.setKey(std::vector<int8_t>{0});
}

void drainPayloadPool() {
    while (PayloadPool::take().capacity() > 0 || PayloadPool::size() > 0) {
    }
}
}  // namespace

TEST(SessionKey, ChainsReceivedBytesAndWrapsEachDirectionAlone) {
    SessionKey key;
    key.setKey(std::vector<int8_t>{0x01, 0x02, 0x04});  // stored as 01 03 07
    uint8_t out[4] = {0, 0, 0, 0};
    key.encode(out, 4);
    EXPECT_EQ((std::vector<uint8_t>(out, out + 4)), (std::vector<uint8_t>{0x01, 0x03, 0x07, 0x01}));
    // The receive side starts at byte 0 whatever the send side consumed.
    uint8_t in[2] = {0x01, 0x03};
    key.decode(in, 2);
    EXPECT_EQ(in[0], 0);
    EXPECT_EQ(in[1], 0);

    SessionKey single;
    single.setKey(std::vector<int8_t>{0x5A});
    uint8_t b = 0xFF;
    single.encode(&b, 1);
    EXPECT_EQ(b, 0xA5);
}

TEST(SessionKey, WordWiseXorGivesTheBytesOfTheByteByByteRule) {
    // Key lengths around the word size and the longest key; pieces that split runs anywhere.
    const size_t keyLengths[] = {1, 3, 7, 8, 9, 64, 127};
    const size_t pieces[] = {0, 1, 7, 9, 3, 511, 512, 513, 1, 2000, 64, 5};
    for (size_t n : keyLengths) {
        std::vector<int8_t> received(n);
        for (size_t i = 0; i < n; ++i) received[i] = static_cast<int8_t>(i * 37 + 11);
        std::vector<uint8_t> chained(received.begin(), received.end());
        for (size_t i = 1; i < n; ++i) chained[i] ^= chained[i - 1];
        SessionKey key;
        key.setKey(received);
        size_t at = 0;  // position in the whole stream
        for (size_t size : pieces) {
            std::vector<uint8_t> bytes(size), expected(size);
            for (size_t i = 0; i < size; ++i) {
                bytes[i] = static_cast<uint8_t>((at + i) * 13);
                expected[i] = bytes[i] ^ chained[(at + i) % n];
            }
            key.encode(bytes.data(), size);
            ASSERT_EQ(bytes, expected) << "key of " << n << " at byte " << at;
            at += size;
        }
    }
}

TEST(SessionKey, AKeyReceivedAgainGoesOnFromTheRunningPositionInEachDirection) {
    SessionKey key;
    key.setKey(std::vector<int8_t>{1, 2, 4, 8, 16, 32, 64});  // chained 01 03 07 0F 1F 3F 7F
    std::vector<uint8_t> sent(10), received(600);
    key.encode(sent.data(), sent.size());      // the send side stops at key byte 3
    key.decode(received.data(), received.size());  // the receive side at byte 600 % 7 = 5
    key.setKey(std::vector<int8_t>{0x10, 0x30});  // chained 10 20
    uint8_t out[3] = {0, 0, 0}, in[3] = {0, 0, 0};
    key.encode(out, 3);  // from 3 % 2 = 1
    key.decode(in, 3);   // from 5 % 2 = 1
    const std::vector<uint8_t> expected{0x20, 0x10, 0x20};
    EXPECT_EQ(std::vector<uint8_t>(out, out + 3), expected);
    EXPECT_EQ(std::vector<uint8_t>(in, in + 3), expected);
}

// Frames of every form with a real key, cut from a buffered stream (whole frames straight out of the
// buffer, others across its end) and from the bare stream: the same messages either way.
TEST(SessionReader, BufferedSlabbedAndByteWiseFramingGiveTheSameMessages) {
    const std::vector<int8_t> received{0x13, 0x57, -0x21, 0x42, 0x7F};
    std::vector<uint8_t> bytes;
    std::vector<std::pair<int8_t, size_t>> frames;
    for (int i = 0; i < 400; ++i) {
        const bool isLong = i % 3 == 0;
        const int8_t command = isLong ? -67 : static_cast<int8_t>(20 + i % 40);  // short-length commands
        const size_t length = i == 201 ? 70000 : static_cast<size_t>((i * 37) % 700);  // 201 is long
        frames.emplace_back(command, length);
        bytes.push_back(static_cast<uint8_t>(command));
        if (isLong) {
            for (int shift = 0; shift < 24; shift += 8)
                bytes.push_back(static_cast<uint8_t>(((length >> shift) & 0xFF) ^ 0x80));
        } else {
            bytes.push_back(static_cast<uint8_t>(length >> 8));
            bytes.push_back(static_cast<uint8_t>(length & 0xFF));
        }
        for (size_t b = 0; b < length; ++b) bytes.push_back(static_cast<uint8_t>(i + b * 3));
    }
    SessionKey server;
    server.setKey(received);
    server.encode(bytes.data(), bytes.size());

    MemorySource whole(bytes), bare(bytes), slabbedSource(bytes);
    StreamBuffer buffered(whole), slabbed(slabbedSource);
    SessionKey fast, slow, slabbedKey;
    fast.setKey(received);
    slow.setKey(received);
    slabbedKey.setKey(received);
    // As the session's reader does: a new slab when the last has no room for the largest small frame.
    std::vector<std::unique_ptr<ReceivedSlab>> slabs;
    size_t inSlabs = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (slabs.empty() || !slabs.back()->hasRoomFor(ReceivedSlab::kMaxFrame))
            slabs.push_back(std::make_unique<ReceivedSlab>());
        const auto a = SessionReader::readMessage(buffered, fast, true);
        const auto b = SessionReader::readMessage(static_cast<ByteSource&>(bare), slow, true);
        ReceivedFrame frame = SessionReader::readFrame(slabbed, slabbedKey, true, slabs.back().get());
        inSlabs += frame.bytes != nullptr;
        if (frames[i].second > ReceivedSlab::kMaxFrame) {
            EXPECT_FALSE(frame.bytes) << i;
        }
        const auto c = frame.take();
        ASSERT_TRUE(a) << i;
        ASSERT_TRUE(b) << i;
        ASSERT_TRUE(c) << i;
        ASSERT_EQ(a->command, frames[i].first) << i;
        ASSERT_EQ(b->command, frames[i].first) << i;
        ASSERT_EQ(c->command, frames[i].first) << i;
        std::vector<int8_t> payloadA(frames[i].second), payloadB(frames[i].second), payloadC(frames[i].second);
        a->reader->readFully(payloadA);
        b->reader->readFully(payloadB);
        c->reader->readFully(payloadC);
        ASSERT_EQ(c->reader->available(), 0) << i;
        ASSERT_EQ(payloadA, payloadB) << i;
        ASSERT_EQ(payloadA, payloadC) << i;
        ASSERT_TRUE(payloadA.empty() || payloadA[0] == static_cast<int8_t>(i)) << i;
    }
    EXPECT_FALSE(SessionReader::readMessage(buffered, fast, true));
    EXPECT_TRUE(SessionReader::readFrame(slabbed, slabbedKey, true, slabs.back().get()).isNone());
    // Only the long one and those cut by a refill of the buffer came whole by themselves.
    EXPECT_GE(slabs.size(), 2u);
    EXPECT_GT(inSlabs, frames.size() - 10);

    // Unkeyed, a long-length frame is refused from the buffer as from the bare stream.
    MemorySource longBeforeKey({0x0B, 0x80, 0x80, 0x80, 1, 2});
    StreamBuffer refused(longBeforeKey);
    SessionKey unkeyed;
    EXPECT_THROW(SessionReader::readMessage(refused, unkeyed, true), ReadError);
}

TEST(SessionReader, FramesThroughTheBufferTakeTheStreamInLargeChunks) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 300; ++i) {
        const size_t length =
            i == 150 ? 100000 : static_cast<size_t>(i % 5);  // one frame larger than the buffer
        bytes.push_back(static_cast<uint8_t>(-67));
        for (int shift = 0; shift < 24; shift += 8)
            bytes.push_back(static_cast<uint8_t>(((length >> shift) & 0xFF) ^ 0x80));
        bytes.insert(bytes.end(), length, static_cast<uint8_t>(i));
    }
    MemorySource source(bytes);
    StreamBuffer in(source);
    SessionKey key;
    makeNeutral(key);
    for (int i = 0; i < 300; ++i) {
        const auto message = SessionReader::readMessage(in, key, true);
        ASSERT_TRUE(message) << i;
        const size_t length = i == 150 ? 100000 : static_cast<size_t>(i % 5);
        ASSERT_EQ(message->reader->available(), static_cast<int32_t>(length)) << i;
        if (length > 0) {
            EXPECT_EQ(message->reader->readByte(), static_cast<int8_t>(i));
        }
    }
    EXPECT_FALSE(SessionReader::readMessage(in, key, true));
    EXPECT_EQ(in.available(), 0u);
    EXPECT_LT(source.reads, 12u);  // not three or more per frame
}

TEST(SessionReader, AMessageThatGoesHandsItsBufferToTheNextOne) {
    drainPayloadPool();
    // Two short frames of 5 bytes each: 1, 2, 3, 4, 5 and 9, 8, 7, 6, 5.
    MemorySource source({20, 0, 5, 1, 2, 3, 4, 5, 21, 0, 5, 9, 8, 7, 6, 5});
    SessionKey key;
    makeNeutral(key);
    auto first = SessionReader::readMessage(source, key, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(PayloadPool::size(), 0u);
    first.reset();
    EXPECT_EQ(PayloadPool::size(), 1u);
    // The second fills the buffer the first gave back, with its own bytes only.
    const auto second = SessionReader::readMessage(source, key, true);
    ASSERT_TRUE(second);
    EXPECT_EQ(PayloadPool::size(), 0u);
    ASSERT_EQ(second->reader->available(), 5);
    for (const int8_t b : {9, 8, 7, 6, 5}) EXPECT_EQ(second->reader->readByte(), b);
}

TEST(SessionReader, ThePayloadPoolKeepsFewAndSmallBuffersOnly) {
    drainPayloadPool();
    PayloadPool::give(std::vector<int8_t>(PayloadPool::kMaxCapacity + 1));
    PayloadPool::give(std::vector<int8_t>{});
    EXPECT_EQ(PayloadPool::size(), 0u);
    for (size_t i = 0; i < PayloadPool::kMaxBuffers + 4 * PayloadPool::kBatch; ++i)
        PayloadPool::give(std::vector<int8_t>(16, 1));
    // The shared store is full and this thread keeps fewer than two batches more: the rest went.
    const size_t kept = PayloadPool::size();
    EXPECT_GE(kept, PayloadPool::kMaxBuffers);
    EXPECT_LT(kept, PayloadPool::kMaxBuffers + 2 * PayloadPool::kBatch);
    // A buffer comes back empty, with its room.
    const auto buffer = PayloadPool::take();
    EXPECT_TRUE(buffer.empty());
    EXPECT_GE(buffer.capacity(), 16u);
    // A message built for sending has no payload to give.
    { NetMessage outgoing(int8_t{5}); }
    EXPECT_EQ(PayloadPool::size(), kept - 1);
    drainPayloadPool();
}

// The reader takes what the main thread lets go, a batch at a time, and what a thread still holds
// when it ends is not lost.
TEST(SessionReader, BuffersLetGoOnOneThreadAreTakenOnAnother) {
    drainPayloadPool();
    const size_t given = 3 * PayloadPool::kBatch + 5;
    std::thread([&] {
        for (size_t i = 0; i < given; ++i) PayloadPool::give(std::vector<int8_t>(32, 1));
    }).join();
    EXPECT_EQ(PayloadPool::size(), given);
    for (size_t i = 0; i < given; ++i) EXPECT_GE(PayloadPool::take().capacity(), 32u) << i;
    EXPECT_EQ(PayloadPool::size(), 0u);
}

// A received message's block goes back to the pool when its last holder lets it go, and the next
// message is built in it.
TEST(SessionReader, TheNextReceivedMessageReusesTheBlockOfOneLetGo) {
    // On a new thread, whose cache starts empty: earlier tests may have left this thread's cache one
    // block short of handing a batch, the block let go among it, on to the shared store.
    std::thread([] {
        auto first = NetMessage::received(20, {1, 2, 3});
        const NetMessage* place = first.get();
        auto holder = first;
        first.reset();
        EXPECT_EQ(holder->reader->readByte(), 1);  // still whole while someone holds it
        holder.reset();
        const auto second = NetMessage::received(21, {9});
        EXPECT_EQ(second.get(), place);
        EXPECT_EQ(second->command, 21);
        ASSERT_EQ(second->reader->available(), 1);
        EXPECT_EQ(second->reader->readByte(), 9);
    }).join();
}

TEST(SessionReader, ReadsLongLengthsWithInvertedTopBits) {
    struct Case {
        std::vector<uint8_t> length;
        size_t expected;
    } cases[] = {
        {{0x80, 0x80, 0x80}, 0},
        {{0x81, 0x80, 0x80}, 1},
        {{0x80, 0x81, 0x80}, 256},
        {{0x00, 0x00, 0x00}, 8421504},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes{static_cast<uint8_t>(-67)};
        bytes.insert(bytes.end(), c.length.begin(), c.length.end());
        bytes.resize(bytes.size() + c.expected, 0x42);
        MemorySource in(bytes);
        SessionKey key;
        makeNeutral(key);
        const auto message = SessionReader::readMessage(in, key, true);
        ASSERT_TRUE(message) << c.expected;
        EXPECT_EQ(message->command, -67);
        EXPECT_EQ(message->reader->available(), static_cast<int32_t>(c.expected));
    }
}

TEST(SessionReader, UnkeyedShortLengthAndFailures) {
    SessionKey unkeyed;
    std::vector<uint8_t> bytes{0x05, 0x01, 0x02};
    bytes.resize(3 + 258, 1);
    MemorySource in(bytes);
    const auto message = SessionReader::readMessage(in, unkeyed, true);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->reader->available(), 258);
    EXPECT_FALSE(SessionReader::readMessage(in, unkeyed, true)) << "end of stream gives no message";

    MemorySource longBeforeKey({0x0B, 0x80, 0x80, 0x80});
    EXPECT_THROW(SessionReader::readMessage(longBeforeKey, unkeyed, true), ReadError);

    // A frame cut off inside its payload is never delivered, in either length form.
    MemorySource cutShort({0x05, 0x00, 0x0A, 1, 2, 3});
    EXPECT_FALSE(SessionReader::readMessage(cutShort, unkeyed, true));
    SessionKey key;
    makeNeutral(key);
    MemorySource cutLong({0x0B, 0x80, 0x80, 0x81, 1, 2, 3});  // announces 65,536 bytes
    EXPECT_FALSE(SessionReader::readMessage(cutLong, key, true));
}

TEST(SessionReader, Command66IsLongOnlyOnTheMainSession) {
    for (int8_t command : {-87, -74, -67, -66, -32, 11}) {
        EXPECT_TRUE(SessionReader::isLongLength(command, true)) << int(command);
        EXPECT_TRUE(SessionReader::isLongLength(command, false)) << int(command);
    }
    EXPECT_TRUE(SessionReader::isLongLength(66, true));
    EXPECT_FALSE(SessionReader::isLongLength(66, false));
    EXPECT_FALSE(SessionReader::isLongLength(-27, true));
}
