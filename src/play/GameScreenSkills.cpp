// The skill slots, the choice of a skill from a slot, the fire action with its checks, and auto fire.
#include "actors/Log.h"
#include "actors/SkillPaint.h"
#include "actors/Task.h"
#include "app/CommandMenu.h"
#include "app/InfoBubble.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "play/SkillSlotChoice.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

constexpr int32_t kGround = 2;

int8_t templateIdOf(const SkillPtr& skill) {
    return skill && skill->template_ ? skill->template_->id : -1;
}

int32_t templateTypeOf(const SkillPtr& skill) {
    return skill && skill->template_ ? skill->template_->type : 0;
}

// Maps 112 and 113 keep a character out of the fight while its fight type is 0.
bool isOutOfFightMap() {
    return (TileMap::mapId == 112 || TileMap::mapId == 113) && Char::getOwnCharacter()->typePk == 0;
}

bool isManaShort(const Char& me) {
    // Callers must make sure that there is a current skill.
    const auto& skill = *me.currentSkill;
    const int32_t kind = skill.template_ ? skill.template_->manaCostKind : 0;
    // For kind 1 the cost is a share of the maximum: maxMp 2000 and cost 10 need 200, so 199 is
    // short. The product is taken in 64 bits so that a large maxMp does not overflow.
    if (kind == 1) return me.mp < int64_t{me.maxMp} * skill.manaCost / 100;
    return me.mp < skill.manaCost;
}

bool isLearnt(const Skill& skill) {
    // A template with no levels to gain counts as learnt even at level 0.
    return (skill.template_ && skill.template_->maxLevel <= 0) || skill.level > 0;
}

void openSlotMenu(const std::shared_ptr<SkillTemplate>& skillTemplate, int32_t action,
                  const std::function<std::string(int32_t)>& caption) {
    if (!MainCanvas::menu) return;
    const auto skill = Char::getOwnCharacter()->findSkillByTemplate(skillTemplate);
    ObjectList<Command> commands;
    for (int32_t i = 0; i < 10; ++i) {
        // The choice carries the slot as text from 0 to 9, while openOnScreenSlotMenu shows the
        // same slots as 1 to 10.
        auto choice = std::make_shared<SkillSlotChoice>(SkillSlotChoice{skill, std::to_string(i)});
        commands.add(std::make_shared<Command>(caption(i), action, choice));
    }
    MainCanvas::menu->open(commands);
}

}  // namespace

int32_t GameScreen::fireKey() {
    return Main::isPC ? 25 : 5;
}

void GameScreen::openOnScreenSlotMenu(const std::shared_ptr<SkillTemplate>& skillTemplate) {
    openSlotMenu(skillTemplate, 11120,
                 [](int32_t i) { return TextTable::slotPlace + std::to_string(i + 1); });
}

void GameScreen::openKeySlotMenu(const std::shared_ptr<SkillTemplate>& skillTemplate) {
    openSlotMenu(skillTemplate, 11121, [](int32_t i) {
        const auto& names = TextTable::keySlotNames;
        return names && static_cast<size_t>(i) < names->size() ? names->at(static_cast<size_t>(i))
                                                               : std::string();
    });
}

void GameScreen::placeSkillInSlot(std::array<SkillPtr, 10>& row, const SkillPtr& skill, int32_t slot) {
    if (!skill || slot < 0 || slot >= static_cast<int32_t>(row.size())) return;
    // Clearing comes before writing, so the skill ends up in one slot only: moved from 2 to 5 it
    // leaves 2 empty, and whatever stood in 5 drops out of the row.
    for (auto& entry : row)
        if (entry == skill) entry.reset();
    row[static_cast<size_t>(slot)] = skill;
    sendSkillLayout(row);
}

void GameScreen::sendSkillLayout(const std::array<SkillPtr, 10>& row) {
    std::vector<int8_t> ids;
    // Empty slots go out as -1 rather than being left out, so an id's position is still its slot.
    for (const auto& skill : row) ids.push_back(templateIdOf(skill));
    RequestSender::getInstance().sendByteArray113(ids);
}

bool GameScreen::isBusy() const {
    const auto me = Char::getOwnCharacter();
    return me->isCharging || me->isChargeB || me->chargeFlag || me->skill13Hold || me->isSuspended ||
           whiteFlash;
}

void GameScreen::selectSkill(const SkillPtr& skill) {
    const auto me = Char::getOwnCharacter();
    if (me->chargeDone || isBusy() || (me->task && me->task->taskId < 2)) return;
    me->currentSkill = skill;
    auto& sender = RequestSender::getInstance();
    // A press on another skill only selects it; a second press on the same one goes on to use it.
    // With nothing selected before, the first press goes straight on.
    if (skill != lastSelectedSkill && lastSelectedSkill) {
        sender.selectSkill(templateIdOf(skill));
        resetScreenState();
        lastSelectedSkill = skill;
        pressedSlot = -1;
        autoFireTicks = 0;
        return;
    }
    if (templateTypeOf(skill) == 3) {
        useSkillNow(skill);
    } else {
        pressedSlot = -1;
        if (!skill) return;
        // Holds only for that first choice, as any other change has returned above.
        if (skill != lastSelectedSkill) {
            sender.selectSkill(templateIdOf(skill));
            resetScreenState();
        }
        if (templateTypeOf(skill) == 2 && !me->charFocus) return;
        if (me->isFocusingAttackable()) {
            doFire(true);
            firedFromSlot = true;
        }
    }
    lastSelectedSkill = skill;
}

void GameScreen::useSkillFromAssistant(const SkillPtr& skill) {
    if (isOutOfFightMap()) return;
    const auto me = Char::getOwnCharacter();
    if (me->isCurrentSkillBuff()) {
        useSkillNow(skill);
        return;
    }
    pressedSlot = -1;
    if (!skill) return;
    RequestSender::getInstance().selectSkill(templateIdOf(skill));
    resetScreenState();
    // Must be set before doFire, which works on currentSkill.
    me->currentSkill = skill;
    doFire(true);
}

void GameScreen::useSkillNow(const SkillPtr& skill) {
    if (isOutOfFightMap() || !canUseCurrentSkill()) return;
    pressedSlot = -1;
    if (!skill) return;
    RequestSender::getInstance().selectSkill(templateIdOf(skill));
    resetScreenState();
    const auto me = Char::getOwnCharacter();
    me->currentSkill = skill;
    me->useCurrentSkill();
    autoFireTicks = 0;
}

void GameScreen::doFire(bool skipExit) {
    const auto me = Char::getOwnCharacter();
    // A monster of template 0 does not count as aimed at, so a waypoint underfoot still takes the
    // press.
    const bool aimsAtMonster = me->mobFocus && me->mobFocus->templateId != 0;
    if (!skipExit && !aimsAtMonster) {
        auto waypoint = me->isStandingOnWaypointA();
        if (!waypoint) waypoint = me->isStandingOnWaypointB();
        // The press is used up here even when the waypoint has no command to perform.
        if (waypoint) {
            if (waypoint->popup && waypoint->popup->command) waypoint->popup->command->perform();
            return;
        }
    }
    if ((TileMap::mapId == 51 && me->npcFocus) || me->state == 14) return;
    me->vx = me->vy = 0;
    const int32_t type = templateTypeOf(me->currentSkill);
    // Type 3 with an attackable target is used without approachTarget; in the other cases nothing
    // fires until that call returns true.
    if (type == 3 && me->isFocusingAttackable()) {
        if (canUseCurrentSkill()) me->useCurrentSkill();
    } else if (approachTarget()) {
        if (me->isUsingSkill10Or11() && me->isFocusingAttackable()) {
            if (canUseCurrentSkill())
                me->doSkillKey();
            else
                me->stopAttackState();
        } else {
            fireCurrentSkill(*me);
        }
    }
    if (type == 2) autoFireTicks = 0;
}

// A current skill without an animation in the table fires nothing.
void GameScreen::fireCurrentSkill(Char& me) {
    if (!me.currentSkill) return;
    const int32_t id = me.currentSkill->skillId;
    const auto paint = id >= 0 && id < static_cast<int32_t>(skillPaints.size())
                           ? skillPaints[static_cast<size_t>(id)]
                           : nullptr;
    if (!paint) {
        Log::print("no skill animation " + std::to_string(id));
        return;
    }
    const bool onGround = TileMap::tileTypeAt(me.cx, me.cy, kGround);
    me.useSkill(paint, !onGround);
    if (onGround) me.hoverFrames = 20;
}

// By the clock: the skill bar's mark is cleared only where a slot is painted.
bool GameScreen::isCoolingDown(const Skill& skill) {
    // Used at 10000 with a cooldown of 500, a skill is still cooling at 10499 and ready at 10500.
    return SysUtil::nowMillis() - skill.lastUsedAt < skill.cooldownMs;
}

// Not a silent test: a refusal shows a message or a dialog, and a shortage of mana also ends auto
// fire. Without a current skill the mana test is skipped and the dialog appears. hasManaForSkill
// tests the same conditions without these effects.
bool GameScreen::canUseCurrentSkill() {
    const auto me = Char::getOwnCharacter();
    if (me->currentSkill && isManaShort(*me)) {
        if (infoBar) infoBar->addInfo(TextTable::notEnoughKi, 0);
        autoFireTicks = 0;
        return false;
    }
    if (me->currentSkill && isLearnt(*me->currentSkill)) return true;
    MainCanvas::startOKDialog(TextTable::skillNotLearnt);
    return false;
}

bool GameScreen::hasManaForSkill() const {
    const auto me = Char::getOwnCharacter();
    return me->currentSkill && !isManaShort(*me) && isLearnt(*me->currentSkill);
}

void GameScreen::updateAutoFire() {
    // A reference, so keys cleared here are gone for later readers as well.
    auto& pressed = MainCanvas::isKeyPressed;
    const bool pc = Main::isPC;
    const int32_t up = pc ? 21 : 2, left = pc ? 23 : 4, right = pc ? 24 : 6, fire = fireKey();
    if (pressed[up] || pressed[left] || pressed[right] || pressed[1] || pressed[3]) {
        autoFireTicks = 0;
        autoAttackOn = false;
    }
    const auto me = Char::getOwnCharacter();
    if (pressed[fire]) {
        const int64_t now = SysUtil::nowMillis();
        // One press while auto fire runs ends it.
        if (autoFireTicks != 0) {
            autoFireTicks = 0;
            pressed[left] = pressed[right] = false;
        } else if (now - lastFirePressMillis < 800 && hasManaForSkill() && me->isFocusingAttackable()) {
            // Starts on a second press less than 800 ms after the last: 1000 and 1700 do it, 1000
            // and 1800 do not. The key is cleared so that later readers no longer see this press.
            autoFireTicks = 10;
            pressed[fire] = false;
        }
        lastFirePressMillis = now;
    }
    // Firing is tried on every fifth tick only; the returns inside also skip the countdown at the
    // end.
    if (MainCanvas::gameTick % 5 == 0) {
        if (autoFireTicks <= 0) return;
        if (!me->moveStep) {
            if (templateTypeOf(me->currentSkill) == 3 ||
                (me->currentSkill && isCoolingDown(*me->currentSkill)))
                return;
            // A character in focus goes before a monster: the monster is fired at only without
            // one, and status 0 or 1 rules it out.
            const bool liveMob = me->mobFocus && me->mobFocus->status != 0 && me->mobFocus->status != 1;
            if ((liveMob && !me->charFocus) || (me->charFocus && me->canAttackChar(me->charFocus)))
                doFire(true);
        }
    }
    // Stops at 1, not 0, so the count by itself does not end auto fire; a press, a movement key or
    // a shortage of mana can.
    if (autoFireTicks > 1) --autoFireTicks;
}
