#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class FileIO {
public:
    // Whole file, or none when it cannot be opened or read.
    static std::optional<std::vector<uint8_t>> readAll(const std::filesystem::path& path);
    // Creates the folder and its missing parents readable by the owner only, whatever the umask; false when
    // it does not exist afterwards. Folders that exist keep their mode.
    static bool makePrivateDirs(const std::filesystem::path& dir);
    // Deletes the folder's files named prefix + process id + anything, whose process no longer runs (this
    // process's own too when `ownToo`): temporaries that an interrupted write left behind.
    static void removeStaleTemps(int dirFd, const std::string& prefix, bool ownToo);
};

}  // namespace platform
