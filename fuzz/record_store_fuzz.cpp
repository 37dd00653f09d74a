// Record files read back: an arbitrary key and file content, read in every value form, and a key file of
// arbitrary bytes under a sealed password record. Nothing may crash, and no key may leave the folder.
#include <fstream>
#include <string>
#include <vector>

#include "foundation/RecordStore.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t cut = input.find('\0');
    const std::string key = input.substr(0, cut);
    const std::string content = cut == std::string::npos ? "" : input.substr(cut + 1);
    const auto folder = platform::Paths::dataDir();
    if (mode & 1) {
        // The key file as a damaged or foreign one would be.
        std::ofstream(folder / platform::SecretKeyStore::kKeyFileName, std::ios::binary) << content;
        platform::SecretKeyStore::setFileOnly(true);  // forgets the key found
    }
    const std::string recordKey = (mode & 2) ? "pass" : key;
    RecordStore::saveBytes(recordKey, std::vector<int8_t>(content.begin(), content.end()));
    RecordStore::loadBytes(recordKey);
    RecordStore::loadString(recordKey);
    RecordStore::loadInt(recordKey);
    RecordStore::saveString(recordKey, key);
    RecordStore::loadString(recordKey);
    RecordStore::deleteRecord(recordKey);
    if (mode & 4) RecordStore::clearAll();
    return 0;
}
