/*
 * Turns a plain chat line from another player into a move or an answer. update is the entry point:
 * it passes the link flag and the one-second gate, picks one entry through commandEntry, lets
 * obeyMove act on its first line and then sends whatever answerFor returns. A move is tried again
 * on each pass while the same entry is still picked, so obeyMove compares with the current state
 * before acting. An answer goes out once per entry, which answeredEntry remembers.
 */
#include "assistant/ChatRemoteControl.h"

#include "actors/Char.h"
#include "actors/PanelMessage.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/ChatArgs.h"
#include "assistant/TravelRunner.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
constexpr int64_t kPeriodMs = 1000;
constexpr int8_t kBossKind = 5;

bool startsWith(const std::string& text, const std::string& prefix) {
    // compare clips the count to the text's length, so a text shorter than the prefix is simply
    // unequal.
    return text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

std::shared_ptr<PanelMessage> ChatRemoteControl::commandEntry() {
    const int32_t myId = Char::getOwnCharacter()->id;
    for (const auto& entry : PanelMessage::messages)
        if (entry && entry->senderId != myId && entry->type == 0) return entry;
    return nullptr;
}

std::string ChatRemoteControl::getCommandText() {
    const auto entry = commandEntry();
    return entry && !entry->lines.empty() ? entry->lines.front() : std::string();
}

int32_t ChatRemoteControl::getCommandSender() {
    const auto entry = commandEntry();
    return entry ? entry->senderId : -1;
}

std::string ChatRemoteControl::listBossesInZone() {
    std::string list;
    for (const auto& c : GameScreen::chars)
        if (c && c->typePk == kBossKind && !startsWith(c->name, "Đ")) list += c->name + " - ";
    return list;
}

void ChatRemoteControl::update() {
    if (!isLinked) return;
    const int64_t now = SysUtil::nowMillis();
    // lastRunMs starts at 0, so the first linked call runs at once. It is stamped before the entry
    // is looked up, so a pass that finds nothing also uses up its second.
    if (now - lastRunMs < kPeriodMs) return;
    lastRunMs = now;
    const auto entry = commandEntry();
    if (!entry || entry->lines.empty()) return;
    const std::string& text = entry->lines.front();
    obeyMove(text, entry->senderId);
    const std::string answer = answerFor(text);
    // Entries are compared by pointer: the same question written again is a new entry and gets a
    // new answer.
    if (answer.empty() || entry == answeredEntry) return;
    answeredEntry = entry;
    RequestSender::getInstance().sendClanChannel(0, answer, -1);
}

void ChatRemoteControl::obeyMove(const std::string& text, int32_t sender) {
    if (text == "tele" && sender >= 0 && !GameScreen::findCharInMap(sender)) {
        AutoAssistant::useSpecialWearSkill(sender);
        return;
    }
    // A rest that is no number does nothing.
    if (startsWith(text, "go ")) {
        const auto mapId = ChatArgs::convert<int32_t>(TextFormat::replace(text, "go ", ""));
        // The comparison with the current map ends the repeats once "go 45" has brought me to map
        // 45; a journey under way is not redirected.
        if (mapId && *mapId != TileMap::mapId && !AutoTravel::isTravelling) TravelRunner::setTarget(*mapId);
    } else if (startsWith(text, "k ")) {
        const auto zone = ChatArgs::convert<int32_t>(TextFormat::replace(text, "k ", ""));
        if (zone && *zone != TileMap::zoneId && !AutoTravel::isTravelling && !Char::isLoadingMap)
            RequestSender::getInstance().requestChangeZone(*zone, -1);
    }
}

std::string ChatRemoteControl::answerFor(const std::string& text) {
    const auto me = Char::getOwnCharacter();
    if (text == me->name + " sm") return "Sức mạnh : " + TextFormat::formatNumber(me->power);
    if (text == me->name + " tn") return "Tiềm năng : " + TextFormat::formatNumber(me->potential);
    if (text == me->name + " cb") return "Boss : " + listBossesInZone();
    return {};
}
