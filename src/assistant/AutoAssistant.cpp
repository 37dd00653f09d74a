#include "assistant/AutoAssistant.h"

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
#include "foundation/RecordStore.h"
#include "play/GameScreen.h"

namespace {
constexpr int32_t kDefaultServerVersion = 225;
constexpr float kStartupTimeScale = 1.5f;

// A whole number and nothing else; none otherwise.
std::optional<int32_t> wholeNumber(std::string_view text) {
    int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}
}  // namespace

AutoAssistant& AutoAssistant::getInstance() {
    if (!instance) instance = std::make_unique<AutoAssistant>();
    return *instance;
}

void AutoAssistant::onStartup() {
    Main::setTimeScale(kStartupTimeScale);
    Char::getOwnCharacter()->speed = moveSpeed;
    autoSkillList.clear();
    discipleMode = 3;
    dropList = RecordStore::loadString("DoCanVut").value_or("");
}

std::string AutoAssistant::loadExtraServer() {
    serverVersion = kDefaultServerVersion;
    const auto stored = RecordStore::loadString("ServerAdd");
    if (!stored || stored->empty()) return kExtraServerEntry;
    const auto bar = stored->find('|');
    if (bar == std::string::npos) return *stored;
    if (const auto version = wholeNumber(std::string_view(*stored).substr(bar + 1))) serverVersion = *version;
    return stored->substr(0, bar);
}

int32_t AutoAssistant::planetIndex(const std::string& code) {
    if (code == "td") return 0;
    if (code == "nm") return 1;
    if (code == "xd") return 2;
    return -1;
}

void AutoAssistant::toggleAutoSkill(int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(skillSlots().size())) return;
    const SkillPtr skill = skillSlots()[static_cast<size_t>(slot)];
    if (!skill) return;
    const std::string name = skill->template_ ? skill->template_->name : std::string();
    const auto& bar = GameScreen::infoBar;
    for (int32_t i = 0; i < autoSkillList.size(); ++i) {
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
    const AutoItemEntry entry{item->template_->iconID, item->template_->templateID};
    const std::string& name = item->template_->name;
    for (auto it = autoItemList.begin(); it != autoItemList.end(); ++it) {
        if (*it != entry) continue;
        autoItemList.erase(it);
        MainCanvas::startOKDialog("Đã xóa " + name + " khỏi list item auto");
        return;
    }
    autoItemList.push_back(entry);
    MainCanvas::startOKDialog("Đã thêm " + name + " vào list item auto");
}
