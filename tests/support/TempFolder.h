#pragma once
#include <filesystem>

namespace testsupport {

// A fresh folder under the system temp dir, removed when the object goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Points the platform's data and resource folders at fresh temp folders; the folders in use before come back
// when the object goes away.
class TempAppFolders {
public:
    TempAppFolders();
    ~TempAppFolders();
    const std::filesystem::path& data() const { return data_.path(); }
    const std::filesystem::path& res() const { return res_.path(); }

private:
    TempFolder data_;
    TempFolder res_;
    std::filesystem::path previousData_;
    std::filesystem::path previousRes_;
};

}  // namespace testsupport
