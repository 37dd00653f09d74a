/*
 * Finds the resource and data folders by trying candidates in a fixed order: an override set at
 * run time, then environment variables, then a built-in default. The overrides are globals guarded
 * by one mutex, so they can change while other threads ask for a folder. No step checks that the
 * chosen folder exists.
 */
#include "platform/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace platform {
namespace fs = std::filesystem;
namespace {
std::mutex pathsMutex;
fs::path resOverride;
fs::path dataOverride;

fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// A variable that is set but empty counts as unset, so the caller moves on to its next candidate.
fs::path envPath(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? fs::path(v) : fs::path();
}
}  // namespace

fs::path Paths::resourceDir() {
    std::lock_guard<std::mutex> lock(pathsMutex);
    if (!resOverride.empty()) return resOverride;
    if (auto env = envPath("RPG_RES_DIR"); !env.empty()) return env;
    return executableDir() / "res";
}

fs::path Paths::dataDir() {
    std::lock_guard<std::mutex> lock(pathsMutex);
    if (!dataOverride.empty()) return dataOverride;
    if (auto env = envPath("RPG_DATA_DIR"); !env.empty()) return env;
    if (auto xdg = envPath("XDG_DATA_HOME"); !xdg.empty()) return xdg / "rpgclient";
    if (auto home = envPath("HOME"); !home.empty()) return home / ".local" / "share" / "rpgclient";
    return fs::current_path() / "rpgclient-data";
}

fs::path Paths::resolveResource(const std::string& name) {
    // Joining an absolute path would replace the folder, so the root is dropped first. "/x2/../a"
    // becomes "a", while "../a" keeps its ".." and is refused below.
    fs::path rel = fs::path(name).relative_path().lexically_normal();
    if (rel.empty()) return {};
    for (const auto& part : rel) {
        if (part == "..") return {};
    }
    return resourceDir() / rel;
}

void Paths::setResourceDir(const fs::path& dir) {
    std::lock_guard<std::mutex> lock(pathsMutex);
    resOverride = dir;
}

void Paths::setDataDir(const fs::path& dir) {
    std::lock_guard<std::mutex> lock(pathsMutex);
    dataOverride = dir;
}

}  // namespace platform
