/*
 * Plants files in the records folder, or loosens its mode, before the first RecordStore call, then
 * checks what opening the store did to them. Names with a leading tilde must be gone, real records
 * must keep their bytes, and folders must end up with mode 0700. The planting has to come first,
 * because the cleaning and tightening are expected when the store opens.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/RecordStore.h"
#include "foundation/RecordStoreFixture.h"

namespace fs = std::filesystem;

namespace {
// Masks off the file type bits. If stat fails, the zeroed struct gives 0, which fails a comparison
// with 0700.
mode_t modeOf(const fs::path& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// Sets the umask for one test.
class Umask {
  public:
    // umask returns the previous mask, and the destructor puts it back, since the mask belongs to
    // the whole process.
    explicit Umask(mode_t mask) : old_(umask(mask)) {}
    ~Umask() { umask(old_); }

  private:
    mode_t old_;
};

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}
}  // namespace

using RecordStoreOpening = RecordStoreFixture;

TEST_F(RecordStoreOpening, LeftoverTemporariesGoWhenTheStoreOpensAndRecordsStay) {
    fs::create_directories(records());
    // The length 5 is needed because the text begins with a zero byte, where a plain literal would
    // end. Bytes 0, 3 count the three letters.
    writeFile(records() / "acc", std::string("\0\3bob", 5));
    writeFile(records() / "levelScreenKN", "\1");
    // Interrupted writes: of a process that is gone, and of this process id reused after a crash.
    const std::vector<std::string> leftovers = {"~999999999-0", "~" + std::to_string(getpid()) + "-7"};
    for (const auto& name : leftovers) writeFile(records() / name, "half");

    EXPECT_EQ(RecordStore::loadString("acc"), "bob");
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(records() / name)) << name;
    EXPECT_EQ(RecordStore::loadInt("levelScreenKN"), 1);
    EXPECT_EQ(fileBytes("acc"), (std::vector<uint8_t>{0, 3, 'b', 'o', 'b'}));
}

TEST_F(RecordStoreOpening, FoldersArePrivateWhateverTheUmask) {
    // A mask of 0 removes no permission bits, so 0700 has to come from the store itself.
    Umask open(0);
    platform::Paths::setDataDir(folders.data() / "new" / "rpgclient");
    RecordStore::saveInt("svselect", 1);
    EXPECT_EQ(modeOf(folders.data() / "new" / "rpgclient"), 0700u);
    EXPECT_EQ(modeOf(folders.data() / "new" / "rpgclient" / "records"), 0700u);
    EXPECT_EQ(RecordStore::loadInt("svselect"), 1);

    // A records folder made open by an older run is tightened when the store opens it.
    const auto older = folders.data() / "older";
    fs::create_directories(older / "records");
    fs::permissions(older / "records", fs::perms::all);
    platform::Paths::setDataDir(older);
    // This load is what opens the older folder; -1 means it holds no such record.
    EXPECT_EQ(RecordStore::loadInt("svselect"), -1);
    EXPECT_EQ(modeOf(older / "records"), 0700u);
}
