/*
 * Makes uniquely named folders under the system temp directory and redirects the platform's data
 * and resource paths to two of them. The earlier paths return in the destructor body, before the
 * two member folders are deleted.
 */
#include "support/TempFolder.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "platform/Paths.h"

namespace testsupport {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // The process id separates parallel runs; the counter separates folders within one.
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("rpgtest-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

TempAppFolders::TempAppFolders()
    : previousData_(platform::Paths::dataDir()), previousRes_(platform::Paths::resourceDir()) {
    platform::Paths::setDataDir(data_.path());
    platform::Paths::setResourceDir(res_.path());
}

TempAppFolders::~TempAppFolders() {
    platform::Paths::setDataDir(previousData_);
    platform::Paths::setResourceDir(previousRes_);
}

}  // namespace testsupport
