#include "assistant/AutoAssistant.h"

#include <stdexcept>

#include "foundation/RecordStore.h"
#include "login/ServerSelectScreen.h"

// The assistant's features come with their own work; until then a tick does nothing.
void AutoAssistant::tick() {}

std::string AutoAssistant::loadExtraServer() {
    const auto stored = RecordStore::loadString("ServerAdd");
    if (!stored || stored->empty()) return ServerSelectScreen::kLocalServerList;
    const auto bar = stored->find('|');
    if (bar == std::string::npos) return *stored;
    try {
        size_t used = 0;
        const std::string number = stored->substr(bar + 1);
        const int32_t version = std::stoi(number, &used);
        if (used == number.size()) serverVersion = version;
    } catch (const std::exception&) {
        // No number after the bar: the version stays as it was.
    }
    return stored->substr(0, bar);
}
