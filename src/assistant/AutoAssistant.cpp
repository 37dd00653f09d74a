/*
 * Prepares the assistant's static state at start-up, reads its settings from stored records and
 * edits the lists of automatic skills and items. Settings come from plain-text records that are
 * cleaned up on reading, and a missing record becomes an empty string or a default. The toggles
 * add an entry when it is absent and remove it when present, then tell the player which of the two
 * happened.
 */
#include "assistant/AutoAssistant.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "app/MainCanvas.h"
#include "app/Main.h"
#include "assistant/AssistantTasks.h"
#include "assistant/InfoBar.h"
#include "foundation/CodePoints.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "play/GameScreen.h"

namespace {
constexpr int32_t kDefaultServerVersion = 225;
constexpr float kStartupTimeScale = 1.5f;

// A whole number and nothing else; none otherwise.
std::optional<int32_t> wholeNumber(std::string_view text) {
    int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Parsing must use up the whole text: "230" gives 230, while "230 ", "23a", an empty text and
    // a number too large for 32 bits give none.
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A setting record is plain text (a file the player writes): its first line, trimmed.
std::string settingText(const char* record) {
    const auto bytes = RecordStore::loadBytes(record);
    if (!bytes) return {};
    std::string text(bytes->begin(), bytes->end());
    // Cutting at either line-end character handles files saved with "\r\n" or "\n"; with no line
    // end the whole text stays. "  abc \r\nnote" ends up as "abc", and a blank first line gives an
    // empty setting whatever follows it.
    text = text.substr(0, text.find_first_of("\r\n"));
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
}  // namespace

AutoAssistant& AutoAssistant::getInstance() {
    if (!instance) instance = std::make_unique<AutoAssistant>();
    return *instance;
}

void AutoAssistant::onStartup() {
    Main::setTimeScale(kStartupTimeScale);
    // Needs my character to exist already, as the pointer is used unchecked.
    Char::getOwnCharacter()->speed = moveSpeed;
    autoSkillList.clear();
    discipleMode = 3;
    // A missing record gives an empty list, so a drop list from before this call does not survive.
    dropList = RecordStore::loadString("DoCanVut").value_or("");
    loadSettings();
}

void AutoAssistant::loadSettings() {
    // The indexes tie each field to its place in kSettingRecords, so reordering that array would
    // load values into the wrong fields. Only this name is lower-cased; the others keep the
    // player's spelling.
    superBossName = CodePoints::toLower(settingText(kSettingRecords[0]));
    planet1RaceName = settingText(kSettingRecords[1]);
    planet2RaceName = settingText(kSettingRecords[2]);
    specialOutfitWord = settingText(kSettingRecords[3]);
}

std::string AutoAssistant::raceName(int32_t planet) {
    // Every planet other than 1 takes planet 2's setting, so callers must pass 1 or 2.
    const std::string& own = planet == 1 ? planet1RaceName : planet2RaceName;
    if (!own.empty()) return own;
    const auto& names = TextTable::planetNames;
    const auto index = static_cast<size_t>(planet);
    // The result is empty when the table is not loaded or has no such index.
    return names && planet >= 0 && index < names->size() ? (*names)[index] : std::string();
}

void AutoAssistant::noteMissingSetting(const std::string& value, const std::string& what,
                                       const char* record) {
    if (!value.empty()) return;
    if (const auto& bar = GameScreen::infoBar)
        bar->addInfo("Chưa có " + what + ": ghi vào bản ghi " + record, 0);
}

bool AutoAssistant::isKeptRecord(const std::string& name) {
    if (name == "ServerAdd" || name == "DoCanVut") return true;
    // Compares the text, not the pointers, as name is a std::string. Settings added to
    // kSettingRecords are therefore kept without a change here.
    return std::find(kSettingRecords.begin(), kSettingRecords.end(), name) != kSettingRecords.end();
}

std::string AutoAssistant::loadExtraServer() {
    // Set first, so a record without a "|" or with an unreadable number falls back to the default
    // instead of keeping an earlier version: "entry|230" gives 230, "entry|new" gives 225.
    serverVersion = kDefaultServerVersion;
    const auto stored = RecordStore::loadString("ServerAdd");
    const auto bar = stored ? stored->find('|') : std::string::npos;
    if (bar != std::string::npos) {
        if (const auto version = wholeNumber(std::string_view(*stored).substr(bar + 1)))
            serverVersion = *version;
    }
    return extraServerEntry();
}

std::string AutoAssistant::extraServerEntry() {
    const auto stored = RecordStore::loadString("ServerAdd");
    if (!stored || stored->empty()) return kExtraServerEntry;
    // Without a "|" find returns npos, and substr then yields the whole record.
    return stored->substr(0, stored->find('|'));
}

int32_t AutoAssistant::planetIndex(const std::string& code) {
    if (code == "td") return 0;
    if (code == "nm") return 1;
    if (code == "xd") return 2;
    return -1;
}

void AutoAssistant::toggleAutoSkill(int32_t slot) {
    // The slot is checked against the row in use, and an empty slot is ignored below.
    if (slot < 0 || slot >= static_cast<int32_t>(skillSlots().size())) return;
    const SkillPtr skill = skillSlots()[static_cast<size_t>(slot)];
    if (!skill) return;
    const std::string name = skill->template_ ? skill->template_->name : std::string();
    const auto& bar = GameScreen::infoBar;
    for (int32_t i = 0; i < autoSkillList.size(); ++i) {
        // Matches the same skill object, not its name or id. As a skill is added only after this
        // search fails, it is listed at most once and the first match is enough.
        if (autoSkillList.at(i) != skill) continue;
        autoSkillList.removeAt(i);
        if (bar) bar->addInfo("Đã xóa " + name + " khỏi list skill auto", 0);
        return;
    }
    autoSkillList.add(skill);
    if (bar) bar->addInfo("Đã thêm " + name + " vào list skill auto", 0);
}

void AutoAssistant::toggleAutoItem(const ItemPtr& item) {
    if (!item || !item->template_) return;
    // The entry holds only the icon and template ids, so it stands for the kind of item and not
    // for this one object in the bag.
    const AutoItemEntry entry{item->template_->iconID, item->template_->templateID};
    const std::string& name = item->template_->name;
    for (auto it = autoItemList.begin(); it != autoItemList.end(); ++it) {
        if (*it != entry) continue;
        autoItemList.erase(it);
        MainCanvas::startOKDialog("Đã xóa " + name + " khỏi list item auto");
        // Leaving at once matters: erase has made the loop's iterator invalid.
        return;
    }
    autoItemList.push_back(entry);
    MainCanvas::startOKDialog("Đã thêm " + name + " vào list item auto");
}
