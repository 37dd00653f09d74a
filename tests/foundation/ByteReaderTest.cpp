/*
 * Feeds small hand-written byte arrays to ByteReader and checks the decoded values together with
 * what available() reports afterwards, so that a wrong result and a wrong position both show.
 * Ordinary decoding is driven by tables of data and expected value. The end-of-data cases run a
 * read through failureOf, which turns a thrown ReadError into its text for comparison. Reads move
 * the position, so the checks inside one block depend on their order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/ByteReader.h"
#include "foundation/ReadError.h"

namespace {
// Takes ints because a braced list of int8_t would reject values above 127 as narrowing; the cast
// turns 0xFF into -1 with the same bits.
std::vector<int8_t> bytes(std::initializer_list<int> values) {
    std::vector<int8_t> out;
    for (int v : values) out.push_back(static_cast<int8_t>(v));
    return out;
}

// Runs `read` and returns the ReadError text, or "no error".
std::string failureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const ReadError& e) {
        // Other exception types are not caught here, so they escape the helper and make the test
        // fail.
        return e.what();
    }
    return "no error";
}
}  // namespace

TEST(ByteReader, DecodesBigEndianValuesInTheirWidths) {
    struct Case {
        std::vector<int8_t> data;
        // Widening to int64_t lets one table hold all the return types: booleans compare as 0 or
        // 1, and the same bytes FF FE must give -2 signed but 65534 unsigned.
        std::function<int64_t(ByteReader&)> read;
        int64_t expected;
    } cases[] = {
        {bytes({0xFF, 0xFE}), [](ByteReader& r) { return r.readShort(); }, -2},
        {bytes({0xFF, 0xFE}), [](ByteReader& r) { return r.readUnsignedShort(); }, 65534},
        {bytes({0x80, 0, 0, 0}), [](ByteReader& r) { return r.readInt(); }, INT32_MIN},
        {bytes({0, 0, 1, 2}), [](ByteReader& r) { return r.readInt(); }, 258},
        {bytes({0x80, 0, 0, 0, 0, 0, 0, 0}), [](ByteReader& r) { return r.readLong(); }, INT64_MIN},
        {bytes({0, 0, 0, 1, 0, 0, 0, 2}), [](ByteReader& r) { return r.readLong(); }, (int64_t{1} << 32) + 2},
        {bytes({0x80}), [](ByteReader& r) { return r.readBoolean(); }, 0},
        {bytes({0x01}), [](ByteReader& r) { return r.readBool(); }, 1},
        {bytes({0x00}), [](ByteReader& r) { return r.readBoolean(); }, 0},
        {bytes({0x80}), [](ByteReader& r) { return r.readUnsignedByte(); }, 128},
        {bytes({0x80}), [](ByteReader& r) { return r.readByte(); }, -128},
    };
    for (auto& c : cases) {
        ByteReader reader(c.data);
        EXPECT_EQ(c.read(reader), c.expected);
        // The arrays hold exactly the bytes of one value, so zero left means the read took its
        // full width and no more.
        EXPECT_EQ(reader.available(), 0);
    }
}

TEST(ByteReader, ReadsLengthPrefixedUtf8) {
    struct Case {
        std::vector<int8_t> data;
        std::string expected;
    } cases[] = {
        {bytes({0, 0}), ""},
        {bytes({0, 3, 'a', 'b', 'c'}), "abc"},
        {bytes({0, 3, 0xE1, 0xBB, 0x87}), "\xE1\xBB\x87"},              // a Vietnamese letter
        {bytes({0, 2, 'a', 0xFF}), "a\xEF\xBF\xBD"},                    // malformed byte -> U+FFFD
        {bytes({0, 3, 0xC0, 0x80, 'x'}), "\xEF\xBF\xBD\xEF\xBF\xBDx"},  // no modified-UTF-8 NUL
    };
    // The prefix counts bytes, not letters: the third case has count 3 for one letter. Malformed
    // text is replaced and does not throw.
    for (auto& c : cases) {
        ByteReader reader(c.data);
        EXPECT_EQ(reader.readUTF(), c.expected);
        EXPECT_EQ(reader.available(), 0);
    }
}

TEST(ByteReader, EndOfDataRules) {
    {
        ByteReader reader({});
        EXPECT_EQ(failureOf([&] { reader.readByte(); }), " loi doc sbyte eof ");
        EXPECT_EQ(reader.available(), 0);
    }
    {
        // A multi-byte read past the end leaves the position one past the end.
        ByteReader reader(bytes({1, 2, 3}));
        EXPECT_NE(failureOf([&] { reader.readInt(); }), "no error");
        EXPECT_EQ(reader.available(), -1);
        // This failing read moves the position back by one, so available() goes from -1 to 0.
        EXPECT_EQ(failureOf([&] { reader.readByte(); }), " loi doc sbyte eof ");
        EXPECT_EQ(reader.available(), 0);
    }
    {
        ByteReader reader(bytes({0xFF, 0xFF, 'a'}));
        // The count FF FF is refused before the text is touched, so 'a' stays unread. The count 7F
        // FF in the next block, 32767, uses up its single text byte before it fails.
        EXPECT_NE(failureOf([&] { reader.readUTF(); }), "no error");
        EXPECT_EQ(reader.available(), 1);  // failed before any text byte
    }
    {
        // A count beyond the data fails like the byte-wise read, without a large allocation.
        ByteReader reader(bytes({0x7F, 0xFF, 'a'}));
        EXPECT_EQ(failureOf([&] { reader.readUTF(); }), " loi doc sbyte eof ");
        EXPECT_EQ(reader.available(), 0);
    }
}

TEST(ByteReader, BufferReads) {
    {
        ByteReader reader(bytes({1, 2, 3}));
        std::vector<int8_t> buffer(4, 9);
        reader.readFully(buffer);
        // Four bytes are wanted and three are left: readFully then returns without an error,
        // stores nothing and does not move. The 9s in the buffer would reveal a partial copy.
        EXPECT_EQ(reader.available(), 3);
        EXPECT_EQ(buffer, std::vector<int8_t>(4, 9));
        std::vector<int8_t> three(3);
        reader.readFully(three);
        EXPECT_EQ(three, bytes({1, 2, 3}));
    }
    {
        // read keeps the bytes stored before the end of the data.
        ByteReader reader(bytes({1, 2}));
        std::vector<int8_t> buffer(4, 9);
        EXPECT_EQ(failureOf([&] { reader.read(buffer); }), " loi doc sbyte eof ");
        EXPECT_EQ(buffer, bytes({1, 2, 9, 9}));
        EXPECT_EQ(reader.available(), 0);
    }
    {
        ByteReader reader(bytes({5, 6, 7}));
        std::vector<int8_t> buffer(4, 0);
        // The arguments are offset and length: 5 and 6 land at indexes 1 and 2, and the 0s on both
        // sides stay.
        reader.readRange(buffer, 1, 2);
        EXPECT_EQ(buffer, bytes({0, 5, 6, 0}));
        reader.readRange(buffer, 0, 0);
        EXPECT_EQ(reader.available(), 1);
        // 3 + 2 is 5, beyond the buffer's 4 elements. The range is refused without using up data,
        // so the last byte is still available.
        EXPECT_THROW(reader.readRange(buffer, 3, 2), std::out_of_range);
        EXPECT_EQ(reader.available(), 1);
    }
}

TEST(ByteReader, MarkAndResetRereadTheSameValues) {
    ByteReader reader(bytes({0, 7, 0, 0, 0, 9, 1}));
    reader.readByte();
    // The mark stands after the first byte, so reset returns to the 7 and not to the start. An
    // argument larger than the 7 bytes of data does no harm here.
    reader.mark(100);
    EXPECT_EQ(reader.readByte(), 7);
    EXPECT_EQ(reader.readInt(), 9);
    reader.reset();
    EXPECT_EQ(reader.readByte(), 7);
    EXPECT_EQ(reader.readInt(), 9);
    EXPECT_EQ(reader.available(), 1);
}

TEST(ByteReader, ClosedReaderHasNoData) {
    ByteReader reader(bytes({1, 2, 3}));
    reader.close();
    // Three bytes were unread, yet close leaves none, and a later read fails with the usual
    // ReadError.
    EXPECT_EQ(reader.available(), 0);
    EXPECT_THROW(reader.readByte(), ReadError);
}
