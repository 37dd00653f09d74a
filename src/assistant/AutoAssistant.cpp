#include "assistant/AutoAssistant.h"

#include <stdexcept>
#include <string_view>

#include "actors/Char.h"
#include "actors/ItemTime.h"
#include "foundation/CodePoints.h"
#include "foundation/RecordStore.h"
#include "login/ServerSelectScreen.h"
#include "net/RequestSender.h"
#include "world/TileMap.h"

namespace {
std::string trimmedLower(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return CodePoints::toLower(text.substr(first, last - first + 1));
}
}  // namespace

// The assistant's features come with their own work; until then a tick does nothing.
void AutoAssistant::tick() {}

AssistantTask AutoAssistant::returnToSavedZone() { co_return; }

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

void AutoAssistant::teleportTo(int32_t x, int32_t y) {
    const auto me = Char::getOwnCharacter();
    auto& sender = RequestSender::getInstance();
    me->cx = x;
    me->cy = y;
    sender.sendCharMove();
    if (ItemTime::isMineActive(4387)) return;
    me->cy = y + 1;
    sender.sendCharMove();
    me->cy = y;
    sender.sendCharMove();
}

int32_t AutoAssistant::findMapByName(const std::string& name) {
    const std::string wanted = trimmedLower(name);
    const auto& names = TileMap::mapNames;
    for (auto i = static_cast<int32_t>(names.size()) - 1; i >= 0; --i) {
        if (trimmedLower(names[static_cast<size_t>(i)]) == wanted) return i;
    }
    return -1;
}
