#include <cstdlib>
#include <exception>
#include <string>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantLines.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "foundation/CodePoints.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "platform/HeldKeys.h"
#include "platform/Log.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kSpecialOutfitPlace = 5;
constexpr int32_t kBasicAttackIcon = 539;
constexpr int32_t kRechargeIcon = 720;
constexpr int8_t kReviveTemplate = 7;
constexpr int8_t kBindTemplate = 23;
constexpr int32_t kFarFromMob = 350;
constexpr int32_t kNearPlayerX = 49;
constexpr int32_t kRightSoftKey = -7;
// A wear the server does not answer within this long ends the carry.
constexpr int64_t kOutfitWaitMillis = 5000;

using assistantlines::addInfo;
using assistantlines::isQuitKeyHeld;

bool hasOutfitPhrase(const std::string& name) {
    return CodePoints::toLower(name).find("siêu thần") != std::string::npos;
}

bool isSpecialOutfit(const std::shared_ptr<Item>& item) {
    if (!item || !item->template_) return false;
    const std::string& name = item->template_->name;
    const std::string& word = AutoAssistant::specialOutfitWord;
    return (!word.empty() && name.find(word) != std::string::npos) || hasOutfitPhrase(name);
}

// The carry task knows the outfit by its templates as well as by its name.
bool isCarryOutfit(const std::shared_ptr<Item>& item) {
    if (!item || !item->template_) return false;
    const int32_t id = item->template_->templateID;
    return (id >= 592 && id <= 594) || hasOutfitPhrase(item->template_->name);
}

std::shared_ptr<Item> wornOutfitPlace() {
    const auto& worn = Char::getOwnCharacter()->bodyItems;
    return worn.size() > kSpecialOutfitPlace ? worn[kSpecialOutfitPlace] : nullptr;
}

int32_t findCarryOutfitInBag() {
    const auto& bag = Char::getOwnCharacter()->bagItems;
    for (size_t i = 0; i < bag.size(); ++i)
        if (isCarryOutfit(bag[i])) return static_cast<int32_t>(i);
    return -1;
}

// One attack at the monster with my current skill, stamped as used now.
void attackMob(const Mob& mob) {
    try {
        RequestSender::getInstance().sendAttack({{mob.mobId, mob.isSummoned}}, {}, 1);
    } catch (const std::exception& e) {
        platform::Log::warning(std::string("assistant attack not sent: ") + e.what());
        return;
    }
    if (const auto skill = Char::getOwnCharacter()->currentSkill) skill->lastUsedAt = SysUtil::nowMillis();
}

AutoAssistant::SkillPtr firstAttackSkill(const Char& me) {
    for (int32_t i = 0; i < me.skills.size(); ++i) {
        const auto skill = me.skills.at(i);
        if (skill && skill->template_ && skill->template_->isAttack()) return skill;
    }
    return nullptr;
}

bool isOnBindMap() {
    return TileMap::mapId >= 135 && TileMap::mapId <= 138;
}

// The y of the last monster that is not of template type 4; -1 when that y is 0 or less.
int32_t groundMobY() {
    int32_t y = -1;
    for (const auto& mob : GameScreen::mobs) {
        const auto t = mob ? mob->getTemplate() : nullptr;
        if (mob && !(t && t->type == 4)) y = mob->y;
    }
    return y > 0 ? y : -1;
}

}  // namespace

bool AutoAssistant::isMyCharBusy() {
    const auto me = Char::getOwnCharacter();
    // The server's state letters: 42 freezes the update, 32 binds, 40 stuns, 41 hypnotises.
    return me->isCharging || me->isChargeB || me->isRegenerating || me->isUpdateSuspended ||
           me->isBound != 0 || me->isStunned || me->isHypnotised;
}

void AutoAssistant::autoEnergyCharge() {
    if (!isAutoEnergyCharge || !isDue(lastEnergyChargeMs, 1000)) return;
    const auto me = Char::getOwnCharacter();
    if (me->planet != 2) {
        addInfo("Hành tinh acc này không phải " + CodePoints::toLower(raceName(2)));
        addInfo("Auto ttnl đang tắt");
        isAutoEnergyCharge = false;
        return;
    }
    if (isMyCharBusy() || me->hp < 1 || me->state == 14) return;
    const auto recharge = findSkillByIcon(kRechargeIcon);
    if ((me->hp < me->maxHp || me->mp < me->maxMp) && recharge && skillCooldownLeft(*recharge) < 1) {
        selectSkillTwice(recharge);
        return;
    }
    const auto basic = findSkillByIcon(kBasicAttackIcon);
    if (basic && me->currentSkill != basic) GameScreen::getInstance()->selectSkill(basic);
}

void AutoAssistant::autoReviveOthers() {
    const auto revive = findSkillByTemplateId(kReviveTemplate);
    if (!isAutoReviveOthers || !revive) return;
    if (!isDue(lastReviveOthersMs, int64_t{reviveDelaySeconds} * 1000)) return;
    const auto me = Char::getOwnCharacter();
    auto& sender = RequestSender::getInstance();
    sender.selectSkill(kReviveTemplate);
    castOnCharacter(me);
    GameScreen::getInstance()->selectSkill(revive);
    const auto& current = me->currentSkill;
    if (current && current->template_) sender.selectSkill(current->template_->id);
}

void AutoAssistant::autoReviveDisciple() {
    if (!isAutoReviveDisciple || !isDue(lastReviveDiscipleMs, 1000)) return;
    const auto disciple = Char::getOwnDisciple();
    const bool isLowMp = int64_t{disciple->mp} <= int64_t{disciple->maxMp} * 5 / 100;
    if ((disciple->hp <= 0 || isLowMp || disciple->state == 14) && findMyDiscipleInMap()) autoReviveOthers();
}

void AutoAssistant::onDiscipleCallToFight() {
    const auto me = Char::getOwnCharacter();
    const auto screen = GameScreen::getInstance();
    std::vector<std::shared_ptr<Mob>> mobs;
    for (const auto& mob : GameScreen::mobs)
        if (mob) mobs.push_back(mob);
    for (const auto& mob : mobs) {
        const auto& first = *mobs.front();
        const auto& current = me->currentSkill;
        if (current && current->template_ && !current->template_->isAttack()) {
            if (const auto attack = firstAttackSkill(*me)) {
                screen->selectSkill(attack);
                attackMob(first);
                return;
            }
        }
        // Without the basic attack there is nothing this call may use.
        const auto basic = findSkillByIcon(kBasicAttackIcon);
        if (!basic) return;
        const bool isFar = std::abs(mob->x - me->cx) > kFarFromMob || std::abs(mob->y - me->cy) > kFarFromMob;
        screen->selectSkill(basic);
        attackMob(isFar ? *mob : first);
        if (isFar) return;
    }
}

void AutoAssistant::useSpecialWearSkill(int32_t charId) {
    auto& sender = RequestSender::getInstance();
    const auto worn = wornOutfitPlace();
    if (isSpecialOutfit(worn)) {
        sender.sendInt18(charId);
        return;
    }
    // Neither worn nor in the bag: nothing to wear, so nothing to use.
    const int32_t idx = findSpecialOutfitInBag();
    if (idx < 0) return;
    sender.sendItemMove(4, idx);
    sender.sendInt18(charId);
    if (worn)
        sender.sendItemMove(4, idx);
    else
        sender.sendItemMove(5, kSpecialOutfitPlace);
}

AssistantTask AutoAssistant::teleportToCharThread(int32_t charId) {
    const int32_t mapId = TileMap::mapId, zoneId = TileMap::zoneId;
    auto& sender = RequestSender::getInstance();
    const bool heldOther = wornOutfitPlace() != nullptr && !isCarryOutfit(wornOutfitPlace());
    // No outfit anywhere: the wait for a worn one would never end.
    if (!isCarryOutfit(wornOutfitPlace()) && findCarryOutfitInBag() < 0) co_return;
    int32_t position = -1;
    auto isSameZone = [&] { return TileMap::mapId == mapId && TileMap::zoneId == zoneId; };
    auto isTargetHere = [&] { return GameScreen::findCharInMap(charId) != nullptr; };
    while (isSameZone() && !isQuitKeyHeld() && !isTargetHere()) {
        // Each use swaps the outfit back out, so every round wears it again.
        if (!isCarryOutfit(wornOutfitPlace())) {
            const int32_t found = findCarryOutfitInBag();
            if (found < 0) co_return;
            position = found;
            sender.sendItemMove(4, position);
        }
        const int64_t waitStart = SysUtil::nowMillis();
        while (!isCarryOutfit(wornOutfitPlace())) {
            if (isQuitKeyHeld()) co_return;
            if (SysUtil::nowMillis() - waitStart > kOutfitWaitMillis) {
                addInfo("Không mặc được đồ dịch chuyển: Auto Tele dừng");
                co_return;
            }
            co_await AssistantTasks::wait(1);
            if (!isSameZone() || isTargetHere()) break;
        }
        if (!isSameZone() || isTargetHere()) break;
        sender.sendInt18(charId);
        if (position >= 0) sender.sendItemMove(4, position);
        co_await AssistantTasks::wait(750);
    }
    // "q" ends the carry where it stands, without the move back.
    if (isQuitKeyHeld()) co_return;
    if (heldOther && position >= 0) sender.sendItemMove(4, position);
}

void AutoAssistant::followPinned() {
    if (!isPinTarget || !isDue(lastPinMs, 700)) return;
    const auto me = Char::getOwnCharacter();
    if (me->hp <= 0 || me->state == 14 || Char::isLoadingMap) return;
    const auto pinned = GameScreen::findCharInMap(pinnedCharId);
    if (!pinned) {
        useSpecialWearSkill(pinnedCharId);
        return;
    }
    me->setFocus(pinned);
    teleportTo(pinned->cx, pinned->cy);
}

void AutoAssistant::keepFollowTarget() {
    if (!isFollowTarget || !followTarget) return;
    if (const auto c = GameScreen::findCharInMap(followTarget->id)) Char::getOwnCharacter()->setFocus(c);
}

void AutoAssistant::focusBoss() {
    if (!isFocusBoss || !isDue(lastFocusBossMs, 500)) return;
    for (const auto& c : GameScreen::chars) {
        if (!c || c->typePk != 5 || c->name.starts_with("Đ")) continue;
        Char::getOwnCharacter()->setFocus(c);
        return;
    }
}

void AutoAssistant::autoKillPlayers() {
    if (!isKillPlayers) return;
    const auto me = Char::getOwnCharacter();
    auto approach = [&](const CharPtr& c) {
        if (std::abs(c->cx - me->cx) > kNearPlayerX) teleportTo(c->cx, c->cy);
    };
    if (const auto focus = me->charFocus; focus && me->canAttackChar(focus)) {
        approach(focus);
        attackStep();
        return;
    }
    if (!isDue(lastKillPlayersMs, 750)) return;
    std::vector<CharPtr> targets;
    for (const auto& c : GameScreen::chars)
        if (c && me->canAttackChar(c)) targets.push_back(c);
    for (const auto& c : targets) {
        approach(c);
        me->setFocus(c);
    }
}

void AutoAssistant::autoBindStep() {
    const auto me = Char::getOwnCharacter();
    if (me->planet != 2 || !isOnBindMap() || me->mobFocus || me->hp <= 0 || me->state == 14) return;
    const auto bind = findSkillByTemplateId(kBindTemplate);
    const int32_t groundY = groundMobY();
    for (const auto& mob : GameScreen::mobs) {
        if (!mob || mob->status <= 1 || mob->hp <= 0 || mob->hp >= mob->maxHp || mob->isSummoned) continue;
        for (const auto& c : GameScreen::chars) {
            if (!c || std::abs(c->cx - mob->x) >= 50) continue;
            if (!bind || std::abs(c->cy - mob->y) > 1) continue;
            GameScreen::getInstance()->selectSkill(bind);
            teleportTo(mob->y == groundY ? mob->x - 150 : mob->x, mob->y);
            me->setFocus(mob);
            break;
        }
    }
}

bool AutoAssistant::isMobWanted(const Mob& mob) {
    if (isHitMobsToOneHp) return mob.hp > 1;
    if (isKillOneHpMobs) return mob.hp == 1;
    return true;
}

void AutoAssistant::autoChangeTarget() {
    if (!isAutoChangeTarget || !isDue(lastChangeTargetMs, 3000)) return;
    MainCanvas::keyPressed(kRightSoftKey);
}
