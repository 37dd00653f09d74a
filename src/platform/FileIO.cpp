/*
 * Reads whole files, creates owner-only folders and clears temporaries left by processes that are
 * gone.
 */
#include "platform/FileIO.h"

#include "platform/IoCounters.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace platform {

std::optional<std::vector<uint8_t>> FileIO::readAll(const std::filesystem::path& path) {
    IoCounters::countFileOpen();
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool FileIO::makePrivateDirs(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    const auto parent = dir.parent_path();
    // The recursion ends at an existing folder, an empty parent or a root that is its own parent.
    if (!parent.empty() && parent != dir && !makePrivateDirs(parent)) return false;
    // Another process may create the folder after the check above; that counts as success, and its
    // mode is left alone.
    if (mkdir(dir.c_str(), 0700) != 0) return errno == EEXIST && std::filesystem::is_directory(dir, ec);
    // mkdir's mode passes through the umask; set it exactly.
    chmod(dir.c_str(), 0700);
    return true;
}

void FileIO::removeStaleTemps(int dirFd, const std::string& prefix, bool ownToo) {
    // closedir also closes the descriptor it was given, so a duplicate keeps the caller's dirFd
    // open.
    const int listFd = dup(dirFd);
    DIR* dir = listFd >= 0 ? fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0) close(listFd);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!name.starts_with(prefix)) continue;
        // Reads digits up to the first other character; a name without any gives 0, which counts
        // as not running.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        const bool own = pid == getpid();
        // Signal 0 only tests for the process; EPERM means it exists but may not be signalled.
        const bool running = pid > 0 && !own && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if ((own && ownToo) || (!own && !running)) stale.push_back(name);
    }
    closedir(dir);
    for (const auto& name : stale) unlinkat(dirFd, name.c_str(), 0);
}

}  // namespace platform
