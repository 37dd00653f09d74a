#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

class FileIO {
public:
    // Whole file, or none when it cannot be opened or read.
    static std::optional<std::vector<uint8_t>> readAll(const std::filesystem::path& path);
};

}  // namespace platform
