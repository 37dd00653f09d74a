#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Where packaged resources and the persistent data live.
// RPG_RES_DIR overrides the resource folder (default: res/ beside the executable);
// RPG_DATA_DIR overrides the data folder (default: $XDG_DATA_HOME/rpgclient or ~/.local/share/rpgclient).
class Paths {
public:
    static std::filesystem::path resourceDir();
    static std::filesystem::path dataDir();
    // Resolves a packaged path such as "/x2/SmallImage/Small12" under the resource folder.
    // Returns an empty path when the name would leave the folder.
    static std::filesystem::path resolveResource(const std::string& name);
    // Tests point both folders elsewhere; an empty path restores the default.
    static void setResourceDir(const std::filesystem::path& dir);
    static void setDataDir(const std::filesystem::path& dir);
};

}  // namespace platform
