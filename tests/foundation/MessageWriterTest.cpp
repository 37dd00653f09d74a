/*
 * Checks the byte layout that MessageWriter produces and how NetMessage wraps it for sending and
 * receiving. Numbers are big-endian and a text is preceded by its length in two bytes. The
 * writer's buffer grows on demand, and toByteArray hands out a copy of what was written so far.
 * Write failures either throw or, for an overlong text, mark the message as refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/MessageWriter.h"
#include "net/NetMessage.h"
#include "platform/Log.h"

namespace {
std::vector<int8_t> bytes(std::initializer_list<int> values) {
    std::vector<int8_t> out;
    // The cast keeps the low eight bits, so expected values can be written as 0xFF although the
    // stored byte is -1.
    for (int v : values) out.push_back(static_cast<int8_t>(v));
    return out;
}
}  // namespace

TEST(MessageWriter, AppendsBigEndianFields) {
    // Only the low bits that fit are written: 65536 is 0x10000 and gives two zero bytes. The text
    // length counts bytes, not characters, so the single character C3 A0 has length 2.
    struct Case {
        const char* name;
        std::function<void(MessageWriter&)> write;
        std::vector<int8_t> expected;
    } cases[] = {
        {"byte 255", [](MessageWriter& w) { w.writeByte(255); }, bytes({0xFF})},
        {"byte -1", [](MessageWriter& w) { w.writeByte(-1); }, bytes({0xFF})},
        {"short 65535", [](MessageWriter& w) { w.writeShort(65535); }, bytes({0xFF, 0xFF})},
        {"short -1", [](MessageWriter& w) { w.writeShort(int16_t{-1}); }, bytes({0xFF, 0xFF})},
        {"short 65536", [](MessageWriter& w) { w.writeShort(65536); }, bytes({0, 0})},
        {"int 258", [](MessageWriter& w) { w.writeInt(258); }, bytes({0, 0, 1, 2})},
        {"int min", [](MessageWriter& w) { w.writeInt(INT32_MIN); }, bytes({0x80, 0, 0, 0})},
        {"utf empty", [](MessageWriter& w) { w.writeUTF(""); }, bytes({0, 0})},
        {"utf abc", [](MessageWriter& w) { w.writeUTF("abc"); }, bytes({0, 3, 'a', 'b', 'c'})},
        {"utf two-byte", [](MessageWriter& w) { w.writeUTF("\xC3\xA0"); }, bytes({0, 2, 0xC3, 0xA0})},
        {"array slice",
         [](MessageWriter& w) {
             const auto src = bytes({1, 2, 3, 4});
             // Start index 1 and count 2 select the values 2 and 3.
             w.write(src, 1, 2);
             w.write(src, 0, 0);
         },
         bytes({2, 3})},
    };
    for (auto& c : cases) {
        MessageWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.toByteArray(), c.expected) << c.name;
    }
}

TEST(MessageWriter, EmptyWriterGivesNone) {
    MessageWriter writer;
    // Nothing written gives no value at all, which differs from an empty array, so callers must
    // test before dereferencing.
    EXPECT_FALSE(writer.toByteArray().has_value());
    NetMessage message(-28);
    EXPECT_FALSE(message.getData().has_value());
}

TEST(MessageWriter, GrowsOnlyWhenTheNextWriteDoesNotFit) {
    MessageWriter bytesOnly;
    for (int i = 0; i < 2048; ++i) bytesOnly.writeByte(i);
    // 2048 bytes fill the first buffer exactly and must not make it grow.
    EXPECT_EQ(bytesOnly.capacity(), 2048);
    bytesOnly.writeByte(1);
    // Growth adds 1024 plus the size of the write: 2048 + 1024 + 1 = 3073.
    EXPECT_EQ(bytesOnly.capacity(), 3073);
    EXPECT_EQ(bytesOnly.count(), 2049);

    MessageWriter ints;
    for (int i = 0; i < 2046; ++i) ints.writeByte(7);
    ints.writeInt(0x01020304);
    // Two bytes are free but the int needs four, so the buffer becomes 2048 + 1024 + 4 = 3076.
    EXPECT_EQ(ints.capacity(), 3076);
    const auto data = *ints.toByteArray();
    ASSERT_EQ(data.size(), 2050u);
    // The last byte before the int shows that growing kept the old contents.
    EXPECT_EQ(data[2045], 7);
    EXPECT_EQ(std::vector<int8_t>(data.end() - 4, data.end()), bytes({1, 2, 3, 4}));
}

TEST(MessageWriter, ToByteArrayIsACopy) {
    MessageWriter writer;
    writer.writeByte(1);
    const auto taken = writer.toByteArray();
    writer.writeByte(2);
    EXPECT_EQ(taken, bytes({1}));
    EXPECT_EQ(writer.toByteArray(), bytes({1, 2}));
}

TEST(MessageWriter, FailuresReachTheCaller) {
    MessageWriter writer;
    const auto src = bytes({1, 2, 3});
    EXPECT_THROW(writer.write(src, 1, 5), std::out_of_range);
    // A caller that catches the error still holds a partly extended message.
    EXPECT_EQ(writer.toByteArray(), bytes({2, 3}));  // bytes before the end stay appended

    writer.close();
    EXPECT_THROW(writer.writeByte(1), std::logic_error);
    EXPECT_THROW(writer.writeUTF("a"), std::logic_error);
}

TEST(MessageWriter, RefusesTextsTooLongForTheReader) {
    std::vector<std::string> lines;
    platform::Log::setSink([&](const std::string&, const std::string& line) { lines.push_back(line); });
    NetMessage message(44);
    // 32767 is the largest length a signed 16-bit reader sees as positive; 32768 would read back
    // as negative.
    message.writer->writeUTF(std::string(32767, 'a'));
    EXPECT_FALSE(message.isRefused());
    message.writer->writeUTF(std::string(32768, 'b'));
    // The sink refers to the local vector, so it must be removed before the vector goes away.
    platform::Log::setSink(nullptr);
    EXPECT_TRUE(message.isRefused());
    EXPECT_EQ(message.writer->count(), 2 + 32767);  // nothing written with a wrapped length
    EXPECT_EQ(lines.size(), 1u);
}

TEST(NetMessage, CommandsAndPayloads) {
    // 200 does not fit in a signed byte and becomes 200 - 256 = -56.
    EXPECT_EQ(NetMessage(200).command, -56);
    EXPECT_EQ(NetMessage(int8_t{-56}).command, -56);
    EXPECT_EQ(NetMessage(-28).command, -28);

    NetMessage received(int8_t{-24}, bytes({0, 0, 1, 2, 9}));
    EXPECT_EQ(received.command, -24);
    // A received message has a reader but no writer, so code that writes must not be handed one.
    EXPECT_EQ(received.writer, nullptr);
    EXPECT_EQ(received.readInt(), 258);
    EXPECT_EQ(received.reader->readByte(), 9);
    received.cleanup();
}
