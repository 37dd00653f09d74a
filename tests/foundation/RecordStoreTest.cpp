/*
 * Drives RecordStore through its static calls and also reads and plants files in the records
 * folder directly, so both the returned values and the bytes on disk are checked. Three aliases of
 * one fixture group the tests into record forms, file handling and password sealing. Raw writes
 * stand for what a crash, a name clash or another folder could leave behind. Since isKeptRecord is
 * shared static state, a test that sets it must also reset it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "foundation/RecordStore.h"
#include "foundation/RecordStoreFixture.h"

namespace fs = std::filesystem;
using Bytes = std::vector<int8_t>;

namespace {
void writeRaw(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Searches raw bytes rather than text, so zero bytes in a sealed file do not cut the search short.
bool contains(const std::vector<uint8_t>& haystack, const std::string& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}
}  // namespace

using RecordStoreForms = RecordStoreFixture;

// An int record is one byte on disk, read back with its sign. 200 is 0xC8 and returns as -56; 513
// is 0x201 and returns as 1. A saved 255 or -1 therefore reads just like a missing record, which
// also gives -1.
TEST_F(RecordStoreForms, IntKeepsOnlyTheLowByteAsASignedNumber) {
    const struct {
        int32_t saved;
        int32_t loaded;
    } cases[] = {{200, -56}, {255, -1}, {-1, -1}, {0, 0}, {127, 127}, {128, -128}, {256, 0}, {513, 1}};
    for (const auto& c : cases) {
        RecordStore::saveInt("svselect", c.saved);
        EXPECT_EQ(RecordStore::loadInt("svselect"), c.loaded) << "saved " << c.saved;
        EXPECT_EQ(fileBytes("svselect")->size(), 1u);
    }
}

// Only loadBytes tells the two cases apart: a missing record gives no value, an empty one gives an
// empty vector. loadInt answers -1 and loadString gives none for both.
TEST_F(RecordStoreForms, MissingOrEmptyRecordsReadAsNone) {
    EXPECT_EQ(RecordStore::loadInt("check"), -1);
    EXPECT_FALSE(RecordStore::loadBytes("check"));
    EXPECT_FALSE(RecordStore::loadString("check"));
    RecordStore::saveBytes("check", {});
    EXPECT_EQ(RecordStore::loadInt("check"), -1);
    EXPECT_EQ(RecordStore::loadBytes("check"), Bytes{});
    EXPECT_FALSE(RecordStore::loadString("check"));
}

// A text record is a two-byte count followed by the UTF-8 bytes. An empty text still writes its
// count, 0 0, which is how it reads back as "" and not as none.
TEST_F(RecordStoreForms, TextIsCountedUtf8) {
    RecordStore::saveString("acc", "");
    EXPECT_EQ(fileBytes("acc"), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(RecordStore::loadString("acc"), "");

    RecordStore::saveString("acc", "Tiếng Việt");
    const auto raw = fileBytes("acc");
    ASSERT_TRUE(raw);
    // The count is of bytes, not letters, so the accented letters take more than one each.
    EXPECT_EQ(raw->size(), 2 + std::string("Tiếng Việt").size());
    EXPECT_EQ(RecordStore::loadString("acc"), "Tiếng Việt");

    // saveLink takes no key; its text lands in the record VLIPlink in the ordinary text form.
    RecordStore::saveLink("10.0.0.1:14445");
    EXPECT_EQ(RecordStore::loadString("VLIPlink"), "10.0.0.1:14445");
}

// Three ways for the count to disagree with the data: one byte is too short to hold a count, 0 5
// promises five bytes where two follow, and -1 -1 is FF FF with nothing after it. Each must give
// none, not a partial text.
TEST_F(RecordStoreForms, TextThatCannotBeReadIsNone) {
    RecordStore::saveBytes("ResVersion", {7});
    EXPECT_FALSE(RecordStore::loadString("ResVersion"));
    RecordStore::saveBytes("ResVersion", {0, 5, 'a', 'b'});
    EXPECT_FALSE(RecordStore::loadString("ResVersion"));
    RecordStore::saveBytes("ResVersion", {-1, -1});
    EXPECT_FALSE(RecordStore::loadString("ResVersion"));
}

TEST_F(RecordStoreForms, BytesComeBackWholeAndDeleteForgetsThem) {
    // 100000 bytes is more than a two-byte count could express, so raw records cannot be using the
    // text form.
    Bytes big(100000);
    // The cast wraps, and because 7 is odd the pattern runs through all 256 byte values, zero and
    // negative ones included.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<int8_t>(i * 7);
    RecordStore::saveBytes("VLlink2", big);
    EXPECT_EQ(RecordStore::loadBytes("VLlink2"), big);
    // A much shorter record over the long one shows that no tail of the old content survives.
    RecordStore::saveBytes("VLlink2", {1, 2});
    EXPECT_EQ(RecordStore::loadBytes("VLlink2"), (Bytes{1, 2}));
    RecordStore::deleteRecord("VLlink2");
    EXPECT_FALSE(RecordStore::loadBytes("VLlink2"));
    RecordStore::deleteRecord("VLlink2");  // a missing record is ignored
}

using RecordStoreFiles = RecordStoreFixture;

// clearAll works on the folder's contents, not on a list of known keys: a stray file and a
// leftover temporary go as well. Nothing outside the records folder may be touched.
TEST_F(RecordStoreFiles, ClearAllKeepsTheAssistantRecordsOnly) {
    RecordStore::saveString("ServerAdd", "a");
    RecordStore::saveString("DoCanVut", "b");
    RecordStore::saveString("acc", "c");
    // Saving a password needs the key file, so this line also puts in place the file that the last
    // check expects to survive.
    RecordStore::saveString("pass", "d");
    RecordStore::saveInt("2Small17", 1);
    RecordStore::saveBytes("", {1});
    writeRaw(records() / "notARecord.txt", "x");
    writeRaw(records() / "~123-0", "leftover");
    writeRaw(folders.data() / "outside", "y");

    RecordStore::clearAll();

    EXPECT_EQ(RecordStore::loadString("ServerAdd"), "a");
    EXPECT_EQ(RecordStore::loadString("DoCanVut"), "b");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(records())) left.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"DoCanVut", "ServerAdd"}));
    EXPECT_TRUE(fs::exists(folders.data() / "outside"));
    EXPECT_TRUE(fs::exists(folders.data() / platform::SecretKeyStore::kKeyFileName));
}

// The keys try path separators, dot names, an embedded zero byte, an empty key and a temporary's
// name. The pair a/b and a%2Fb must not share a file, so an escape sign already in a key has to be
// escaped too.
TEST_F(RecordStoreFiles, AnyKeyStaysInsideTheRecordsFolder) {
    const std::vector<std::string> keys = {"../x",    "a/b",
                                           "..",      ".",
                                           "",        std::string("a\0b", 3),
                                           ".hidden", "/etc/passwd",
                                           "a%2Fb",   "2ImgByName_../../../x",
                                           "x2..",    "~1-0",
                                           "\\",      "tên"};
    // Saves them all before loading any. Each value is the key's index, so two keys sharing a file
    // would show up as the later index under the earlier key.
    for (size_t i = 0; i < keys.size(); ++i) RecordStore::saveBytes(keys[i], {static_cast<int8_t>(i)});
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(RecordStore::loadBytes(keys[i]), Bytes{static_cast<int8_t>(i)}) << "key #" << i;
    }

    size_t files = 0;
    for (const auto& e : fs::directory_iterator(records())) {
        EXPECT_TRUE(e.is_regular_file()) << e.path();
        // A record whose name began with a tilde would be taken for a leftover and removed at the
        // next opening, so the key ~1-0 must be stored under another first character.
        EXPECT_NE(e.path().filename().string().front(), '~') << e.path();
        ++files;
    }
    // One file for each key: a lower count would mean a clash, a higher one a temporary left
    // behind.
    EXPECT_EQ(files, keys.size());
    for (const auto& e : fs::directory_iterator(folders.data())) {
        const auto name = e.path().filename().string();
        EXPECT_TRUE(name == "records" || name == platform::SecretKeyStore::kKeyFileName) << name;
    }
    EXPECT_FALSE(fs::exists(fs::path("/etc/passwd").parent_path() / "x"));

    RecordStore::clearAll();
    for (const auto& key : keys) EXPECT_FALSE(RecordStore::loadBytes(key));
}

// The second and third keys are 200 and 255 bytes as written and outgrow a file name only once
// their slashes are encoded. They begin with the same 100 slashes, so simply cutting the name
// short would merge them.
TEST_F(RecordStoreFiles, KeysTooLongForAFileNameAreKeptApart) {
    // Encodings of 256, 600 and 765 bytes; the last two share their first 300 bytes.
    const std::string shared = std::string(100, '/');
    const std::vector<std::string> keys = {std::string(256, 'a'), shared + std::string(100, 'b'),
                                           shared + std::string(155, '/'), "2ImgByName_" + std::string(400, 'n')};
    for (size_t i = 0; i < keys.size(); ++i) RecordStore::saveBytes(keys[i], {static_cast<int8_t>(i), 7});
    RecordStore::saveBytes("VLmap", {9});
    // 255 bytes is the longest name that is kept as it is; the key of 256 letters above is the
    // first past that limit.
    RecordStore::saveBytes(std::string(255, 'c'), {8});
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(RecordStore::loadBytes(keys[i]), (Bytes{static_cast<int8_t>(i), 7})) << "key #" << i;
    // Keys that fit keep their names, so records stored before stay readable.
    EXPECT_TRUE(fs::exists(records() / "VLmap"));
    EXPECT_TRUE(fs::exists(records() / std::string(255, 'c')));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(records())) names.push_back(e.path().filename().string());
    // Four long keys and two that fit make six files.
    EXPECT_EQ(names.size(), keys.size() + 2);
    for (const auto& name : names) EXPECT_LE(name.size(), 255u) << name;
    // A shortened name still starts with the beginning of its key, and the second write of that
    // key below must find the same file again.
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("aaaa"); }), 1);

    RecordStore::saveBytes(keys[0], {3});
    EXPECT_EQ(RecordStore::loadBytes(keys[0]), Bytes{3});
    RecordStore::deleteRecord(keys[1]);
    EXPECT_FALSE(RecordStore::loadBytes(keys[1]));
    EXPECT_EQ(RecordStore::loadBytes(keys[2]), (Bytes{2, 7}));
    // The filter is given the full key, not the shortened file name, so clearAll must be able to
    // recover a long key from its record. The capture refers to a local variable, and the filter
    // is static, so it is set back to null before the test ends.
    RecordStore::isKeptRecord = [&](const std::string& key) { return key == keys[2]; };
    RecordStore::clearAll();
    RecordStore::isKeptRecord = nullptr;
    EXPECT_FALSE(RecordStore::loadBytes(keys[0]));
    EXPECT_EQ(RecordStore::loadBytes(keys[2]), (Bytes{2, 7}));
}

// A record under a shortened name carries its own key, and loading compares it with the key asked
// for. On a mismatch the load gives none; a save takes the name over.
TEST_F(RecordStoreFiles, ALongKeyNeverReadsAnotherKeysRecordUnderItsName) {
    const std::string key(300, 'k');
    RecordStore::saveBytes(key, {1});
    std::string name;
    // Only one record exists at this point, so the loop ends with its file name.
    for (const auto& e : fs::directory_iterator(records())) name = e.path().filename().string();
    // The same name holding another key, as a clash of hashes would leave it.
    const std::string other(300, 'o');
    // The layout is a four-byte key length with the high byte first, then the key, then the
    // content. 0 0 1 44 is 1 * 256 + 44 = 300, the length of the other key.
    std::string record = {0, 0, 1, 44};
    record += other + "x";
    writeRaw(records() / name, record);
    EXPECT_FALSE(RecordStore::loadBytes(key));
    RecordStore::saveBytes(key, {2});
    EXPECT_EQ(RecordStore::loadBytes(key), Bytes{2});
    // Both records are 4 + 300 + 1 = 305 bytes, so an equal size shows the clashing record was
    // replaced, not appended to.
    EXPECT_EQ(fileBytes(name)->size(), record.size());
}

// Reading through a link gives none. Saving must put a regular file in the link's place; writing
// through it would overwrite the target, whose bytes are checked at the end.
TEST_F(RecordStoreFiles, LinksInTheRecordsFolderAreNotFollowed) {
    fs::create_directories(records());
    writeRaw(folders.data() / "target", "secret");
    fs::create_symlink(folders.data() / "target", records() / "acc");
    EXPECT_FALSE(RecordStore::loadBytes("acc"));
    RecordStore::saveBytes("acc", {1});
    EXPECT_EQ(RecordStore::loadBytes("acc"), Bytes{1});
    EXPECT_EQ(*platform::FileIO::readAll(folders.data() / "target"),
              (std::vector<uint8_t>{'s', 'e', 'c', 'r', 'e', 't'}));
}

TEST_F(RecordStoreFiles, LeftoverTemporaryNeverReplacesTheRecord) {
    // This save opens the store, so the temporaries planted afterwards are not swept away and the
    // later saves have to work beside them.
    RecordStore::saveBytes("VLmap", {1, 2, 3});
    // What a write interrupted before its rename leaves behind.
    writeRaw(records() / ("~" + std::to_string(getpid()) + "-0"), "half");
    writeRaw(records() / "~1-1", "");
    EXPECT_EQ(RecordStore::loadBytes("VLmap"), (Bytes{1, 2, 3}));
    RecordStore::saveBytes("VLmap", {4});
    RecordStore::saveBytes("VLmap", {5});
    EXPECT_EQ(RecordStore::loadBytes("VLmap"), Bytes{5});
    // Still there and still empty: saves neither reuse nor remove a foreign temporary once the
    // store is open.
    EXPECT_EQ(*fileBytes("~1-1"), std::vector<uint8_t>{});
}

// A regular file where the folder should be makes every write fail. saveBytes reports this by
// throwing, while saveInt, saveString, clearAll and deleteRecord return quietly and the loads
// answer as for missing records.
TEST_F(RecordStoreFiles, MainThreadWriteFailureReachesTheCaller) {
    writeRaw(records(), "not a folder");
    EXPECT_THROW(RecordStore::saveBytes("VLmap", {1}), std::system_error);
    RecordStore::saveInt("check", 1);
    RecordStore::saveString("acc", "x");
    EXPECT_EQ(RecordStore::loadInt("check"), -1);
    EXPECT_FALSE(RecordStore::loadString("acc"));
    RecordStore::clearAll();
    RecordStore::deleteRecord("acc");
    // The obstacle itself must survive, even after clearAll.
    EXPECT_TRUE(fs::is_regular_file(records()));
}

using RecordStorePasswords = RecordStoreFixture;

// Sealing depends on the key: pass and the passAo names with one or two digits are sealed, while
// acc is not. Callers see no difference, as loadString opens the record again.
TEST_F(RecordStorePasswords, PasswordFilesHoldNoClearText) {
    const std::string password = "hunter2-Mật khẩu";
    for (const std::string key : {"pass", "passAo0", "passAo12"}) {
        RecordStore::saveString(key, password);
        const auto raw = fileBytes(key);
        ASSERT_TRUE(raw) << key;
        EXPECT_FALSE(contains(*raw, password)) << key;
        EXPECT_FALSE(contains(*raw, "hunter2")) << key;
        EXPECT_EQ(RecordStore::loadString(key), password) << key;
    }
    // Same text twice seals differently: a fresh nonce per write.
    const auto first = fileBytes("pass");
    RecordStore::saveString("pass", password);
    EXPECT_NE(fileBytes("pass"), first);
    // Other records stay in the plain text form.
    RecordStore::saveString("acc", "hunter2");
    EXPECT_TRUE(contains(*fileBytes("acc"), "hunter2"));
    // The password must not reach the log either.
    for (const auto& line : log()) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
}

// 0 0 is the plain form of an empty text, so any other content shows that empty passwords are
// sealed too. It must still read as "", not as none.
TEST_F(RecordStorePasswords, ClearedPasswordStaysSealedAndReadsEmpty) {
    RecordStore::saveString("pass", "");
    EXPECT_NE(fileBytes("pass"), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(RecordStore::loadString("pass"), "");
}

TEST_F(RecordStorePasswords, RecordThatFailsToOpenReadsAsMissing) {
    RecordStore::saveString("pass", "hunter2");
    const auto sealed = *fileBytes("pass");

    // Another data folder has its own key.
    {
        // Creating these folders also redirects the data folder, and saving passAo1 gives the new
        // place its own key and records folder, which the copy needs.
        testsupport::TempAppFolders other;
        RecordStore::saveString("passAo1", "other");
        fs::copy_file(folders.data() / "records" / "pass", other.data() / "records" / "pass");
        EXPECT_FALSE(RecordStore::loadString("pass"));
        EXPECT_EQ(RecordStore::loadString("passAo1"), "other");
    }
    // The inner folders changed the path, so it is pointed back. Reading the password again proves
    // that the failure came from the other key, not from a damaged file.
    platform::Paths::setDataDir(folders.data());
    EXPECT_EQ(RecordStore::loadString("pass"), "hunter2");

    auto toSigned = [](const std::vector<uint8_t>& b) { return Bytes(b.begin(), b.end()); };
    // Guards the access to byte 30 and the 20-byte slice below.
    ASSERT_GT(sealed.size(), 40u);
    auto tampered = sealed;
    tampered[30] ^= 1;
    // One flipped bit, a cut record, an empty one, and two well-formed plain texts. The last is a
    // correct count of 7 with its letters: an unsealed text under a password key is refused, not
    // returned as it stands.
    const std::vector<std::vector<uint8_t>> broken = {tampered,
                                                      {sealed.begin(), sealed.begin() + 20},
                                                      {},
                                                      {0, 0},
                                                      {0, 7, 'h', 'u', 'n', 't', 'e', 'r', '2'}};
    for (const auto& bytes : broken) {
        RecordStore::saveBytes("pass", toSigned(bytes));
        EXPECT_FALSE(RecordStore::loadString("pass"));
    }
}

// The key file lies beside the records folder, not in it, which keeps it out of clearAll's reach.
TEST_F(RecordStorePasswords, KeyFileIsPrivateAndOutsideTheRecords) {
    RecordStore::saveString("pass", "x");
    struct stat st {};
    ASSERT_EQ(stat((folders.data() / platform::SecretKeyStore::kKeyFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    EXPECT_FALSE(fs::exists(records() / platform::SecretKeyStore::kKeyFileName));
}
