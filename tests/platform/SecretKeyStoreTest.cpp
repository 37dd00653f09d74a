/*
 * Seals small byte strings and opens them again, with the key kept in a file inside a temporary
 * data folder. The store is static and remembers both its mode and its key between calls, so the
 * fixture switches it to file-only mode before each test. That switch also forgets the key, which
 * lets a test force the store to go back to the file. The other tests damage or expose the key
 * file, change the data folder, or take the session bus away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SecretKeyStore.h"
#include "support/TempFolder.h"

namespace {
// The iterators can't convert to bytes, so the braces choose the vector's range constructor and
// not a two-element list.
std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Points the session bus somewhere dead for one test and restores it afterwards.
class DeadSessionBus {
  public:
    DeadSessionBus() {
        // The value is copied into a string at once, because the pointer from getenv may not
        // outlive the setenv below.
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved_ = old;
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/rpg-test-bus", 1);
    }
    ~DeadSessionBus() {
        if (saved_) {
            setenv("DBUS_SESSION_BUS_ADDRESS", saved_->c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }

  private:
    // No value means the variable was not set at all, so the destructor removes it instead of
    // leaving it empty.
    std::optional<std::string> saved_;
};
}  // namespace

class SecretKeyStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::SecretKeyStore::setFileOnly(true); }
    testsupport::TempAppFolders folders;
};

TEST_F(SecretKeyStoreTest, SealedBytesOpenOnlyUnchanged) {
    const auto plain = bytesOf("hunter2");
    const auto sealed = platform::SecretKeyStore::seal(plain);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->front(), 1);
    EXPECT_EQ(platform::SecretKeyStore::open(*sealed), plain);
    // Sealing nothing is valid and opens to an empty vector, which differs from the missing value
    // that a failed open returns.
    EXPECT_EQ(platform::SecretKeyStore::open(*platform::SecretKeyStore::seal({})), std::vector<uint8_t>{});

    // Flipping one bit in each position in turn shows that no byte, the leading 1 included, can
    // change unnoticed.
    for (size_t i = 0; i < sealed->size(); ++i) {
        auto altered = *sealed;
        altered[i] ^= 0x40;
        EXPECT_FALSE(platform::SecretKeyStore::open(altered)) << "byte " << i;
    }
    EXPECT_FALSE(platform::SecretKeyStore::open(std::vector<uint8_t>(sealed->begin(), sealed->end() - 1)));
    EXPECT_FALSE(platform::SecretKeyStore::open({}));
}

TEST_F(SecretKeyStoreTest, EachDataFolderHasItsOwnKey) {
    const auto sealed = *platform::SecretKeyStore::seal(bytesOf("x"));
    {
        testsupport::TempAppFolders other;
        EXPECT_FALSE(platform::SecretKeyStore::open(sealed));
    }
    // The inner folders had taken over as the data folder, so the store has to be pointed back
    // before it can find the key that sealed these bytes.
    platform::Paths::setDataDir(folders.data());
    EXPECT_TRUE(platform::SecretKeyStore::open(sealed));
}

TEST_F(SecretKeyStoreTest, BrokenKeyFileIsReplaced) {
    std::filesystem::create_directories(folders.data());
    // The folder is made by hand because the file is written before the store runs. The stream's
    // own block closes it, so its 5 bytes are on disk when seal looks for a 32-byte key.
    const auto keyFile = folders.data() / platform::SecretKeyStore::kKeyFileName;
    { std::ofstream(keyFile) << "short"; }
    const auto sealed = platform::SecretKeyStore::seal(bytesOf("x"));
    ASSERT_TRUE(sealed);
    EXPECT_EQ(std::filesystem::file_size(keyFile), 32u);
    platform::SecretKeyStore::setFileOnly(true);  // drops the cached key: the file must hold it
    EXPECT_EQ(platform::SecretKeyStore::open(*sealed), bytesOf("x"));
}

TEST_F(SecretKeyStoreTest, WithoutASessionBusTheKeyFileServes) {
    DeadSessionBus noBus;
    platform::SecretKeyStore::setFileOnly(false);
    const auto sealed = platform::SecretKeyStore::seal(bytesOf("x"));
    // Switching modes drops the key in memory, so the open below succeeds only with what the
    // fallback wrote to the file.
    platform::SecretKeyStore::setFileOnly(true);
    ASSERT_TRUE(sealed);
    EXPECT_TRUE(std::filesystem::exists(folders.data() / platform::SecretKeyStore::kKeyFileName));
    EXPECT_EQ(platform::SecretKeyStore::open(*sealed), bytesOf("x"));
}

TEST_F(SecretKeyStoreTest, KeyFileReadableByOthersIsRefusedAndReplaced) {
    std::filesystem::create_directories(folders.data());
    const auto keyFile = folders.data() / platform::SecretKeyStore::kKeyFileName;
    // The length is right, so the permissions are the only reason left to refuse this key.
    const std::string exposed(32, 'k');
    { std::ofstream(keyFile, std::ios::binary) << exposed; }
    std::filesystem::permissions(keyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                              std::filesystem::perms::others_read);
    // A creation that a kill interrupted, by a process that is gone.
    const auto leftover = folders.data() / ".record.key.999999999.0";
    { std::ofstream(leftover) << "half"; }
    std::vector<std::string> lines;
    platform::Log::setSink([&](const std::string&, const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(platform::SecretKeyStore::seal(bytesOf("x")));
    platform::Log::setSink(nullptr);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "the record key file can be read by others; it is not used"),
              lines.end());
    std::ifstream in(keyFile, std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Tightening the permissions alone would not do: the bytes others could read must be replaced
    // as well.
    EXPECT_NE(now, exposed);
    EXPECT_EQ(std::filesystem::status(keyFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}
