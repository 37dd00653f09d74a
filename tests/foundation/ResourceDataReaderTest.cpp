/*
 * Checks the byte formats shared by ResourceDataReader, DataWriter and ByteArrayConv, and how
 * FileCheck opens packaged files. Bytes are held as signed values, so the tests watch where a sign
 * is kept or dropped. Texts carry a two-byte count and shorts put the high byte first, on the
 * writing and the reading side alike.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/ByteArrayConv.h"
#include "foundation/DataWriter.h"
#include "foundation/FileCheck.h"
#include "foundation/ReadError.h"
#include "foundation/ResourceDataReader.h"
#include "support/TempFolder.h"

namespace {
void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}
}  // namespace

TEST(ResourceDataReader, ReadsAPackagedFile) {
    testsupport::TempAppFolders folders;
    // The explicit 7 keeps the zero byte from ending the text. After two FF bytes, 00 02 counts
    // "hi", and 05 is left for the last read.
    writeFile(folders.res() / "x2/effectdata/7/data", std::string("\xFF\xFF\x00\x02hi\x05", 7));
    auto reader = FileCheck::open("/x2/effectdata/7/data");
    ASSERT_TRUE(reader.has_value());
    EXPECT_EQ(reader->available(), 7);
    EXPECT_EQ(reader->read(), 255);
    EXPECT_EQ(reader->readByte(), -1);
    EXPECT_EQ(reader->readUTF(), "hi");
    EXPECT_EQ(reader->readUnsignedByte(), 5);
    // Reading past the end throws; it does not return a filler value.
    EXPECT_THROW(reader->readShort(), ReadError);
}

TEST(ResourceDataReader, MissingOrEscapingPathsGiveNone) {
    testsupport::TempAppFolders folders;
    writeFile(folders.data() / "secret", "x");
    EXPECT_FALSE(FileCheck::open("/mymap/404").has_value());
    // The target was just written, so the refusal is about leaving the resource folder, not about
    // a missing file.
    EXPECT_FALSE(FileCheck::open("/../" + folders.data().filename().string() + "/secret").has_value());
    // The constructor throws for the same path that FileCheck::open answers with none.
    EXPECT_THROW(ResourceDataReader("/mymap/404"), ReadError);
}

TEST(ResourceDataReader, UnsignedAndSignedReadsOfOneByte) {
    ResourceDataReader reader(std::vector<int8_t>{-1, -1, 0x12, 0x34});
    EXPECT_EQ(reader.readUnsignedByte(), 255);
    EXPECT_EQ(reader.readByte(), -1);
    EXPECT_EQ(reader.readShort(), 0x1234);
    EXPECT_EQ(reader.available(), 0);
}

// A writer with nothing written gives none, whereas an empty text gives its count 0 0. toByteArray
// may be called midway, and later writes add to the same bytes.
TEST(DataWriter, WritesTheMessageWriterFormat) {
    DataWriter empty;
    EXPECT_FALSE(empty.toByteArray().has_value());

    DataWriter writer;
    writer.writeUTF("");
    EXPECT_EQ(writer.toByteArray(), (std::vector<int8_t>{0, 0}));
    writer.writeShort(int16_t{-2});
    writer.writeByte(255);
    EXPECT_EQ(writer.toByteArray(), (std::vector<int8_t>{0, 0, -1, -2, -1}));

    // Round trip through the reader.
    DataWriter record;
    record.writeUTF("Xin chào");
    record.writeShort(int16_t{300});
    ResourceDataReader reader(*record.toByteArray());
    EXPECT_EQ(reader.readUTF(), "Xin chào");
    EXPECT_EQ(reader.readShort(), 300);
}

// A refused text spoils the whole record: the byte written before it is not returned alone, so
// callers never get half a record.
TEST(DataWriter, RefusedTextGivesNoRecord) {
    DataWriter writer;
    writer.writeByte(1);
    writer.writeUTF(std::string(40000, 'a'));
    EXPECT_FALSE(writer.toByteArray().has_value());
}

// The same eight bits are read with or without a sign: -56 and 200 are both 0xC8.
TEST(ByteArrayConv, KeepsBitPatterns) {
    const std::vector<int8_t> signedBytes{-1, -128, 0, 127, -56};
    const auto unsignedBytes = ByteArrayConv::toBytes(signedBytes);
    EXPECT_EQ(unsignedBytes, (std::vector<uint8_t>{255, 128, 0, 127, 200}));
    EXPECT_EQ(ByteArrayConv::toSBytes(unsignedBytes), signedBytes);
    EXPECT_TRUE(ByteArrayConv::toSBytes({}).empty());
}
