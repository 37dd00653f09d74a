// What my character has in focus: the object under a tap, the monsters it may attack, the target marker
// and the assistant's boss focus.
#include <cstdlib>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "assistant/AutoTrainConfig.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kTapTolerance = 30;
constexpr int32_t kCeiling = 0x2000;

// Scores a hit of (x, y) on the object's box (with the tolerance on every side); -1 for a miss.
int32_t hitScore(const MapObject& object, int32_t x, int32_t y) {
    // The position is the middle of the object's lower edge. An object at (100, 200), 20 wide and
    // 40 high, takes taps from x 60 to 140 and y 130 to 230, both ends included.
    const int32_t ox = object.getX(), oy = object.getY();
    const int32_t w = object.getWidth(), h = object.getHeight();
    const int32_t left = ox - w / 2 - kTapTolerance;
    if (y > oy + kTapTolerance || y < oy - h - kTapTolerance) return -1;
    if (x < left || x > left + w + 2 * kTapTolerance) return -1;
    // The score is the horizontal plus the vertical distance to that lower middle point, so
    // smaller is better: a tap at (110, 190) on an object at (100, 200) scores 20.
    return std::abs(x - ox) + std::abs(y - oy);
}

// My own summoned monster is passed over so that it can't catch a tap meant for something behind
// it; monsters summoned by others stay selectable.
bool isSkipped(const MapObject& object, const Char& me) {
    if (object.isUntargetable()) return true;
    const auto* mob = dynamic_cast<const Mob*>(&object);
    return mob && mob->isSummoned && me.summonedMob.get() == mob;
}

// The best hit so far, carried from list to list. An empty object means no hit yet, and the score
// counts only once the object is set.
struct Candidate {
    std::shared_ptr<MapObject> object;
    int32_t score = -1;
};

// Offers each hit of one list; true when an NPC came first of all and must be returned at once.
template <class T>
bool offerHits(const ObjectList<T>& list, int32_t x, int32_t y, const Char& me, Candidate& best) {
    for (const auto& object : list) {
        if (!object || isSkipped(*object, me)) continue;
        const int32_t score = hitScore(*object, x, y);
        if (score < 0) continue;
        // The first hit is taken whatever its score. Later ones must be strictly closer, so on
        // equal scores the object offered earlier stays.
        if (!best.object) {
            best = {object, score};
            // An NPC wins outright only while nothing has been hit before it. If a monster already
            // holds best, NPCs compete by score like the rest.
            if constexpr (std::is_same_v<T, Npc>) return true;
        } else if (score < best.score) {
            best = {object, score};
        }
    }
    return false;
}

bool isSkillUnderWay(const Char& me) {
    return me.skillPaint || me.beamEffect || me.homingDart;
}

bool isDead(const Char& c) {
    return c.state == 14 || c.state == 5;
}

int32_t loopsForDistance(int32_t dx) {
    if (dx <= 80) return 1;
    if (dx <= 200) return 2;
    if (dx <= 400) return 3;
    return 4;
}

bool hasBean(const Char& me) {
    for (const auto& item : me.bagItems)
        if (item && item->template_ && item->template_->type == 6) return true;
    return false;
}

// Kind 1 reads the cost as a percentage of maximum mana: a cost of 15 with maxMp 2000 gives 300.
// Kind 2 costs 1, and other kinds, or a skill without a template, use the plain figure. The
// product is widened to 64 bits before the division so that it can't overflow.
int64_t manaCostOf(const Skill& skill, const Char& me) {
    const int32_t kind = skill.template_ ? skill.template_->manaCostKind : 0;
    if (kind == 2) return 1;
    if (kind == 1) return int64_t{skill.manaCost} * me.maxMp / 100;
    return skill.manaCost;
}

bool isBossFocusExcluded(int8_t templateId) {
    return templateId == 7 || templateId == 10 || templateId == 11 || templateId == 14 || templateId == 23;
}

}  // namespace

std::shared_ptr<MapObject> GameScreen::findObjectAt(int32_t x, int32_t y) {
    const auto me = Char::getOwnCharacter();
    Candidate best;
    // The order of the lists is part of the rule: monsters come before NPCs, so an NPC ends the
    // search early only when no monster was hit. Items and characters then have to beat the best
    // score. The result is null when nothing was hit.
    offerHits(mobs, x, y, *me, best);
    if (offerHits(npcs, x, y, *me, best)) return best.object;
    offerHits(items, x, y, *me, best);
    offerHits(chars, x, y, *me, best);
    return best.object;
}

// The team rule: a team fighter with a focused character taps another character outside the fight.
bool GameScreen::isTeamRuleWalk(const std::shared_ptr<MapObject>& object) const {
    const auto me = Char::getOwnCharacter();
    const auto other = std::dynamic_pointer_cast<Char>(object);
    if (std::dynamic_pointer_cast<Npc>(object)) return false;
    if (!me->isInTeamType() || !me->charFocus || !other || other == me->charFocus) return false;
    return other->typePk != 5 && !other->isInTeamType();
}

// True means that goToTarget was called, not that my character got there. A tap that only moves
// the focus returns false, which is why updateTap also asks findObjectAt before it rules out a
// walk.
bool GameScreen::pickObjectAtTap() {
    const int32_t x = cmx + MainCanvas::px, y = cmy + MainCanvas::py;
    const auto object = findObjectAt(x, y);
    if (!object) return false;
    if (isTeamRuleWalk(object)) {
        walkToPoint(x, y);
        return false;
    }
    const auto me = Char::getOwnCharacter();
    const bool onFocusedTarget = object == std::static_pointer_cast<MapObject>(me->mobFocus) ||
                                 object == std::static_pointer_cast<MapObject>(me->itemFocus);
    // Off the PC, the first tap on a monster or item focuses it and a later tap on the same one
    // goes to it. On the PC a single tap only focuses, and going there is left to the double tap.
    if (!onFocusedTarget || Main::isPC) {
        if (TileMap::mapId == 51 && me->npcFocus &&
            object == std::static_pointer_cast<MapObject>(me->npcFocus)) {
            walkToPoint(x, y);
        } else if (!isSkillUnderWay(*me)) {
            me->setFocus(object);
            object->onTargeted();
        }
        return false;
    }
    goToTarget(object);
    return true;
}

void GameScreen::handleDoubleTap() {
    // The camera position saved at the first tap is used, not the current one, so camera movement
    // between the two taps doesn't shift the point in the world.
    const int32_t x = tapCameraX + MainCanvas::px, y = tapCameraY + MainCanvas::py;
    const auto object = findObjectAt(x, y);
    const auto me = Char::getOwnCharacter();
    if (!object) {
        if (!Main::isPC) tapWalk();
        return;
    }
    const auto mob = std::dynamic_pointer_cast<Mob>(object);
    if (mob && !canAttackMob(mob)) {
        walkToPoint(x, y);
        return;
    }
    const bool onFocusedNpc = me->npcFocus && object == std::static_pointer_cast<MapObject>(me->npcFocus);
    // While a captcha monster is present, only the NPC in focus may be approached. The ceiling
    // test runs first and cancels the current walk when it finds one.
    if (isCeilingBetween(object) || (captchaMob && !onFocusedNpc)) return;
    if (isTeamRuleWalk(object) || (TileMap::mapId == 51 && onFocusedNpc)) {
        walkToPoint(x, y);
        return;
    }
    goToTarget(object);
}

void GameScreen::goToTarget(const std::shared_ptr<MapObject>& target) {
    if (!target) return;
    const auto me = Char::getOwnCharacter();
    const bool onFocusedNpc = me->npcFocus && target == std::static_pointer_cast<MapObject>(me->npcFocus);
    // These tests are repeated here because pickObjectAtTap and updateBossFocus call this method
    // without making them.
    if ((captchaMob && !onFocusedNpc) || isCeilingBetween(target)) return;
    showTargetMarker(target);
    // The old walk is dropped and the speed zeroed before doFire, so my character doesn't keep
    // drifting towards an earlier tap.
    me->moveStep.reset();
    me->vx = me->vy = 0;
    target->onTargeted();
    autoFireTicks = 10;
    doFire(true);
    walkTargetX = target->getX();
    walkTargetY = target->getY();
    walkMarkerPending = true;
    walkGroundFound = false;
    walkMarkerOnTarget = true;
    walkMarkerY = 30;
    walkMarkerTicks = 20;
}

void GameScreen::showTargetMarker(const std::shared_ptr<MapObject>& target) {
    if (!target || targetMarkerCooldown > 0) return;
    // The cooldown starts even when the target is not in focus and no effect is drawn below.
    targetMarkerCooldown = 10;
    const auto me = Char::getOwnCharacter();
    // The distance counts horizontally only: a target 150 pixels to the side gets 2 loops, however
    // high it stands.
    const int32_t loops = loopsForDistance(std::abs(target->getX() - me->cx));
    const auto asObject = [](const auto& p) { return std::static_pointer_cast<MapObject>(p); };
    int32_t effect = 0;
    if (me->mobFocus && target == asObject(me->mobFocus)) {
        effect = 135;
    } else if (me->charFocus && target == asObject(me->charFocus)) {
        effect = me->canAttackChar(me->charFocus) ? 135 : 136;
    } else if ((me->npcFocus && target == asObject(me->npcFocus)) ||
               (me->itemFocus && target == asObject(me->itemFocus))) {
        effect = 136;
    }
    if (effect != 0) AttachedEffect::addToCharacter(effect, target->getX(), target->getY(), loops);
}

// Not a pure test: on finding a ceiling it also stops automatic fire and drops the walk step.
// Targets level with my character or below never count as blocked.
bool GameScreen::isCeilingBetween(const std::shared_ptr<MapObject>& target) {
    const auto me = Char::getOwnCharacter();
    if (!target || target->getY() >= me->cy) return false;
    for (int32_t y = me->cy; y > target->getY();) {
        // The probe climbs my character's own column, not the line to the target. From cy 300 to a
        // target at 288 it tests 295, 290 and 285, so the last probe may pass the target by up to
        // 4 pixels.
        y -= 5;
        if (TileMap::tileTypeAt(me->cx, y, kCeiling)) {
            autoFireTicks = 0;
            me->moveStep.reset();
            return true;
        }
    }
    return false;
}

bool GameScreen::canAttackMob(const std::shared_ptr<Mob>& mob) {
    if (!mob) return false;
    const auto me = Char::getOwnCharacter();
    // The order matters: typePk 5 lifts every later limit, including the one on my own summoned
    // monster.
    if (me->typePk == 5) return true;
    if ((me->isInTeamType() && !mob->isSummoned) || mob == me->summonedMob) return false;
    // The monster's id is looked up among the characters. When one is found, the monster follows
    // that character's attack rule, unless its typePk is 5, in which case it may be attacked.
    const auto owner = findCharInMap(mob->mobId);
    if (owner && owner->typePk != 5) return me->canAttackChar(owner);
    return true;
}

void GameScreen::updateBossFocus() {
    if (AutoTrainConfig::isAutoAttackMobs) return;
    // The countdown runs before the tests below, so it goes on while the boss focus is off or
    // blocked.
    if (bossFocusCooldown > 0) --bossFocusCooldown;
    const auto me = Char::getOwnCharacter();
    if (!bossFocusOn || bossFocusBlocked || isDead(*me) || me->toggleSkillOn || me->isCharging ||
        me->isUsingSkill10Or11())
        return;
    bool anyAlive = false;
    for (const auto& mob : mobs) anyAlive = anyAlive || (mob && mob->status > 1);
    if (!anyAlive) return;
    if (!hasBean(*me) && MainCanvas::gameTick % 150 == 0) RequestSender::getInstance().request114();
    // This may be called on each update while hp or mana is at 20% or less, for example 200 of
    // 1000; useHealingBean itself enforces the pause between beans.
    if (me->hp <= int64_t{me->maxHp} * 20 / 100 || me->mp <= int64_t{me->maxMp} * 20 / 100) useHealingBean();
    if (!me->mobFocus || me->mobFocus->isSummoned) {
        focusFirstLiveMob(*me);
    } else if (me->mobFocus->hp <= 0 || me->mobFocus->status <= 1) {
        // A dead focus is only dropped here. The update then ends at the next test, and a new
        // monster is chosen on the following one.
        me->mobFocus.reset();
    }
    if (!me->mobFocus || bossFocusCooldown != 0) return;
    if (me->skillPaint && me->beamEffect && me->homingDart) return;
    if (const auto skill = pickBossFocusSkill(*me)) {
        // The skill must be selected before goToTarget, which fires at once.
        selectSkill(skill);
        goToTarget(me->mobFocus);
    }
}

bool GameScreen::focusFirstLiveMob(Char& me) {
    for (const auto& mob : mobs) {
        if (!mob || mob->status <= 1 || mob->hp <= 0 || mob->isSummoned) continue;
        // My character is placed on the monster's own position, and both coordinates must be set
        // before the move is sent. The first match in list order is taken, not the nearest.
        me.cx = mob->x;
        me.cy = mob->y;
        me.mobFocus = mob;
        RequestSender::getInstance().sendCharMove();
        return true;
    }
    return false;
}

// The on-screen skill with the longest cool-down that may be used now; the first slot on a tie.
SkillPtr GameScreen::pickBossFocusSkill(const Char& me) const {
    if (me.skillPaint) return nullptr;
    SkillPtr best;
    for (const auto& skill : onScreenSkills) {
        if (!skill || !skill->template_ || isCoolingDown(*skill)) continue;
        // A skill that costs exactly the mana left may still be used. If no skill passes, the
        // result is null and updateBossFocus does nothing more.
        if (isBossFocusExcluded(skill->template_->id) || manaCostOf(*skill, me) > me.mp) continue;
        if (!best || skill->cooldownMs > best->cooldownMs) best = skill;
    }
    return best;
}
