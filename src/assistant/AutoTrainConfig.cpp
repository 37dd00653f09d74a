/*
 * Edits the training loop's settings from typed chat commands. handleCommand tries the table of
 * on/off switches, then five handlers in turn, and stops at the first that returns true; a handler
 * returns true even when it could only reply that nothing fits, so the text counts as used. Most
 * list commands go through toggle, so typing the same one again undoes it. The settings are static
 * members shared with the training loop, and replies go to the play screen's info bar.
 */
#include "assistant/AutoTrainConfig.h"

#include <algorithm>

#include "actors/Char.h"
#include "actors/CharClass.h"
#include "actors/MapItem.h"
#include "actors/MobTemplate.h"
#include "actors/Skill.h"
#include "actors/TemplateRegistry.h"
#include "assistant/ChatArgs.h"
#include "assistant/InfoBar.h"
#include "assistant/PickupPolicy.h"
#include "play/GameScreen.h"

namespace {

constexpr const char* kPointAtMobOrItem = "Cần trỏ vào quái hay vật phẩm cần thêm vào danh sách";
constexpr const char* kPointAtItem = "Cần trỏ vào vật phẩm cần chặn khi auto nhặt";
// The message pairs here are indexed by the result of toggle: entry 0 (false) says removed, entry
// 1 (true) says added. Swapping a pair would make replies report the opposite of what happened.
constexpr const char* kOnlyItem[] = {"Đã xoá khỏi danh sách chỉ tự động nhặt item: ",
                                     "Đã thêm vào danh sách chỉ tự động nhặt item: "};
constexpr const char* kBlockItem[] = {"Đã xoá khỏi danh sách không tự động nhặt item: ",
                                      "Đã thêm vào danh sách không tự động nhặt item: "};
constexpr const char* kOnlyType[] = {"Đã xoá khỏi danh sách chỉ tự động nhặt loại item: ",
                                     "Đã thêm vào danh sách chỉ tự động nhặt loại item: "};
constexpr const char* kBlockType[] = {"Đã xoá khỏi danh sách không tự động nhặt loại item: ",
                                      "Đã thêm vào danh sách không tự động nhặt loại item: "};
constexpr const char* kMob[] = {"Đã xoá mob: ", "Đã thêm mob: "};
constexpr const char* kMobType[] = {"Đã xoá loại mob: ", "Đã thêm loại mob: "};
constexpr const char* kSkill[] = {"Đã xoá khỏi danh sách skill sử dụng tự động đánh quái skill: ",
                                  "Đã thêm vào danh sách skill sử dụng tự động đánh quái skill: "};
// The ids that "cnnts" puts in the only-pick list after a reset.
constexpr int16_t kGemIds[] = {77, 861};
constexpr int32_t kDefaultBeanPercent = 20;

using Config = AutoTrainConfig;

void reply(const std::string& text) {
    // Without an info bar the reply is dropped, but the setting has already changed.
    if (const auto& bar = GameScreen::infoBar) bar->addInfo(text, 0);
}

std::string onOff(bool on) {
    return on ? "Bật" : "Tắt";
}

// Removes a value already listed, else appends it; true when it was added.
template <class T>
bool toggle(std::vector<T>& list, T value) {
    // Both parameters deduce T, so the value must have exactly the list's element type; an int32_t
    // with an int16_t list does not compile. A value goes in only when absent, so toggling creates
    // no duplicates. The order of the rest is kept, but a value removed and added again moves to
    // the end: toggling 2 twice in {0, 2, 17, 4, 13} gives {0, 17, 4, 13, 2}, which matters for
    // skillIds, where order is preference.
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        list.erase(it);
        return false;
    }
    list.push_back(value);
    return true;
}

std::string named(const std::string& name, int32_t id) {
    return name + "[" + std::to_string(id) + "]";
}

// An item id without a template is listed all the same; its reply carries an empty name.
std::string itemNamed(int16_t id) {
    const auto itemTemplate = TemplateRegistry::get(id);
    return named(itemTemplate ? itemTemplate->name : std::string(), id);
}

MobTemplatePtr mobTemplateAt(int32_t index) {
    // With three templates, 0 to 2 are accepted and 3 gives null. The caller treats an index out
    // of range and an empty slot alike.
    if (index < 0 || static_cast<size_t>(index) >= Mob::templates.size()) return nullptr;
    return Mob::templates[static_cast<size_t>(index)];
}

ItemTemplatePtr pointedItemTemplate() {
    // Null when no item is focused, and also when the focused item has no template.
    const auto& item = Char::getOwnCharacter()->itemFocus;
    return item ? item->template_ : nullptr;
}

void toggleSkill(const SkillTemplate& skillTemplate) {
    const bool added = toggle(Config::skillIds, skillTemplate.id);
    reply(kSkill[added] + named(skillTemplate.name, skillTemplate.id));
}

// Ties a command to the address of the setting it flips and to the start of its reply. A new
// on/off command needs only a row in kFlags.
struct Flag {
    const char* command;
    bool* value;
    const char* caption;
};

const Flag kFlags[] = {
    {"anhatts", &Config::isPickFromKills, "Auto nhặt của tàn sát: "},
    {"itm", &Config::isSkipOthersItems, "Lọc không nhặt vật phẩm của người khác: "},
    {"ts", &Config::isAutoAttackMobs, "Tự động đánh quái: "},
    {"nsq", &Config::isAvoidSuperMobs, "Tàn sát né siêu quái: "},
    {"vdhts", &Config::isCrossTerrain, "Tự động đánh quái vượt địa hình: "},
};

}  // namespace

void AutoTrainConfig::tick() {
    PickupPolicy::decide();
}

void AutoTrainConfig::resetItemFilters() {
    onlyItemIds.clear();
    onlyItemTypes.clear();
    blockItemTypes.clear();
    // The blocked list is refilled, not just emptied, so ids the player had unblocked are blocked
    // again.
    blockItemIds.assign(defaultBlockedItemIds.begin(), defaultBlockedItemIds.end());
}

bool AutoTrainConfig::handleCommand(const std::string& text) {
    for (const Flag& flag : kFlags) {
        if (text != flag.command) continue;
        *flag.value = !*flag.value;
        reply(flag.caption + onOff(*flag.value));
        return true;
    }
    // The || chain stops at the first handler that takes the text, so later handlers never see it.
    // In these handlers parse runs only after matches has accepted the same text, word and number
    // type; keep the two calls in step.
    return handlePointedCommand(text) || handleItemCommand(text) || handleMobCommand(text) ||
           handleSkillCommand(text) || handleBeanCommand(text);
}

bool AutoTrainConfig::handlePointedCommand(const std::string& text) {
    if (text != "add" && text != "addd" && text != "blocki") return false;
    const auto me = Char::getOwnCharacter();
    const bool byTemplate = text == "addd";
    // A focused monster wins over a focused item for "add" and "addd". "blocki" skips this branch,
    // since only items can be blocked, and works even while a monster is focused.
    if (text != "blocki" && me->mobFocus) {
        const auto& mob = *me->mobFocus;
        if (!byTemplate) {
            reply(kMob[toggle(mobIds, mob.mobId)] + std::to_string(mob.mobId));
            return true;
        }
        const auto mobTemplate = mob.getTemplate();
        // The template id is listed even when the template is missing; only the name in the reply
        // is then empty.
        const bool added = toggle(mobTemplateIds, mob.templateId);
        reply(kMobType[added] + named(mobTemplate ? mobTemplate->name : std::string(), mob.templateId));
        return true;
    }
    const auto itemTemplate = pointedItemTemplate();
    if (!itemTemplate) {
        reply(text == "blocki" ? kPointAtItem : kPointAtMobOrItem);
        return true;
    }
    const auto id = itemTemplate->templateID;
    // On an item, "add" toggles its template id, while the last branch, "addd", toggles its whole
    // type. All three words change the same lists as the typed forms with a number.
    if (text == "add") {
        reply(kOnlyItem[toggle(onlyItemIds, id)] + named(itemTemplate->name, id));
    } else if (text == "blocki") {
        reply(kBlockItem[toggle(blockItemIds, id)] + named(itemTemplate->name, id));
    } else {
        // This reply has no blank before the type.
        std::string line = kOnlyType[toggle(onlyItemTypes, itemTemplate->type)];
        // Drops the one blank that ends both kOnlyType texts: "item: " and type 5 give "item:5".
        // If those texts lost their final blank, this would cut the colon instead.
        line.pop_back();
        reply(line + std::to_string(itemTemplate->type));
    }
    return true;
}

bool AutoTrainConfig::handleItemCommand(const std::string& text) {
    // The bare word flips the limit on or off and keeps the number; the word with a number below
    // sets pickLimit and leaves the switch as it is.
    if (text == "sln") {
        isLimitPicks = !isLimitPicks;
        reply("Giới hạn số lần nhặt là " + std::to_string(pickLimit) + ": " + onOff(isLimitPicks));
        return true;
    }
    if (ChatArgs::matches<int32_t>(text, "sln")) {
        pickLimit = ChatArgs::parse<int32_t>(text, "sln");
        reply("Số lần nhặt giới hạn là: " + std::to_string(pickLimit));
        return true;
    }
    if (ChatArgs::matches<int16_t>(text, "addi")) {
        const auto id = ChatArgs::parse<int16_t>(text, "addi");
        reply(kOnlyItem[toggle(onlyItemIds, id)] + itemNamed(id));
        return true;
    }
    if (ChatArgs::matches<int16_t>(text, "blocki")) {
        const auto id = ChatArgs::parse<int16_t>(text, "blocki");
        reply(kBlockItem[toggle(blockItemIds, id)] + itemNamed(id));
        return true;
    }
    if (ChatArgs::matches<int8_t>(text, "addti")) {
        const auto type = ChatArgs::parse<int8_t>(text, "addti");
        // to_string promotes the int8_t to int, so the type shows as a number; streaming it would
        // print a character.
        reply(kOnlyType[toggle(onlyItemTypes, type)] + std::to_string(type));
        return true;
    }
    if (ChatArgs::matches<int8_t>(text, "blockti")) {
        const auto type = ChatArgs::parse<int8_t>(text, "blockti");
        reply(kBlockType[toggle(blockItemTypes, type)] + std::to_string(type));
        return true;
    }
    if (text == "clri" || text == "cnnts") {
        // The reset has to come before the assign below, or it would clear the ids just set. After
        // "cnnts" the default blocked ids are therefore in force and both type lists are empty.
        resetItemFilters();
        if (text == "clri") {
            reply("Danh sách lọc item đã được đặt lại mặc định");
            return true;
        }
        onlyItemIds.assign(std::begin(kGemIds), std::end(kGemIds));
        reply("Đã cài đặt chỉ nhặt ngọc (của tàn sát)");
        return true;
    }
    return false;
}

bool AutoTrainConfig::handleMobCommand(const std::string& text) {
    if (ChatArgs::matches<int32_t>(text, "addm")) {
        const auto id = ChatArgs::parse<int32_t>(text, "addm");
        reply(kMob[toggle(mobIds, id)] + std::to_string(id));
        return true;
    }
    if (ChatArgs::matches<int32_t>(text, "addtm")) {
        const auto id = ChatArgs::parse<int32_t>(text, "addtm");
        const auto mobTemplate = mobTemplateAt(id);
        // Unlike "addi", which lists an item id with no template, an unknown monster type is
        // refused here and the list stays as it was.
        if (!mobTemplate) {
            reply("Không có loại mob: " + std::to_string(id));
            return true;
        }
        reply(kMobType[toggle(mobTemplateIds, id)] + named(mobTemplate->name, id));
        return true;
    }
    if (text == "clrm") {
        // Both lists must be emptied to allow any monster again, since either one can hold a
        // restriction.
        mobIds.clear();
        mobTemplateIds.clear();
        reply("Đã xoá danh sách đánh quái");
        return true;
    }
    return false;
}

bool AutoTrainConfig::handleSkillCommand(const std::string& text) {
    const auto me = Char::getOwnCharacter();
    if (text == "skill") {
        // With no current skill, or one without a template, nothing changes and no reply appears,
        // yet the command counts as handled.
        if (me->currentSkill && me->currentSkill->template_) toggleSkill(*me->currentSkill->template_);
        return true;
    }
    if (ChatArgs::matches<int32_t>(text, "skill")) {
        const auto n = ChatArgs::parse<int32_t>(text, "skill");
        const auto* templates = me->charClass ? &me->charClass->skillTemplates : nullptr;
        // The typed number is a position counted from 1 in the class's skill list: with four
        // skills, 1 to 4 are accepted and 1 reads index 0. The null test comes first because a
        // character without a class has no list to measure.
        const bool inRange = templates && n >= 1 && static_cast<size_t>(n) <= templates->size();
        const auto skillTemplate = inRange ? (*templates)[static_cast<size_t>(n) - 1] : nullptr;
        if (!skillTemplate) {
            reply("Không có skill số " + std::to_string(n));
            return true;
        }
        toggleSkill(*skillTemplate);
        return true;
    }
    if (ChatArgs::matches<int8_t>(text, "skillid")) {
        const auto id = ChatArgs::parse<int8_t>(text, "skillid");
        // This form takes the template id itself, not the position, and does not check it against
        // the character's class; the reply has only the id.
        reply(kSkill[toggle(skillIds, id)] + std::to_string(id));
        return true;
    }
    if (text == "clrs") {
        // Restores the preference order as well as the members, which toggling cannot do.
        skillIds.assign(defaultSkillIds.begin(), defaultSkillIds.end());
        reply("Đã đặt danh sách skill sử dụng tự động đánh quái về mặc định");
        return true;
    }
    return false;
}

bool AutoTrainConfig::handleBeanCommand(const std::string& text) {
    // Reads the two percentages when it is called, not when it is defined, so it must be called
    // after they are set.
    auto both = [] {
        return "Tự động sử dụng đậu thần khi HP dưới " + std::to_string(beanHpPercent) + "%, MP dưới " +
               std::to_string(beanMpPercent) + "%";
    };
    if (text == "abfts") {
        if (beanHpPercent == 0 && beanMpPercent == 0) {
            reply("Tự động sử dụng đậu thần: Tắt");
            return true;
        }
        beanHpPercent = beanMpPercent = kDefaultBeanPercent;
        reply(both());
        return true;
    }
    if (ChatArgs::matches<int32_t>(text, "abfts")) {
        beanHpPercent = ChatArgs::parse<int32_t>(text, "abfts");
        // One number is for HP only, so an MP value set earlier is cleared. Two numbers, such as
        // 30 and 10, set HP to 30 and MP to 10.
        beanMpPercent = 0;
        reply("Tự động sử dụng đậu thần khi HP dưới " + std::to_string(beanHpPercent) + "%");
        return true;
    }
    if (ChatArgs::matchesN(text, "abfts", 2)) {
        const auto values = ChatArgs::parseN(text, "abfts", 2);
        beanHpPercent = values[0];
        beanMpPercent = values[1];
        reply(both());
        return true;
    }
    return false;
}
