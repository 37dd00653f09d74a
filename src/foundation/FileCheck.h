#pragma once
#include <optional>
#include <string>

#include "foundation/ResourceDataReader.h"

// Opens a packaged data file, telling packaged data apart from data that must be downloaded.
class FileCheck {
  public:
    // `path` starts with "/" and is taken under the resource root; none when the file is missing.
    static std::optional<ResourceDataReader> open(const std::string& path) {
        return ResourceDataReader::open(path);
    }
};
