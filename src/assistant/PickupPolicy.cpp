/*
 * Drives automatic looting and fighting in small steps, one per call of decide. A call first
 * drinks a bean if needed, then works on the batch of items on the ground, and turns to monsters
 * only when nothing is left to pick. The batch, its index and a single wait timer survive between
 * calls, so a step that sends a request or has to pause records a wait and returns instead of
 * blocking. Item, monster and skill choices are filtered through AutoTrainConfig, and an active
 * training item changes several of them.
 */
#include "assistant/PickupPolicy.h"

#include <algorithm>
#include <cstdlib>

#include "actors/Char.h"
#include "actors/ItemTime.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Skill.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTrainConfig.h"
#include "foundation/CodePoints.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

using Config = AutoTrainConfig;
using Mode = PickupPolicy::PickItemMode;

constexpr int32_t kTrainingItemIcon = 4387;
constexpr int32_t kNearItem = 60;
constexpr int32_t kMeleeReach = 48;
constexpr int32_t kTeleportMargin = 20;
constexpr int32_t kStrongMobHp = 3000;
constexpr int32_t kMaxDeathCount = 10;
constexpr int32_t kGroundType = 2;
constexpr int32_t kColumnStep = 24;

template <size_t N>
bool contains(const std::array<int8_t, N>& ids, int8_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <class T, class V>
bool contains(const std::vector<T>& list, V value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// An empty "only" list allows everything.
template <class T, class V>
bool allows(const std::vector<T>& only, V value) {
    return only.empty() || contains(only, value);
}

// One axis is enough: an offset of (19, 19) is near, (20, 0) is far.
bool isFarFromMe(int32_t x, int32_t y) {
    const auto me = Char::getOwnCharacter();
    return std::abs(x - me->cx) >= kTeleportMargin || std::abs(y - me->cy) >= kTeleportMargin;
}

bool isDead(const Mob& mob) {
    return mob.status < Mob::STATUS_STAND;
}

// Widened before multiplying, since 50,000,000 * 50 would not fit in 32 bits. The division rounds
// down, so 10 percent of 105 is 10.
int64_t percentOf(int32_t value, int32_t percent) {
    return static_cast<int64_t>(value) * percent / 100;
}

bool isOnMap(const PickupPolicy::MapItemPtr& item) {
    return std::find(GameScreen::items.begin(), GameScreen::items.end(), item) != GameScreen::items.end();
}

bool hitsWithoutWalking(const Skill& skill) {
    if (!skill.template_) return false;
    const int32_t icon = skill.template_->iconId;
    return icon == 539 || icon == 540 ||
           CodePoints::toLower(skill.template_->name).find("liên hoàn") != std::string::npos;
}

// A pick limit below 2 retries almost at once; any other spaces the requests half a second apart.
int64_t pickWaitMs() {
    return Config::pickLimit < 2 ? 1 : 500;
}

}  // namespace

bool PickupPolicy::isTrainingItemActive() {
    return ItemTime::isMineActive(kTrainingItemIcon);
}

// There is one timer, so a new wait replaces the one running.
void PickupPolicy::waitFor(int64_t ms) {
    isWaiting = true;
    waitStartMs = SysUtil::nowMillis();
    waitMs = ms;
}

bool PickupPolicy::isWaitingNow() {
    if (isWaiting && SysUtil::nowMillis() - waitStartMs >= waitMs) isWaiting = false;
    return isWaiting;
}

void PickupPolicy::decide() {
    if (isWaitingNow()) return;
    const auto me = Char::getOwnCharacter();
    if (me->state == 14 || me->hp < 1) return;
    useBeanByPercent();
    // pickStep returns true only when a fresh scan finds nothing, so any other result ends this
    // call before the attack. Picking is left out entirely while auto attack runs with the
    // training item active.
    if (Config::isPickFromKills && !(Config::isAutoAttackMobs && isTrainingItemActive()) && !pickStep())
        return;
    if (Config::isAutoAttackMobs) attackStep();
}

void PickupPolicy::useBeanByPercent() {
    const auto me = Char::getOwnCharacter();
    if (GameScreen::beanCount < 1) return;
    // The bound is inclusive: with a maximum of 1000 and 30 percent, a bean is used at 300. A
    // percentage of 0 for mp therefore still triggers at 0 mp.
    if (me->hp <= percentOf(me->maxHp, Config::beanHpPercent) ||
        me->mp <= percentOf(me->maxMp, Config::beanMpPercent))
        GameScreen::useHealingBean();
}

// One call collects the batch, and later calls each handle one entry. When the index runs off the
// end the batch is closed, and the next call scans the ground again.
bool PickupPolicy::pickStep() {
    if (isBatchActive) {
        if (batchIndex < 0 || static_cast<size_t>(batchIndex) >= pickBatch.size()) {
            isBatchActive = false;
            return false;
        }
        const MapItemPtr item = pickBatch[static_cast<size_t>(batchIndex)];
        // An item someone else took is gone from the map; asking for it again would stall the loop.
        const Mode mode = item && isOnMap(item) ? decideItem(*item) : Mode::CanNotPickItem;
        if (mode == Mode::CanNotPickItem) {
            ++batchIndex;
            return false;
        }
        RequestSender::getInstance().pickUpItem(item->itemMapID);
        // Under auto attack a near item is counted and passed, so one request is made per batch. A
        // far one keeps its place and is asked for again after the wait. With auto attack off
        // nothing is counted or advanced, and the entry is repeated until it leaves the map or
        // decideItem refuses it.
        if (mode != Mode::PickItemTanSat && Config::isAutoAttackMobs) {
            ++item->pickTries;
            ++batchIndex;
        }
        waitFor(pickWaitMs());
        return false;
    }
    pickBatch.clear();
    batchIndex = 0;
    for (const auto& item : GameScreen::items) {
        if (item && decideItem(*item) != Mode::CanNotPickItem) pickBatch.push_back(item);
    }
    if (pickBatch.empty()) return true;
    isBatchActive = true;
    return false;
}

void PickupPolicy::attackStep() {
    const auto me = Char::getOwnCharacter();
    // This fixed 10 percent floor applies on top of the configured percentages.
    if (me->hp <= percentOf(me->maxHp, 10) || me->mp <= percentOf(me->maxMp, 10))
        GameScreen::useHealingBean();
    if (me->isBusy) {
        waitFor(1);
        return;
    }
    // The other focuses are dropped so that the monster is the one target left.
    me->clearNpcFocus();
    me->charFocus = nullptr;
    me->itemFocus = nullptr;
    const MobPtr target = findNearestMob();
    me->mobFocus = target;
    const bool isTraining = isTrainingItemActive();
    if (isTraining) {
        if (!target) {
            waitFor(1);
            return;
        }
        if (AutoAssistant::isMobWanted(*target)) {
            if (AutoAssistant::isTeleportToMob) {
                if (isFarFromMe(target->pointx, target->pointy))
                    AutoAssistant::teleportTo(target->pointx, target->pointy);
                // Returns whether or not a teleport was needed, so with the training item and
                // teleporting both on, this step only positions the character and attackTarget is
                // not reached.
                return;
            }
            // The position is set locally first and then reported, and the code goes on to attack
            // from the monster's own spot.
            me->cx = target->pointx;
            me->cy = target->pointy;
            RequestSender::getInstance().sendCharMove();
        }
    }
    if (target && AutoAssistant::isMobWanted(*target)) {
        attackTarget(target);
        return;
    }
    // With nothing to attack, the character goes to stand where a monster is due back. The
    // training item turns this off.
    const MobPtr waitAt = isTraining ? nullptr : findRespawnWaitMob();
    if (!waitAt || !AutoAssistant::isMobWanted(*waitAt)) {
        waitFor(1);
        return;
    }
    me->setFocus(waitAt);
    approach(*waitAt);
}

void PickupPolicy::attackTarget(const MobPtr& mob) {
    const auto me = Char::getOwnCharacter();
    if (me->skillPaint) {
        waitFor(1);
        return;
    }
    const SkillPtr skill = chooseSkill();
    // chooseSkill may return a skill whose blinkCooldown is still set, because alwaysReadySkillIds
    // lets it through, so the flag is tested again here.
    if (!skill || skill->blinkCooldown) {
        waitFor(1);
        return;
    }
    mob->x = mob->pointx;
    mob->y = mob->pointy;
    const auto screen = GameScreen::getInstance();
    if (skill != me->currentSkill) screen->selectSkill(skill);
    // A distance of 48 is in reach; 49 leads to an approach, and the hit is left to a later call.
    if (GameMath::distance(mob->pointx, mob->pointy, me->cx, me->cy) > kMeleeReach) {
        approach(*mob);
        return;
    }
    const auto mobTemplate = mob->getTemplate();
    // Applies only when a call gets this far on a tick divisible by 50, and ignores
    // isTeleportToMob.
    if (MainCanvas::gameTick % 50 == 0 && mobTemplate && mobTemplate->type == 4)
        AutoAssistant::teleportTo(mob->pointx, mob->pointy + 1);
    // Tests the skill currently selected on the character, not the one just chosen.
    if (me->currentSkill && hitsWithoutWalking(*me->currentSkill)) {
        AutoAssistant::attackStep();
        return;
    }
    screen->goToTarget(mob);
    waitFor(1);
}

// Walking sets a short wait. Teleporting sets none and is skipped inside the margin.
void PickupPolicy::approach(const Mob& mob) {
    if (!AutoAssistant::isTeleportToMob) {
        moveTo(mob.pointx, mob.pointy);
        waitFor(1);
        return;
    }
    if (isFarFromMe(mob.pointx, mob.pointy)) AutoAssistant::teleportTo(mob.pointx, mob.pointy);
}

PickupPolicy::PickItemMode PickupPolicy::decideItem(const MapItem& item) {
    const auto me = Char::getOwnCharacter();
    const bool isOthers = item.playerId != -1 && item.playerId != me->id;
    // The limit is compared with tries already made, so a pickLimit of 2 passes tries 0, 1 and 2
    // and refuses at 3, which allows three counted requests.
    if ((isOthers && Config::isSkipOthersItems) ||
        (Config::isLimitPicks && Config::pickLimit < item.pickTries) || !passesItemFilters(item))
        return Mode::CanNotPickItem;
    // Both axes must be under 60, a square rather than a circle: (59, 59) is near, (60, 0) is not.
    if (std::abs(me->cx - item.x) < kNearItem && std::abs(me->cy - item.y) < kNearItem)
        return Mode::PickItemNormal;
    if (isTrainingItemActive()) return Mode::PickItemTDLT;
    if (Config::isAutoAttackMobs) return Mode::PickItemTanSat;
    // Neither the training item nor auto attack is on, so a far item is refused and never enters a
    // batch.
    return Mode::CanNotPickItem;
}

bool PickupPolicy::passesItemFilters(const MapItem& item) {
    // Without a template there is no id or type to test, so the item passes only when no "only"
    // list is set. The block lists are not consulted.
    if (!item.template_) return Config::onlyItemIds.empty() && Config::onlyItemTypes.empty();
    const int16_t id = item.template_->templateID;
    const int8_t type = item.template_->type;
    return allows(Config::onlyItemIds, id) && !contains(Config::blockItemIds, id) &&
           allows(Config::onlyItemTypes, type) && !contains(Config::blockItemTypes, type);
}

bool PickupPolicy::isMobInLists(const Mob& mob) {
    return allows(Config::mobIds, mob.mobId) && allows(Config::mobTemplateIds, mob.templateId);
}

bool PickupPolicy::isMobAttackable(const Mob& mob) {
    if (isDead(mob) || mob.hp <= 0 || mob.isSummoned) return false;
    // The training item overrides the avoidance of super monsters.
    if (Config::isAvoidSuperMobs && !isTrainingItemActive() && mob.levelBoss != 0) return false;
    return isMobInLists(mob) && AutoAssistant::isMobWanted(mob);
}

PickupPolicy::MobPtr PickupPolicy::findNearestMob() {
    const auto me = Char::getOwnCharacter();
    MobPtr nearest;
    int64_t nearestDistance = 0;
    for (const auto& mob : GameScreen::mobs) {
        if (!mob || !isMobAttackable(*mob)) continue;
        const int64_t dx = mob->pointx - me->cx, dy = mob->pointy - me->cy;
        // Squared distances order the same as real ones, so no root is needed: offsets 30 and 40
        // give 2500. On a tie the earlier monster in the list stays.
        const int64_t distance = dx * dx + dy * dy;
        if (nearest && distance >= nearestDistance) continue;
        nearest = mob;
        nearestDistance = distance;
    }
    return nearest;
}

// Can rewrite the monster's lastDeathMillis, hence the non-const reference. The detailed rules
// below apply only while super monsters are avoided, the training item is off and the template has
// at least 3000 hp.
bool PickupPolicy::isMobWaitable(Mob& mob) {
    if (mob.isSummoned || !isMobInLists(mob)) return false;
    const auto mobTemplate = mob.getTemplate();
    if (!Config::isAvoidSuperMobs || isTrainingItemActive() || !mobTemplate || mobTemplate->hp < kStrongMobHp)
        return true;
    // An ordinary strong monster is worth waiting for unless it is dead with a deathCount of
    // exactly 10. Such a dead monster is what the loop below looks for when the monster at hand is
    // a super one.
    if (mob.levelBoss == 0) return !(mob.deathCount == kMaxDeathCount && isDead(mob));
    for (const auto& other : GameScreen::mobs) {
        if (!other || other->deathCount != kMaxDeathCount || !isDead(*other)) continue;
        // The super monster stands in for the one it replaced, so it waits with that one's time.
        mob.lastDeathMillis = other->lastDeathMillis;
        return true;
    }
    return false;
}

PickupPolicy::MobPtr PickupPolicy::findRespawnWaitMob() {
    const int64_t now = SysUtil::nowMillis();
    MobPtr oldest;
    for (const auto& mob : GameScreen::mobs) {
        // isMobWaitable must run before the times are compared, as it may replace this monster's
        // time. A time equal to now or later is skipped.
        if (!mob || !isMobWaitable(*mob) || !AutoAssistant::isMobWanted(*mob) || mob->lastDeathMillis >= now)
            continue;
        // The earliest death wins, as that monster has been gone longest.
        if (!oldest || mob->lastDeathMillis < oldest->lastDeathMillis) oldest = mob;
    }
    return oldest;
}

PickupPolicy::SkillPtr PickupPolicy::chooseSkill() {
    const auto me = Char::getOwnCharacter();
    auto lookup = std::make_shared<SkillTemplate>();
    SkillPtr best;
    // The order of skillIds matters, both for ties and for the replacement rule in isBetterSkill.
    // The result is null when no listed skill is usable.
    for (const int8_t id : Config::skillIds) {
        lookup->id = id;
        const SkillPtr skill = me->findSkillByTemplate(lookup);
        if (isBetterSkill(skill, best)) best = skill;
    }
    return best;
}

bool PickupPolicy::isBetterSkill(const SkillPtr& candidate, const SkillPtr& best) {
    if (!candidate || !candidate->template_ || !isSkillUsable(*candidate)) return false;
    if (!best) return true;
    const int8_t id = candidate->template_->id;
    // Skill 9 displaces 0, and 17 displaces 2, whatever their cooldowns, but only if the base is
    // the best so far. Listed the other way round, 0 takes over from 9 if its cooldown is longer.
    // In all other cases the longer cooldown wins and a tie keeps the earlier skill.
    const bool replacesBase =
        (id == 9 || id == 17) && best->template_ && best->template_->id == (id == 9 ? 0 : 2);
    return replacesBase || best->cooldownMs < candidate->cooldownMs;
}

bool PickupPolicy::isSkillUsable(Skill& skill) {
    if (!skill.template_) return false;
    const int8_t id = skill.template_->id;
    // The extra 25 ms is a margin: a 500 ms skill clears its flag once more than 525 ms have
    // passed. Before that, a skill whose flag is not set still goes on to the checks below.
    if (static_cast<int64_t>(skill.cooldownMs) + 25 < SysUtil::nowMillis() - skill.lastUsedAt) {
        skill.blinkCooldown = false;
    } else if (skill.blinkCooldown && !contains(alwaysReadySkillIds, id)) {
        return false;
    }
    if (contains(neverUsedSkillIds, id)) return false;
    return Char::getOwnCharacter()->mp >= manaCost(skill);
}

// Kind 1 reads the cost as a percentage of maximum mp, so 5 with a maximum of 2000 costs 100. Kind
// 2 asks for just 1 mp, and other kinds take the number as it is.
int64_t PickupPolicy::manaCost(const Skill& skill) {
    const int32_t kind = skill.template_ ? skill.template_->manaCostKind : 0;
    if (kind == 2) return 1;
    if (kind == 1) return percentOf(Char::getOwnCharacter()->maxMp, skill.manaCost);
    return skill.manaCost;
}

void PickupPolicy::moveTo(int32_t x, int32_t y) {
    const auto me = Char::getOwnCharacter();
    int32_t targetX = x, targetY = y;
    if (Config::isCrossTerrain) {
        const auto [hx, hy] = findHighestGround(me->cx, x);
        // A smaller y is higher up. The direct target is kept if no ground on the way rises above
        // it, or if none rises above the character while its state is 1 or 2. With y and cy at 400
        // and ground at 312, the character heads for that ground first.
        const bool keeps = hy >= y || (hy >= me->cy && (me->state == 1 || me->state == 2));
        if (!keeps) targetX = hx, targetY = hy;
    }
    me->moveStep = MoveStep(targetX, targetY);
}

std::pair<int32_t, int32_t> PickupPolicy::findHighestGround(int32_t fromX, int32_t toX) {
    // With no ground found, the pixel height stays as y, and moveTo then keeps its own target for
    // any y up to that height, so the -1 is not walked to.
    std::pair<int32_t, int32_t> best{-1, TileMap::pixelHeight()};
    const int32_t step = toX < fromX ? kColumnStep : -kColumnStep;
    // Runs from the destination back toward the start and leaves the start out: from 100 to 172 it
    // checks 172, 148 and 124. Among equally high columns the one nearest the destination is kept.
    // Equal ends check nothing.
    for (int32_t c = toX; step > 0 ? c < fromX : c > fromX; c += step) {
        const int32_t g = groundYNear(c);
        // A column without ground is no place to walk to.
        if (g >= 0 && g < best.second) best = {c, g};
    }
    return best;
}

// Picks the ground tile closest to the character's height, not to the target's. The upper one wins
// a tie, and -1 means the column has none.
int32_t PickupPolicy::groundYNear(int32_t x) {
    const int32_t myY = Char::getOwnCharacter()->cy;
    int32_t nearest = -1;
    for (int32_t y = kColumnStep; y < TileMap::pixelHeight(); y += kColumnStep) {
        if (!TileMap::tileTypeAt(x, y, kGroundType)) continue;
        if (nearest < 0 || std::abs(y - myY) < std::abs(nearest - myY)) nearest = y;
    }
    return nearest;
}
