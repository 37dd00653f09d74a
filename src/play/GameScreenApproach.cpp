// Before the fire action uses a skill on the focus: face it, walk into reach, step away from a monster
// that is too close, talk to a focused NPC or pick up a focused item.
#include <cstdlib>

#include "actors/BossMonster.h"
#include "actors/Task.h"
#include "actors/TwoFormBoss.h"
#include "app/ChatInput.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "foundation/GameMath.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kGround = 2;
constexpr int32_t kFlyer = 4;

void clearKeys() {
    MainCanvas::clearKeyHold();
    MainCanvas::clearKeyPressed();
}

bool isBossKind(const Mob& mob) {
    return dynamic_cast<const TwoFormBoss*>(&mob) || dynamic_cast<const BossMonster*>(&mob);
}

int8_t currentTemplateId(const Char& me) {
    return me.currentSkill && me.currentSkill->template_ ? me.currentSkill->template_->id : -1;
}

int32_t currentTemplateType(const Char& me) {
    return me.currentSkill && me.currentSkill->template_ ? me.currentSkill->template_->type : 0;
}

// +1 when my character stands right of x, else -1.
int32_t mySideOf(const Char& me, int32_t x) {
    return x < me.cx ? 1 : -1;
}

// My character stands on ground while the spot d beyond the target on my side has none.
bool isLedgeBeyond(const Char& me, int32_t targetX, int32_t d) {
    return TileMap::tileTypeAt(me.cx, me.cy + 3, kGround) &&
           !TileMap::tileTypeAt(targetX + mySideOf(me, targetX) * d, me.cy + 3, kGround);
}

// The first two steps of the first task talk only to their own NPCs.
bool taskAllowsTalk(const Char& me, int32_t npcTemplateId) {
    if (!me.task || me.task->taskId != 0) return true;
    const int32_t step = me.task->index;
    return !((step <= 3 && npcTemplateId == 4) || (step <= 2 && npcTemplateId == 3));
}

int32_t templateIdOf(const Npc& npc) {
    return npc.npcTemplate ? npc.npcTemplate->npcTemplateId : -1;
}

}  // namespace

bool GameScreen::walkThenFire(Char& me, int32_t x, int32_t y) {
    me.moveStep = MoveStep{x, y};
    me.pendingCommand = std::make_shared<Command>("", nullptr, 8002, nullptr);
    clearKeys();
    return false;
}

bool GameScreen::approachTarget() {
    const auto me = Char::getOwnCharacter();
    const std::shared_ptr<MapObject> focus =
        me->charFocus  ? std::static_pointer_cast<MapObject>(me->charFocus)
        : me->mobFocus ? std::static_pointer_cast<MapObject>(me->mobFocus)
                       : std::static_pointer_cast<MapObject>(me->npcFocus);
    const bool chatOpen = ChatInput::instance && ChatInput::instance->isShown;
    if (isCeilingBetween(focus) || chatOpen || WaitInfo::isShown || me->showMark290 || Char::movementLocked)
        return false;
    const int8_t templateId = currentTemplateId(*me);
    if (templateId == 6 && me->itemFocus) {
        pickUpFocusedItem();
        return false;
    }
    if (currentTemplateType(*me) == 2 && !me->npcFocus && templateId != 6) return canUseCurrentSkill();
    if (me->skillPaint || !(me->mobFocus || me->npcFocus || me->charFocus || me->itemFocus)) return false;
    if (me->mobFocus) return approachMob(*me, me->mobFocus);
    if (me->npcFocus) return approachNpc(*me, me->npcFocus);
    if (me->charFocus) return approachChar(*me, me->charFocus);
    pickUpFocusedItem();
    return false;
}

bool GameScreen::approachMob(Char& me, const std::shared_ptr<Mob>& focused) {
    auto mob = focused;
    if (Mob::isSpecialKind(mob) && mob->status == Mob::STATUS_APPEAR) {
        me.mobFocus.reset();
        me.moveStep.reset();
        mob.reset();
    }
    autoAttackOn = true;
    if (!canAttackMob(mob)) return false;
    const int32_t type = currentTemplateType(me);
    if (captchaMob || !me.currentSkill || type == 3 || type == 4 || mob->status <= Mob::STATUS_DYING ||
        !canUseCurrentSkill())
        return false;
    me.dir = me.cx < mob->x ? 1 : -1;
    const int32_t a = std::abs(me.cx - mob->x), b = std::abs(me.cy - mob->y);
    me.vx = 0;
    const Skill& skill = *me.currentSkill;
    if (a > skill.rangeX || b > skill.rangeY) {
        const int32_t c = isBossKind(*mob) ? 50 : 20;
        const int32_t s = a <= skill.rangeX ? 0 : (skill.rangeX - c) * mySideOf(me, mob->x);
        return walkThenFire(me, mob->x + s, mob->y);
    }
    return approachMobInReach(me, *mob, a, b);
}

bool GameScreen::approachMobInReach(Char& me, const Mob& mob, int32_t a, int32_t b) {
    if (currentTemplateId(me) == 20) return true;
    const auto mobTemplate = mob.getTemplate();
    if (a < b && std::abs(me.cy - mob.y) > 30 && mobTemplate && mobTemplate->type == kFlyer)
        return walkThenFire(me, me.cx + me.dir, mob.y);
    int32_t d = 20;
    const int32_t c = isBossKind(mob) ? 30 : 0;
    if (me.currentSkill->rangeX > 100) {
        d = 60;
        if (a <= 19) me.setMoveSnapshot(me.cx, me.cy, 10);
    }
    // Before a ledge the skill fires from where I stand, so the step away never leaves the ground.
    if (isLedgeBeyond(me, mob.x, d)) {
        clearKeys();
        return true;
    }
    if (a < 30) {
        // Too close: stand off to my side of the monster, facing it.
        me.dir = mob.x < me.cx ? -1 : 1;
        me.cx = mob.x - me.dir * (c + d);
        RequestSender::getInstance().sendCharMove();
        clearKeys();
        return true;
    }
    if (a > d) {
        clearKeys();
        return true;
    }
    return walkThenFire(me, me.cx + mySideOf(me, mob.x) * d, me.cy);
}

bool GameScreen::approachNpc(Char& me, const std::shared_ptr<Npc>& npc) {
    if (npc->hidden) return false;
    me.dir = me.cx < npc->cx ? 1 : -1;
    npc->dir = -me.dir;
    if (std::abs(me.cy - npc->cy) > 40) me.cy = npc->cy - 40;
    if (std::abs(me.cx - npc->cx) < 60) {
        clearKeys();
        if (attackCooldown == 0 && taskAllowsTalk(me, templateIdOf(*npc))) {
            attackCooldown = 50;
            WaitInfo::showWait();
            auto& sender = RequestSender::getInstance();
            sender.sendCharMove();
            sender.openNpcMenu(templateIdOf(*npc));
        }
        return false;
    }
    const int32_t s = (20 + GameMath::randomRange(0, 20)) * mySideOf(me, npc->cx);
    return walkThenFire(me, npc->cx + s, me.cy);
}

bool GameScreen::approachChar(Char& me, const CharPtr& target) {
    if (captchaMob) return false;
    me.dir = me.cx < target->cx ? 1 : -1;
    const int32_t a = std::abs(me.cx - target->cx), b = std::abs(me.cy - target->cy);
    if (me.canAttackChar(target) || currentTemplateType(me) == 2)
        return approachAttackableChar(me, target, a, b);
    if (a <= 59 && b <= 39) {
        openCharMenu(target);
        return false;
    }
    const int32_t s = (20 + GameMath::randomRange(0, 20)) * mySideOf(me, target->cx);
    return walkThenFire(me, target->cx + s, target->cy);
}

bool GameScreen::approachAttackableChar(Char& me, const CharPtr& target, int32_t a, int32_t b) {
    if (!me.currentSkill || !canUseCurrentSkill()) return false;
    me.vx = 0;
    const Skill& skill = *me.currentSkill;
    if (a > skill.rangeX || b > skill.rangeY) {
        const int32_t s = a <= skill.rangeX ? 0 : (skill.rangeX - 20) * mySideOf(me, target->cx);
        return walkThenFire(me, target->cx + s, target->cy);
    }
    if (currentTemplateId(me) == 20) return true;
    int32_t d = 20;
    if (skill.rangeX > 60) {
        d = 60;
        if (a <= 19) me.setMoveSnapshot(me.cx, me.cy, 10);
    }
    if (a <= d && !isLedgeBeyond(me, target->cx, d)) {
        me.cx = target->cx + mySideOf(me, target->cx) * d;
        me.dir = me.cx < target->cx ? 1 : -1;
        RequestSender::getInstance().sendCharMove();
    }
    clearKeys();
    return true;
}
