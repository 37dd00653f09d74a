#include <cstdlib>
#include <string>

#include "actors/Char.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "assistant/AssistantLines.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "assistant/PickupPolicy.h"
#include "foundation/CodePoints.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "platform/HeldKeys.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

constexpr int8_t kBossKind = 5;
constexpr int32_t kStrongFormMaxHp = 999'999;
constexpr int32_t kBasicAttackIcon = 539, kKickIcon = 540, kRechargeIcon = 720, kShieldIcon = 3784;
constexpr int32_t kEatIcon = 3779;

using assistantlines::addInfo;
using assistantlines::playAlert;

int64_t percentOf(int32_t value, int32_t percent) {
    return int64_t{value} * percent / 100;
}

// Ready, or never used yet.
bool isReadyOrUnused(const Skill& skill) {
    return skill.lastUsedAt == 0 || AutoAssistant::skillCooldownLeft(skill) < 1;
}

void selectUnlessCurrent(const AutoAssistant::SkillPtr& skill) {
    if (skill && Char::getOwnCharacter()->currentSkill != skill)
        GameScreen::getInstance()->selectSkill(skill);
}

void walkTo(int32_t x, int32_t y) {
    if (!Char::getOwnCharacter()->moveStep) PickupPolicy::moveTo(x, y);
}

void switchKsBossOff() {
    AutoAssistant::isKsBossByPunch = false;
    AutoAssistant::isKsBossBySkill5 = false;
    addInfo("HP Boss = 0 thì ks sao ba =))");
    addInfo("KS Boss đã tắt");
}

bool containsLower(const std::string& text, const std::string& part) {
    return !part.empty() && CodePoints::toLower(text).find(CodePoints::toLower(part)) != std::string::npos;
}

}  // namespace

void AutoAssistant::superBossActions() {
    if (!isAutoKickSuper && !isAutoKickBigBoss && !isAutoEatSuper) return;
    const auto me = Char::getOwnCharacter();
    const auto boss = findAttackableBoss();
    const auto basic = findSkillByIcon(kBasicAttackIcon), kick = findSkillByIcon(kKickIcon);
    const auto recharge = findSkillByIcon(kRechargeIcon), shield = findSkillByIcon(kShieldIcon);
    if (!boss && me->hitHold && !isEnteringZone)
        RequestSender::getInstance().requestChangeZone(TileMap::zoneId, -1);
    if (isMyCharBusy() || !boss || !containsLower(boss->name, superBossName)) return;
    me->setFocus(boss);
    if (boss->maxHp > kStrongFormMaxHp && !isAutoEatSuper) {
        if (isAutoKickBigBoss && boss->hp < 4) {
            walkTo(boss->cx + 25, me->cy);
            selectUnlessCurrent(basic);
            attackStep();
            return;
        }
        if (isAutoKickSuper) {
            playAlert();
            addInfo("Đã Kick Ra Super !!!");
            isAutoKickSuper = false;
            return;
        }
    }
    if (recharge && isReadyOrUnused(*recharge) && me->hp <= percentOf(me->maxHp, 50)) {
        selectSkillTwice(recharge);
        return;
    }
    if (shield && isReadyOrUnused(*shield) && me->hp <= percentOf(me->maxHp, 30)) {
        selectSkillTwice(shield);
        return;
    }
    const int32_t x = approachX(boss->cx);
    if (!shouldHitSuperBoss(*boss)) {
        if (std::abs(boss->cx - me->cx) <= 130 || boss->isSkillPaintInList())
            walkTo(x, PickupPolicy::groundYNear(x));
        return;
    }
    walkTo(x, PickupPolicy::groundYNear(x));
    selectUnlessCurrent(kick);
    attackStep();
}

bool AutoAssistant::shouldHitSuperBoss(const Char& boss) {
    const int32_t d = std::abs(boss.cx - Char::getOwnCharacter()->cx);
    const bool isFullHp = boss.hp == boss.maxHp;
    if (isAutoKickBigBoss)
        return (d >= 300 || isFullHp || boss.isRegenerating) && boss.hp > percentOf(boss.maxHp, 70);
    if (isAutoEatSuper) {
        if (!(d >= 300 || isFullHp || boss.hp == 1 || boss.isRegenerating)) return false;
        if (boss.hp > 3) return true;
        selectUnlessCurrent(findSkillByIcon(kEatIcon));
        attackStep();
        return false;
    }
    return d >= 300 || boss.hp == 1 || isFullHp || boss.isRegenerating;
}

int32_t AutoAssistant::approachX(int32_t x) {
    const int32_t myX = Char::getOwnCharacter()->cx;
    if (std::abs(myX - x) >= 75) return myX;
    const int32_t width = TileMap::pixelWidth();
    return width - myX < width / 2 + 100 ? x - 100 : x + 100;
}

void AutoAssistant::ksBossByPunch() {
    if (!isKsBossByPunch) return;
    const auto me = Char::getOwnCharacter();
    for (const auto& c : GameScreen::chars) {
        if (ksBossHp == 0) {
            switchKsBossOff();
            return;
        }
        if (!c || c->id >= 0 || c->typePk != kBossKind || c->name.starts_with("Đ")) continue;
        if (c->hp <= 0 || c->hp > ksBossHp) continue;
        selectUnlessCurrent(findSkillByIcon(kBasicAttackIcon));
        if (std::abs(c->cx - me->cx) > 24) teleportTo(c->cx, c->cy - 1);
        me->setFocus(c);
        attackStep();
    }
}

void AutoAssistant::ksBossBySkill5() {
    if (!isKsBossBySkill5 || isSkillThreadBusy) return;
    const auto me = Char::getOwnCharacter();
    if (me->planet == 0) {
        AssistantTasks::start(AssistantTasks::Kind::TwoSkill, [] { return twoSkillThread(); });
        return;
    }
    const auto skill = findSkillByTemplateId(skill5TemplateId());
    const auto boss = findAttackableBoss();
    // Never break off a charge or a recovery, nor fire the skill before it is ready; with neither a boss
    // nor the skill the step goes on, so that a zero HP limit still switches the feature off.
    const bool isCharging = me->isCharging || me->isChargeB || me->isRegenerating;
    if ((isCharging || (skill && !isReadyOrUnused(*skill))) && (boss || skill)) return;
    if (ksBossHp == 0) {
        switchKsBossOff();
        return;
    }
    if (!boss) return;
    if (boss->hp > ksBossHp && (chargedBlastTotal() + me->maxHp) / 2 < boss->hp) return;
    if (!skill) return;
    if (std::abs(boss->cx - me->cx) >= 500) teleportTo(boss->cx, boss->cy - 1);
    me->setFocus(boss);
    selectSkillTwice(skill);
}

int64_t AutoAssistant::chargedBlastTotal() {
    const auto me = Char::getOwnCharacter();
    int64_t total = 0;
    if (me->planet == 2 && findAttackableBoss()) {
        for (const auto& c : GameScreen::chars)
            if (c && c->isCharging) total += c->maxHp;
    }
    return total > 0 ? total : -int64_t{me->maxHp};
}

int8_t AutoAssistant::skill5TemplateId() {
    switch (Char::getOwnCharacter()->planet) {
        case 1: return 11;
        case 2: return 14;
        default: return -1;
    }
}

void AutoAssistant::bossSearchStep() {
    if (!bossSearchName || bossSearchName->empty()) {
        addInfo("Chưa nhập boss cần tìm");
        bossSearchZone = 0;
        isBossSearch = false;
        return;
    }
    if (platform::HeldKeys::isHeld(platform::Key::Q)) {
        addInfo("Đã tắt auto dò boss");
        isBossSearch = false;
        return;
    }
    for (const auto& c : GameScreen::chars) {
        if (!c || c->typePk != kBossKind || !containsLower(c->name, *bossSearchName)) continue;
        playAlert();
        addInfo("Đã tìm thấy boss");
        bossSearchZone = 0;
        isBossSearch = false;
        return;
    }
    RequestSender::getInstance().requestChangeZone(bossSearchZone, -1);
    if (!Char::isLoadingMap && TileMap::zoneId == bossSearchZone) ++bossSearchZone;
}

void AutoAssistant::avoidBoss() {
    const auto zones = static_cast<int32_t>(GameScreen::zoneIds.size());
    if (zones == 0) return;
    for (const auto& c : GameScreen::chars) {
        if (!c || c->typePk != kBossKind || c->isHashName || c->name.empty()) continue;
        if (c->name[0] < 'A' || c->name[0] > 'Z') continue;
        RequestSender::getInstance().requestChangeZone(GameMath::randomRange(0, zones), -1);
        return;
    }
}

std::string AutoAssistant::rangeLabel(const Char& target) {
    const auto me = Char::getOwnCharacter();
    const bool isNear = std::abs(target.cx - me->cx) <= 880 && std::abs(target.cy - me->cy) <= 880;
    return target.isCharging && isNear ? " - Trong tầm" : "- Ngoài tầm";
}
