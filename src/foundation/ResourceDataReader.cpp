/*
 * Fills a ByteReader from a packaged file read whole into memory or from bytes the caller hands
 * over; open turns a failed load into an empty optional.
 */
#include "foundation/ResourceDataReader.h"

#include <exception>

#include "foundation/ByteArrayConv.h"
#include "foundation/ReadError.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"

namespace {
std::vector<int8_t> loadPackaged(const std::string& filename) {
    const auto path = platform::Paths::resolveResource(filename);
    // An empty path means the name did not resolve, so it is reported here, before readAll is
    // tried.
    if (path.empty()) throw ReadError("resource path outside the resource folder: " + filename);
    auto bytes = platform::FileIO::readAll(path);
    if (!bytes) throw ReadError("missing resource: " + filename);
    return ByteArrayConv::toSBytes(*bytes);
}
}  // namespace

ResourceDataReader::ResourceDataReader(const std::string& filename) : reader(loadPackaged(filename)) {}

ResourceDataReader::ResourceDataReader(std::vector<int8_t> data) : reader(std::move(data)) {}

std::optional<ResourceDataReader> ResourceDataReader::open(const std::string& path) {
    try {
        return ResourceDataReader(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
