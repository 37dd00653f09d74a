/*
 * Drives the assistant from one call per tick: the own character's speed is set again, the feature
 * routines run in a fixed order, and then the switched-on steps run as their periods pass. Timed
 * steps keep their last run in separate stamps, so one does not use up the turn of another. The
 * tick also refreshes upgradeItemStars and intrinsicPercent, which the upgrade and intrinsic loops
 * read between their waits.
 */
#include <charconv>
#include <optional>
#include <string_view>

#include "actors/Char.h"
#include "actors/CharClass.h"
#include "actors/Item.h"
#include "actors/Mob.h"
#include "actors/Skill.h"
#include "app/Main.h"
#include "assistant/AutoAssistant.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
constexpr const char* kTitleNotice = "Dravik Siêu Cấp Vip Pro";
constexpr int32_t kFlagRaised = 8;
constexpr int32_t kFlaggedReach = 500;

// A step of period ms is due once that long has passed since its stamp; the stamp then becomes now.
bool isDue(int64_t& stamp, int64_t period) {
    // With a stamp of 10000 and a period of 3000, 12999 is too early and 13000 is due. The stamp
    // moves before the caller acts, so a step that then does nothing still waits a full period.
    const int64_t now = SysUtil::nowMillis();
    if (now - stamp < period) return false;
    stamp = now;
    return true;
}

// Runs the step when due and stamps after it, so a step that fails is tried again on the next tick.
template <class Step>
void every(int64_t& stamp, int64_t period, Step step) {
    // An exception from the step leaves the stamp alone. The clock is read again afterwards, so
    // the step's own running time adds to the gap between two runs.
    if (SysUtil::nowMillis() - stamp < period) return;
    step();
    stamp = SysUtil::nowMillis();
}

// The integer between the last blank before the first "%" and that "%"; none without one.
std::optional<int32_t> percentIn(std::string_view text) {
    const auto percent = text.find('%');
    if (percent == std::string_view::npos) return std::nullopt;
    const auto blank = text.rfind(' ', percent);
    const auto start = blank == std::string_view::npos ? 0 : blank + 1;
    const auto number = text.substr(start, percent - start);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole piece must be digits with an optional minus: "tăng 12% HP" gives 12, while "+12%",
    // "12.5%" and "12 %" give none, because from_chars takes no plus sign, stops at the point, or
    // gets an empty piece.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

bool isWithin(const Char& a, const Char& b) {
    // The reach is a square, not a circle: a character 500 away on both axes still counts.
    return std::abs(a.cx - b.cx) <= kFlaggedReach && std::abs(a.cy - b.cy) <= kFlaggedReach;
}
}  // namespace

void AutoAssistant::tick() {
    const auto me = Char::getOwnCharacter();
    me->speed = moveSpeed;
    runFeatureRoutines();
    if (isAutoAttack) attackStep();
    if (isCheckLag) checkLag();
    if (isDue(lastAutoItemMs, 3000)) useAutoItems();
    if (isEatGrapes && me->stamina < 6) every(lastGrapesMs, 1000, eatGrapes);
    if (isHarvestBeans) every(lastHarvestMs, 750, harvestBeans);
    if (me->hasDisciple) every(lastPetInfoMs, 750, [] { RequestSender::getInstance().requestPetInfo(); });
    if (isBossSearch) every(lastBossSearchMs, 1000, bossSearchStep);
    // The item is looked up again by its bag index on each tick, so the stars follow the bag. The
    // value -1 means no item to judge, and upgradeThread then never takes the target as reached.
    const ItemPtr upgraded = isAutoUpgrade && upgradeItem ? findBagItem(upgradeItem->index) : nullptr;
    upgradeItemStars = upgraded ? starsOf(*upgraded) : -1;
    if (isAutoOpenIntrinsic) readIntrinsicPercent();
    every(lastBannerMs, 90000, [] { GameScreen::getInstance()->addServerNotice(kTitleNotice); });
    every(lastZoneListMs, 500, [] { RequestSender::getInstance().requestZoneList(); });
    if (isAutoBind) {
        every(lastAutoBindMs, 1000, autoBindStep);
        // This attack is outside the one-second timer and comes on top of the isAutoAttack one
        // when both switches are on.
        if (me->mobFocus && me->mobFocus->tieSkillId == 0) attackStep();
    }
    if (!isSkillBarReloadOff && isDue(lastSkillBarReloadMs, 2000)) reloadSkillBar();
    if (isPickDiscipleDrops) every(lastDisciplePickMs, 5000, pickDiscipleDrops);
    if (isAutoFlag) every(lastAutoFlagMs, 750, flagStep);
    if (isAvoidBoss) every(lastAvoidBossMs, 5000, avoidBoss);
    if (isReturnToZone && isDue(lastZoneSaveMs, 20000)) savedZoneId = TileMap::zoneId;
    // A refused step ends the tick before the bean, chat and quit steps. isDue has stamped by
    // then, so ticks within the next 750 ms skip the step and reach them.
    if (isStepInPlace && isDue(lastStepInPlaceMs, 750) && !stepInPlace()) return;
    beanSteps();
    if (isAutoSay) every(lastAutoSayMs, 2000, sayAutoText);
    if (isQuitAtDisciplePower && Char::getOwnDisciple()->power > discipleQuitPower) Main::exit();
}

void AutoAssistant::runFeatureRoutines() {
    // The list order is the running order. The braced list deduces one pointer type, so a new
    // routine must have the same signature as the others.
    for (auto* routine :
         {autoChat, autoPickNearest, autoEnergyCharge, autoRevive, autoBarracks, autoEarring, keepFollowTarget,
          autoConsign, autoPick, autoChangeTarget, autoReviveDisciple, autoReviveOthers, ksBossByPunch,
          ksBossBySkill5, holdPosition, followPinned, autoCallDragon, autoDropItems, autoBuy, autoChangeDisciple,
          autoMergeBalls, superBossActions, autoKillPlayers, askBeans, giveBeans, autoAddStats, focusBoss})
        routine();
}

void AutoAssistant::readIntrinsicPercent() {
    // Text without a readable percent keeps the last value instead of clearing it.
    if (const auto percent = percentIn(TabPanel::intrinsicText)) intrinsicPercent = *percent;
}

void AutoAssistant::reloadSkillBar() {
    const auto me = Char::getOwnCharacter();
    if (!me->charClass) return;
    const auto& templates = me->charClass->skillTemplates;
    // The reference matters: the loop writes into the live slots. It stops at the shorter of the
    // two lists, and slots past the last template keep their skill.
    auto& slots = skillSlots();
    for (size_t k = 0; k < templates.size() && k < slots.size(); ++k) slots[k] = me->findSkillByTemplate(templates[k]);
}

void AutoAssistant::flagStep() {
    const auto me = Char::getOwnCharacter();
    auto& sender = RequestSender::getInstance();
    // The flag goes up when no flagged player is near and comes down when one is. Only flag 8 is
    // lowered, so a character wearing flag 3, for instance, is left as it is.
    if (!isFlaggedPlayerNear() && me->flagId == 0) sender.requestFlag(1, kFlagRaised);
    if (isFlaggedPlayerNear() && me->flagId == kFlagRaised) sender.requestFlag(1, 0);
}

bool AutoAssistant::stepInPlace() {
    const auto me = Char::getOwnCharacter();
    if (me->isCharging || me->isChargeB || me->isHeldInPlace || me->state == 14 || me->hp < 1) return false;
    auto& sender = RequestSender::getInstance();
    // One pixel up and back, reported both times, sends two moves yet leaves the character where
    // it stood.
    me->cy -= 1;
    sender.sendCharMove();
    me->cy += 1;
    sender.sendCharMove();
    return true;
}

void AutoAssistant::beanSteps() {
    if (isDiscipleBeanByStats) {
        every(lastDiscipleBeanMs, 1000, [] {
            const auto disciple = Char::getOwnDisciple();
            const bool low = disciple->hp < discipleBeanHpThreshold || disciple->mp < discipleBeanKiThreshold;
            // Either value below its threshold is enough, but a disciple with no HP left or absent
            // from the map gets no bean.
            if (low && disciple->hp >= 1 && findMyDiscipleInMap()) GameScreen::useHealingBean();
        });
    }
    if (isBeanByStats) {
        every(lastBeanByStatsMs, 1000, [] {
            const auto me = Char::getOwnCharacter();
            if ((me->hp < beanHpThreshold || me->mp < beanKiThreshold) && me->hp >= 1) GameScreen::useHealingBean();
        });
    }
}

void AutoAssistant::sayAutoText() {
    if (!autoSayText.empty()) RequestSender::getInstance().sendMapChat(autoSayText);
}

bool AutoAssistant::isFlaggedPlayerNear() {
    const auto me = Char::getOwnCharacter();
    const auto disciple = findMyDiscipleInMap();
    for (const auto& c : GameScreen::chars) {
        if (!c || c->id <= 0 || c->flagId == 0) continue;
        // The disciple may be missing, in which case distance to the own character alone decides.
        if (isWithin(*c, *me) || (disciple && isWithin(*c, *disciple))) return true;
    }
    return false;
}
