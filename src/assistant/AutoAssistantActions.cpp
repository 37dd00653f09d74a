#include <cstdlib>
#include <exception>
#include <string_view>

#include "actors/Char.h"
#include "actors/EffectBase.h"
#include "actors/Item.h"
#include "actors/ItemOption.h"
#include "actors/ItemOptionTemplate.h"
#include "actors/ItemTemplate.h"
#include "actors/ItemTime.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "app/CommandMenu.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/AssistantLines.h"
#include "assistant/AutoAssistant.h"
#include "foundation/CodePoints.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "platform/Log.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
constexpr int32_t kBossKind = 5;
constexpr int32_t kStarsOption = 107;
constexpr int32_t kNoRemoveIcon = 4387;
constexpr int32_t kNpcNearX = 50;
constexpr int64_t kMinAttackDelay = 406;

using assistantlines::trimmedLower;

// Reach × 1.5 beyond the distance along x, in whole numbers.
bool isInReach(const Skill& skill, int32_t dx) {
    return static_cast<int64_t>(skill.rangeX) * 3 > static_cast<int64_t>(std::abs(dx)) * 2;
}

// My current skill has nothing to attack with, or my character cannot attack now.
bool isAttackBlocked(const Char& me) {
    const auto& skill = me.currentSkill;
    if (!skill || Char::isLoadingMap || me.isUpdateSuspended || me.awaitingRevive) return true;
    // Only the painted skill slot clears the cooling mark; with the HUD hidden or the skill in no
    // painted slot it would stay, so the clock clears it here as the paint would.
    if (skill->blinkCooldown && SysUtil::nowMillis() - skill->lastUsedAt >= skill->cooldownMs)
        skill->blinkCooldown = false;
    if (me.state == 14 || me.state == 5 || skill->blinkCooldown) return true;
    const auto& t = skill->template_;
    return t && (t->isBuff() || t->id == 10 || t->id == 11);
}

// Sends one attack and charges the mana; a request that cannot be built is not sent.
void sendAttackOf(const std::vector<RequestSender::MobTarget>& mobs, const RequestSender::OptionalIds& chars,
                  int32_t kind) {
    try {
        RequestSender::getInstance().sendAttack(mobs, chars, kind);
    } catch (const std::exception& e) {
        platform::Log::warning(std::string("assistant attack not sent: ") + e.what());
        return;
    }
    const auto me = Char::getOwnCharacter();
    if (me->currentSkill) me->mp -= me->currentSkill->manaCost;
}
}  // namespace

std::array<AutoAssistant::SkillPtr, 10>& AutoAssistant::skillSlots() {
    return Main::isPC ? GameScreen::keySkills : GameScreen::onScreenSkills;
}

AutoAssistant::SkillPtr AutoAssistant::findSkillByTemplateId(int8_t id) {
    for (const auto& skill : skillSlots())
        if (skill && skill->template_ && skill->template_->id == id) return skill;
    return nullptr;
}

AutoAssistant::SkillPtr AutoAssistant::findSkillByIcon(int32_t iconId) {
    for (const auto& skill : skillSlots())
        if (skill && skill->template_ && skill->template_->iconId == iconId) return skill;
    return nullptr;
}

int32_t AutoAssistant::skillCooldownLeft(const Skill& skill) {
    const auto left = static_cast<uint32_t>(skill.cooldownMs) + static_cast<uint32_t>(skill.lastUsedAt) -
                      static_cast<uint32_t>(SysUtil::nowMillis());
    return static_cast<int32_t>(left);
}

void AutoAssistant::selectSkillTwice(const SkillPtr& skill) {
    if (!skill) return;
    const auto screen = GameScreen::getInstance();
    if (Char::getOwnCharacter()->currentSkill != skill) screen->selectSkill(skill);
    screen->selectSkill(skill);
}

int32_t AutoAssistant::currentSkillSlot() {
    const auto current = Char::getOwnCharacter()->currentSkill;
    const auto& slots = skillSlots();
    for (size_t i = 0; current && i < slots.size(); ++i)
        if (slots[i] == current) return static_cast<int32_t>(i);
    return 0;
}

int64_t AutoAssistant::attackDelayOf(const Skill& skill) {
    const int8_t id = skill.template_ ? skill.template_->id : -1;
    if (id == 7 || id == 18 || id == 22 || id == 23 || id == 29) return int64_t{skill.cooldownMs} + 500;
    return std::max(kMinAttackDelay, int64_t{skill.cooldownMs} * 12 / 10);
}

void AutoAssistant::castOnCharacter(const CharPtr& target) {
    if (!target) return;
    try {
        RequestSender::getInstance().sendAttack({}, {target->id}, -1);
    } catch (const std::exception& e) {
        platform::Log::warning(std::string("assistant cast not sent: ") + e.what());
        return;
    }
    if (const auto skill = Char::getOwnCharacter()->currentSkill) skill->lastUsedAt = SysUtil::nowMillis();
}

void AutoAssistant::attackFocusedMob() {
    const auto mob = Char::getOwnCharacter()->mobFocus;
    if (mob) sendAttackOf({{mob->mobId, mob->isSummoned}}, {}, 1);
}

void AutoAssistant::attackFocusedChar() {
    const auto target = Char::getOwnCharacter()->charFocus;
    if (target) sendAttackOf({}, {target->id}, 2);
}

void AutoAssistant::attackStep() {
    const auto me = Char::getOwnCharacter();
    if (isAttackBlocked(*me)) return;
    const auto skill = me->currentSkill;
    const auto slot = static_cast<size_t>(currentSkillSlot());
    const int64_t now = SysUtil::nowMillis();
    if (attackDelayOf(*skill) >= now - skillUseTimes[slot]) return;
    const auto& mob = me->mobFocus;
    const auto& target = me->charFocus;
    if (mob && GameScreen::canAttackMob(mob) && isInReach(*skill, mob->pointx - me->cx)) {
        skill->lastUsedAt = now;
        attackFocusedMob();
    } else if (target && me->canAttackChar(target) && isInReach(*skill, target->cx - me->cx)) {
        skill->lastUsedAt = now;
        attackFocusedChar();
    } else {
        return;
    }
    skillUseTimes[slot] = now;
}

void AutoAssistant::teleportTo(int32_t x, int32_t y) {
    const auto me = Char::getOwnCharacter();
    auto& sender = RequestSender::getInstance();
    me->cx = x;
    me->cy = y;
    sender.sendCharMove();
    if (ItemTime::isMineActive(kNoRemoveIcon)) return;
    me->cy = y + 1;
    sender.sendCharMove();
    me->cy = y;
    sender.sendCharMove();
}

void AutoAssistant::goToNpc(int32_t npcTemplateId) {
    const auto me = Char::getOwnCharacter();
    for (const auto& npc : GameScreen::npcs) {
        if (!npc || !npc->npcTemplate || npc->npcTemplate->npcTemplateId != npcTemplateId) continue;
        if (std::abs(npc->cx - me->cx) < kNpcNearX) continue;
        teleportTo(npc->cx, npc->cy - 10);
        me->setFocus(npc);
        return;
    }
}

int32_t AutoAssistant::bagIndexOfTemplate(int32_t templateId) {
    const auto item = findBagItemByTemplate(templateId);
    return item ? item->index : -1;
}

AutoAssistant::ItemPtr AutoAssistant::findBagItem(int32_t index) {
    for (const auto& item : Char::getOwnCharacter()->bagItems)
        if (item && item->index == index) return item;
    return nullptr;
}

AutoAssistant::ItemPtr AutoAssistant::findBagItemByTemplate(int32_t templateId) {
    for (const auto& item : Char::getOwnCharacter()->bagItems)
        if (item && item->template_ && item->template_->templateID == templateId) return item;
    return nullptr;
}

int32_t AutoAssistant::findSpecialOutfitInBag() {
    const auto& bag = Char::getOwnCharacter()->bagItems;
    for (size_t i = 0; i < bag.size(); ++i) {
        if (!bag[i] || !bag[i]->template_) continue;
        const std::string& name = bag[i]->template_->name;
        const bool hasWord = !specialOutfitWord.empty() && name.find(specialOutfitWord) != std::string::npos;
        if (hasWord || CodePoints::toLower(name).find("siêu thần") != std::string::npos) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t AutoAssistant::starsOf(const Item& item) {
    for (const auto& option : item.options)
        if (option && option->template_ && option->template_->id == kStarsOption) return option->param;
    return 0;
}

AutoAssistant::CharPtr AutoAssistant::findAttackableBoss() {
    const auto me = Char::getOwnCharacter();
    for (const auto& c : GameScreen::chars)
        if (c && c->typePk == kBossKind && c->hp > 0 && me->canAttackChar(c)) return c;
    return nullptr;
}

AutoAssistant::CharPtr AutoAssistant::findMyDiscipleInMap() {
    const int32_t discipleId = -Char::getOwnCharacter()->id;
    for (const auto& c : GameScreen::chars)
        if (c && c->id == discipleId) return c;
    return nullptr;
}

void AutoAssistant::chooseMenuOption(int16_t npcId, const std::string& text) {
    const auto menu = MainCanvas::menu;
    // A closed menu keeps its commands; its answers would go to a menu the server no longer offers.
    if (!menu || !menu->isShown) return;
    const std::string wanted = trimmedLower(text);
    for (int32_t i = 0; i < menu->commands.size(); ++i) {
        const auto command = menu->commands.at(i);
        if (!command || trimmedLower(command->caption).find(wanted) == std::string::npos) continue;
        RequestSender::getInstance().confirmMenu(npcId, i);
        return;
    }
}

void AutoAssistant::closeDialogs() {
    Char::npcBubble.reset();
    // The two lists that hold the npcs' speech bubbles.
    EffectBase::worldEffects.clear();
    EffectBase::worldEffectsLate.clear();
    WaitInfo::hide();
    if (MainCanvas::menu) MainCanvas::menu->close();
    if (MainCanvas::panel) MainCanvas::panel->infoPopup = nullptr;
}

int32_t AutoAssistant::findMapByName(const std::string& name) {
    const std::string wanted = trimmedLower(name);
    const auto& names = TileMap::mapNames;
    for (auto i = static_cast<int32_t>(names.size()) - 1; i >= 0; --i) {
        if (trimmedLower(names[static_cast<size_t>(i)]) == wanted) return i;
    }
    return -1;
}
