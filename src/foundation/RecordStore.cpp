#include "foundation/RecordStore.h"

// Placeholder bodies until the store itself lands.
void RecordStore::saveBytes(const std::string&, const std::vector<int8_t>&) {}
std::optional<std::vector<int8_t>> RecordStore::loadBytes(const std::string&) {
    return std::nullopt;
}
void RecordStore::saveString(const std::string&, const std::string&) {}
std::optional<std::string> RecordStore::loadString(const std::string&) {
    return std::nullopt;
}
void RecordStore::saveInt(const std::string&, int32_t) {}
int32_t RecordStore::loadInt(const std::string&) {
    return -1;
}
void RecordStore::deleteRecord(const std::string&) {}
void RecordStore::clearAll() {}
void RecordStore::saveLink(const std::string&) {}
std::string RecordStore::getDataPath() {
    return {};
}
void RecordStore::update() {}
