// The server list: as a list text, and as the stored record read back at start.
#include <string>
#include <vector>

#include "foundation/RecordStore.h"
#include "fuzz_support.h"
#include "login/ServerSelectScreen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    ServerSelectScreen::parseServerList(std::string(reinterpret_cast<const char*>(data), size));
    RecordStore::saveBytes("VLlink2", std::vector<int8_t>(data, data + size));
    ServerSelectScreen::loadServerList();
    ServerSelectScreen::clearList();
    return 0;
}
