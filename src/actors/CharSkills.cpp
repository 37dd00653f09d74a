/*
 * Carries a skill from key press to hit. useSkill checks and pays for it, and setAutoSkillPaint
 * stores the animation. stepSkillAnimation then starts the current frame's effects and projectile
 * and lands the hit on the last frame, while useSkillAnimation draws the frame and moves
 * skillFrame on. sendAttack fills attackTargets, which advanceHitEffects plays out and empties.
 * The player's character sends a request, limited by attackSent, while others take their targets
 * from attackMobs and attackChars. skillPaint, skillPaintData and skillFrame belong together and
 * are cleared together by endSkillAnimation.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "actors/AttackTarget.h"
#include "actors/Char.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/EffectTemplate.h"
#include "actors/HomingDart.h"
#include "actors/Mob.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/Arrow.h"
#include "world/AttachedEffect.h"
#include "world/TileMap.h"

namespace {
constexpr int32_t kMirror = 2;
constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X + DrawContext::ANCHOR_CENTER_Y;

template <typename T>
std::shared_ptr<T> entryAt(const std::vector<std::shared_ptr<T>>& table, int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(table.size())) return nullptr;
    return table[static_cast<size_t>(index)];
}

// The effect of 1-based number n, or none.
EffectTemplatePtr effectNumber(int32_t n) {
    return entryAt(GameScreen::effectTemplates, int64_t{n} - 1);
}

bool isDeadState(int32_t state) {
    return state == 5 || state == 14;
}

// max(0, r - 1) capped at 6: the lowest level is drawn twice as often as the others.
int32_t level(int32_t r) {
    return std::min(6, std::max(0, r - 1));
}

// The played animation id for asked id a; a itself outside the random rows.
int32_t chooseAnimationId(int32_t a, bool monkey) {
    // Each band passes its position plus 4 to random and adds its own first id to the level. For
    // id 30, a roll of 5 becomes level 4 and so id 32; in monkey form that band always plays 105.
    if (a >= 0 && a < 7) return level(GameMath::random(a + 4));
    if (a >= 14 && a <= 20) return 14 + level(GameMath::random(a - 10));
    if (a >= 28 && a <= 34) return monkey ? 105 : 28 + level(GameMath::random(a - 24));
    if (a >= 63 && a <= 69) return 63 + level(GameMath::random(a - 59));
    if (a >= 107 && a <= 109) return 107 + level(GameMath::random(a - 103));
    return a;
}

int32_t clampToInt(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

// -1 stands for no skill or no template, so the comparisons and switches on template ids need no
// null check of their own.
int32_t Char::currentSkillTemplateId() const {
    return currentSkill && currentSkill->template_ ? currentSkill->template_->id : -1;
}

std::shared_ptr<SkillPaint> Char::currentSkillPaint() const {
    return currentSkill ? entryAt(GameScreen::skillPaints, currentSkill->skillId) : nullptr;
}

void Char::useCurrentSkill() {
    GameScreen::autoFireTicks = 0;
    if (!currentSkill) return;
    useSkill(currentSkillPaint(), onGround() ? 0 : 1);
}

void Char::useSkill(const std::shared_ptr<SkillPaint>& animation, int32_t inAir) {
    // Cleared for each new use, so that sendMyAttack may send one request for it, however often
    // the last frame is stepped.
    attackSent = false;
    if (isUpdateSuspended) return;
    if (isMe && isUseRefusedForMe()) return;
    if ((isMe && homingDart) || TileMap::isMapInSpecialList()) return;
    // This must come after the refusals, because it starts the cooldown and takes mana. A false
    // result means no animation is started, which does not always mean nothing was spent.
    if (isMe && !applySkillTemplate()) return;
    setAutoSkillPaint(substituteAnimation(animation), inAir);
}

bool Char::isUseRefusedForMe() {
    const int32_t templateId = currentSkillTemplateId();
    // The limit is rounded down: with maxHp 105 it is 10, so hp 10 is refused and 11 is allowed.
    if (templateId == 9 && hp <= maxHp / 10) return true;
    const bool noTarget = !mobFocus && !charFocus;
    // A missing or dead target ends the attack state but does not refuse the skill, so skills that
    // need no target still go through.
    if (noTarget || (mobFocus && mobFocus->status < 2) || (charFocus && isDeadState(charFocus->state)))
        stopAttackState();
    if (templateId == 23) {
        // Template 23 is refused if either side is already bound, the user included.
        const bool targetBound = (charFocus && charFocus->isBound != 0) || (mobFocus && mobFocus->tieSkillId != 0);
        if (targetBound || isBound != 0) return true;
    }
    return isHypnotised || isStunned;
}

bool Char::applySkillTemplate() {
    if (!currentSkill) return true;
    // Checked before the cooldown, so a support skill without a character in focus costs nothing.
    if (isCurrentSkillSupport() && !charFocus) return false;
    const int64_t now = SysUtil::nowMillis();
    // Elapsed time equal to the cooldown is enough: with 500 ms, a second use is refused after 499
    // and accepted after 500.
    if (now - currentSkill->lastUsedAt < currentSkill->cooldownMs) {
        currentSkill->blinkCooldown = true;
        return false;
    }
    currentSkill->lastUsedAt = now;
    takeSkillMana();
    auto& sender = RequestSender::getInstance();
    auto& sound = SoundEffects::getInstance();
    switch (currentSkillTemplateId()) {
        case 7: sound.playSkill7Sound(); break;
        case 6:
            sender.sendByte45(0);
            GameScreen::getInstance()->startFlashTransition();
            sound.playSkill6Sound();
            break;
        case 8:
            // This skill is a toggle: a second use switches regeneration off, but it has gone
            // through the cooldown and mana cost like the first.
            isRegenerating = !isRegenerating;
            if (isRegenerating) {
                sender.sendByte45(1);
                regenTick = chargeNow = now;
            } else {
                sender.sendByte45(3);
            }
            break;
        case 14:
            sound.playSkillSound();
            sender.sendByte45(7);
            startCharge(true);
            break;
        case 13:
            // Returns false in all its branches, so template 13 plays no skill animation, though
            // its cooldown and mana are already spent. The same holds for templates 21 and 19
            // below.
            if (transformKind != 0) {
                GameScreen::autoFireTicks = 0;
            } else if (!isCasting) {
                sound.playSkillSound();
                sender.sendByte45(6);
                meditationCounter = 0;
                isMeditating = true;
            }
            return false;
        case 12: sender.sendByte45(8); break;
        case 21: sender.sendByte45(10); return false;
        case 19: sender.sendByte45(9); return false;
        default: break;
    }
    return true;
}

// Needs a current skill; applySkillTemplate has checked that. Kind 2 leaves 1 MP whatever the
// stated cost, kind 1 takes a percentage of maxMp, so a cost of 30 with maxMp 2001 takes 600, and
// other kinds take the cost as it stands. MP stops at 0.
void Char::takeSkillMana() {
    const auto& t = currentSkill->template_;
    const int32_t kind = t ? t->manaCostKind : 0;
    if (kind == 2) {
        mp = 1;
    } else {
        // 64 bits: a large max MP times the percent does not fit in an int.
        const int64_t cost = kind == 1 ? int64_t{currentSkill->manaCost} * maxMp / 100 : currentSkill->manaCost;
        mp = clampToInt(std::max<int64_t>(0, int64_t{mp} - cost));
    }
    --stamina;
    GameScreen::mpBarHold = true;
    GameScreen::mpBarHoldTicks = 0;
}

std::shared_ptr<SkillPaint> Char::substituteAnimation(const std::shared_ptr<SkillPaint>& animation) {
    if (!animation) return animation;
    // Two bands are redirected to entries 63 to 69: 130 less 65 and 109 less 44 both give 65. The
    // first also moves the character onto its target, the second adds an effect at its position.
    const int32_t a = animation->id;
    if (transformKind == 1 && a >= 35 && a <= 41) return entryAt(GameScreen::skillPaints, 106);
    if (a >= 128 && a <= 134) {
        jumpOntoTarget();
        return entryAt(GameScreen::skillPaints, a - 65);
    }
    if (a >= 107 && a <= 113) {
        EffectManager::addEffect(std::make_shared<Effect>(23, cx, cy + height / 2, 3, 2, 1));
        return entryAt(GameScreen::skillPaints, a - 44);
    }
    return animation;
}

void Char::jumpOntoTarget() {
    // A mob in focus takes precedence over a character. The step in progress is dropped because it
    // was planned from the old position. With neither in focus the character stays put but the
    // effect still appears.
    if (mobFocus) {
        cx = mobFocus->x;
        cy = mobFocus->y;
        moveStep.reset();
    } else if (charFocus) {
        cx = charFocus->cx;
        cy = charFocus->cy;
        moveStep.reset();
    }
    AttachedEffect::addToCharacter(60, cx, cy, 1);
    noMoveSend = true;
}

void Char::setAutoSkillPaint(const std::shared_ptr<SkillPaint>& animation, int32_t inAir) {
    // skillPaint keeps the animation asked for, while skillPaintData holds the variant that is
    // really played. If the chosen variant has no entry, the asked one is played.
    skillPaint = animation;
    std::shared_ptr<SkillPaint> played = animation;
    if (animation) {
        const int32_t chosen = chooseAnimationId(animation->id, transformKind == 1);
        if (chosen != animation->id) {
            if (auto entry = entryAt(GameScreen::skillPaints, chosen)) played = entry;
        }
    }
    skillPaintData = played;
    skillPaintVariant = inAir;
    vy = 0;
    skillFrame = 0;
    clearSkillEffects();
}

void Char::clearSkillEffects() {
    skillEffectA = skillEffectB = skillEffectC = nullptr;
    skillEffectAIndex = skillEffectADx = skillEffectADy = 0;
    skillEffectBIndex = skillEffectBDx = skillEffectBDy = 0;
    skillEffectCIndex = skillEffectCDx = skillEffectCDy = 0;
}

// Starts the charge for templates 10 and 11. The cooldown is tested here but not started, so
// lastUsedAt stays as it was.
void Char::doSkillKey() {
    if (!isMe) return;
    if (isSuspended || isLeavingMap) {
        GameScreen::autoFireTicks = 0;
        return;
    }
    if (!currentSkill) return;
    if (SysUtil::nowMillis() - currentSkill->lastUsedAt < currentSkill->cooldownMs) {
        currentSkill->blinkCooldown = true;
        return;
    }
    const int32_t templateId = currentSkillTemplateId();
    if (templateId == 10) startCharge(false);
    if (templateId == 11) startCharge(true);
}

// The flag picks one of two separate charges, isCharging for true and isChargeB for false, and
// each ignores a repeated start so that its counters are not reset midway. The first notifies the
// server just for planet 1, the second whenever it is the player's own character.
void Char::startCharge(bool on) {
    if (isCasting) return;
    GameScreen::autoFireTicks = 0;
    auto& sender = RequestSender::getInstance();
    if (on) {
        if (isCharging) return;
        chargeDuration = 50000;
        chargeBCounter = chargeCounter = 0;
        chargeStart = SysUtil::nowMillis();
        if (isMe) {
            isMoveLocked = true;
            if (planet == 1) sender.sendByte45(4);
        }
        if (planet == 1) SoundEffects::getInstance().playChargeSound();
        isCharging = true;
        return;
    }
    if (isChargeB) return;
    if (isMe) {
        isMoveLocked = true;
        sender.sendByte45(4);
    }
    isAirSkill = false;
    isChargeB = true;
    chargeBCounter = chargeCounter = 0;
    chargeDuration = 50000;
    chargeFlag = onGround();
}

// ---- The per-tick step

void Char::stepSkillAnimation() {
    // skillFrame is not advanced here but in useSkillAnimation, so a frame that has not been
    // painted is handled again on the next step.
    if (isDeadState(state) || !skillPaint) return;
    const bool focusDead = charFocus && canAttackChar(charFocus) && charFocus->state == 14;
    if (focusDead || (mobFocus && mobFocus->status == 0)) return endSkillAnimation(true);
    const auto* frames = getCurrentSkillAnimation();
    const size_t count = frames ? frames->size() : 0;
    // The cast turns a negative frame into a huge number, so it counts as past the end too. With
    // the frames used up, the skill is kept open until its arrow is gone.
    if (static_cast<size_t>(skillFrame) >= count) {
        if (!arrow) endSkillAnimation(false);
        return;
    }
    const FrameRect& f = (*frames)[static_cast<size_t>(skillFrame)];
    startFrameEffects(f);
    launchProjectile(f);
    landSkillHit(count);
    if (!isMe) turnToTarget();
}

void Char::endSkillAnimation(bool dropFocus) {
    if (!isMe) {
        state = onGround() ? 1 : 6;
        targetY = 0;
    }
    if (dropFocus) {
        mobFocus.reset();
        charFocus.reset();
        moveStep.reset();
        attackTargets.clear();
    }
    // The skill is dropped in both cases; dropFocus additionally forgets the targets, so the next
    // use has to choose again.
    arrow.reset();
    clearSkillEffects();
    skillFrame = 0;
    skillPaintData.reset();
    skillPaint.reset();
    if (!onGround()) hoverFrames = 5;
}

// A frame's values are the pose at 0, three groups of effect number, x and y from 1, 4 and 7, then
// projectile id and its x and y from 10. A number of 0 leaves an effect from an earlier frame
// running; any other number restarts its slot.
void Char::startFrameEffects(const FrameRect& f) {
    if (f.values[1] != 0) {
        skillEffectA = effectNumber(f.values[1]);
        skillEffectAIndex = skillEffectADx = skillEffectADy = 0;
    }
    if (f.values[4] != 0) {
        skillEffectB = effectNumber(f.values[4]);
        skillEffectBIndex = skillEffectBDx = skillEffectBDy = 0;
    }
    if (f.values[7] != 0) {
        skillEffectC = effectNumber(f.values[7]);
        skillEffectCIndex = skillEffectCDx = skillEffectCDy = 0;
    }
}

void Char::launchProjectile(const FrameRect& f) {
    const int32_t id = f.values[10];
    // Ids from 1 to 99 are arrows stored from index 0, so id 1 is entry 0. From 100 on they are
    // darts, with 100 being dart 0. Zero and below launch nothing.
    if (id > 99) return launchHomingDart(f);
    if (id < 1) return;
    // The projectile needs shared ownership of its shooter, so an instance that no shared_ptr
    // holds launches none.
    const CharPtr self = weak_from_this().lock();
    if (!self) return;
    arrow = std::make_shared<Arrow>(self, entryAt(GameScreen::arrowPaints, id - 1));
    arrow->x = cx + f.values[11];
    arrow->y = cy + f.values[12];
}

void Char::launchHomingDart(const FrameRect& f) {
    const MapObject* target = mobFocus ? static_cast<const MapObject*>(mobFocus.get()) : charFocus.get();
    // Without a target no dart can be aimed, so a charged or air skill is ended here rather than
    // left waiting.
    if (!target) {
        if (isChargeB || isAirSkill) stopAttackState();
        return;
    }
    const CharPtr self = weak_from_this().lock();
    if (!self) return;
    const int32_t gapX = std::abs(target->getX() - cx), gapY = std::abs(target->getY() - cy);
    int32_t aim = 0;
    // The start shifts by 3 towards the target once the slope is at least one in four. For a
    // horizontal gap of 80, a vertical gap of 20 shifts it and 19 does not.
    if (gapY * 4 >= gapX) aim = target->getY() < cy ? -3 : 3;
    const int32_t x = cx + dir * (f.values[11] - 10);
    homingDart = std::make_shared<HomingDart>(self, f.values[10] - 100, skillPaintData, x, cy + aim + f.values[12]);
    if (!isMe) return;
    auto& sound = SoundEffects::getInstance();
    switch (currentSkillTemplateId()) {
        case 1: sound.playSkill1Sound(); break;
        case 3: sound.playSkill3Sound(); break;
        case 5: sound.playSkill5Sound(); break;
        case 11: sound.playSkill11Sound(); break;
        default: break;
    }
}

void Char::landSkillHit(size_t frameCount) {
    // Hits land on the last frame alone: in an animation of 6 that is skillFrame 5.
    if (static_cast<size_t>(skillFrame) + 1 != frameCount) return;
    if (mobFocus) return sendAttack();
    if (!charFocus) return;
    if (isMe) {
        const bool allowed = canAttackChar(charFocus) || isCurrentSkillSupport();
        // While an arrow or dart is out, the player's hit on a character is not sent from here.
        if (!allowed || arrow || homingDart) return;
    }
    sendAttack();
}

void Char::turnToTarget() {
    int32_t tx = 0;
    if (mobFocus)
        tx = mobFocus->x;
    else if (charFocus)
        tx = charFocus->cx;
    else
        return;
    // Closer than 10 pixels, the character is moved 10 away first, so that it has a clear side to
    // face. At cx 100 with the target at 104 it goes to 90 and faces right; at equal positions it
    // goes to 110 and faces left.
    if (std::abs(cx - tx) < 10) cx += cx < tx ? -10 : 10;
    dir = cx < tx ? 1 : -1;
}

// ---- Painting

void Char::useSkillAnimation(DrawContext& g) {
    // Painting here also advances the animation: skillFrame and the effect indexes move on with
    // each call, so call it once per tick or the skill runs faster.
    idleFrames = 0;
    const auto* frames = getCurrentSkillAnimation();
    const FrameRect* f = frames && static_cast<size_t>(skillFrame) < frames->size()
                             ? &(*frames)[static_cast<size_t>(skillFrame)]
                             : nullptr;
    if (f) frame = f->values[0];
    // A pose the table lacks draws no body; the animation still runs to its end.
    if (frame >= 0 && static_cast<size_t>(frame) < poseTable.size()) paintBody(g, cx, cy, dir, frame, true);
    // The members are references, so resetting a slot in the loop below changes the character's
    // own fields.
    struct Slot {
        std::shared_ptr<EffectTemplate>& effect;
        int32_t &index, &dx, &dy;
        int32_t frameSlot;
    };
    Slot slots[] = {{skillEffectA, skillEffectAIndex, skillEffectADx, skillEffectADy, 2},
                    {skillEffectB, skillEffectBIndex, skillEffectBDx, skillEffectBDy, 5},
                    {skillEffectC, skillEffectCIndex, skillEffectCDx, skillEffectCDy, 8}};
    for (Slot& s : slots) {
        if (!s.effect) continue;
        // An offset of 0,0 means not taken yet. It is read from the current frame and then kept,
        // so the effect does not shift with later frames.
        if (f && s.dx == 0 && s.dy == 0) {
            s.dx = f->values[s.frameSlot];
            s.dy = f->values[s.frameSlot + 1];
        }
        const auto& pictures = s.effect->frames;
        if (static_cast<size_t>(s.index) < pictures.size()) {
            const EffectFrame& p = pictures[static_cast<size_t>(s.index)];
            const int32_t y = cy + s.dy + p.dy;
            if (dir == 1)
                SmallImageStore::drawSmallImage(g, p.imageId, cx + s.dx + p.dx, y, 0, kCentred);
            else
                SmallImageStore::drawSmallImage(g, p.imageId, cx - s.dx - p.dx, y, kMirror, kCentred);
        }
        // The index moves after drawing, so the last picture is still shown before the slot is
        // emptied. An effect without pictures is emptied on its first pass.
        if (static_cast<size_t>(++s.index) >= pictures.size()) {
            s.effect = nullptr;
            s.index = s.dx = s.dy = 0;
        }
    }
    ++skillFrame;
}

// ---- Attack targets and requests

void Char::sendAttack() {
    if (isMe)
        sendMyAttack();
    else
        takeServerTargets();
}

void Char::sendMyAttack() {
    // With a dart in flight its own animation decides the hit effect, because the character may
    // meanwhile have dropped or replaced skillPaintData.
    const auto animation = homingDart ? homingDart->sp : skillPaintData;
    if (!animation) return;
    if (!charFocus && !mobFocus) {
        stopAttackState();
        return;
    }
    auto target = std::make_shared<AttackTarget>();
    target->template_ = effectNumber(animation->value2);
    const bool buff = isCurrentSkillBuff();
    std::vector<RequestSender::MobTarget> mobs;
    RequestSender::OptionalIds charIds;
    int32_t kind = 0;
    if (charFocus) {
        target->character = charFocus;
        charIds.push_back(charFocus->id);
        kind = 2;
    } else {
        // A buff with a mob in focus gets a target holding neither mob nor character, so its entry
        // runs out without a hit reaction or a mark.
        if (!buff) target->mob = mobFocus;
        mobs.push_back({mobFocus->mobId, mobFocus->isSummoned});
        kind = 1;
    }
    attackTargets = {target};
    // The targets are set before this return, so the local hit effects play even when no request
    // goes out.
    if (buff || attackSent) return;
    RequestSender::getInstance().sendAttack(mobs, charIds, kind);
    attackSent = true;
}

void Char::takeServerTargets() {
    const auto animation = homingDart ? homingDart->sp : skillPaintData;
    const auto effect = animation ? effectNumber(animation->value2) : nullptr;
    std::vector<std::shared_ptr<AttackTarget>> targets;
    for (const auto& mob : attackMobs) {
        auto t = std::make_shared<AttackTarget>();
        t->template_ = effect;
        t->mob = mob;
        targets.push_back(t);
    }
    // Characters are used just when no mobs are waiting. The list that was used is emptied so the
    // same hit is not played twice, and with both empty the running targets stay.
    if (targets.empty()) {
        for (const auto& c : attackChars) {
            auto t = std::make_shared<AttackTarget>();
            t->template_ = effect;
            t->character = c;
            targets.push_back(t);
        }
        attackChars.clear();
    } else {
        attackMobs.clear();
    }
    if (!targets.empty()) attackTargets = std::move(targets);
}

void Char::advanceHitEffects() {
    for (auto& target : attackTargets) {
        if (!target) continue;
        // The flag limits the reaction to once per target, while the effect pictures go on over
        // several ticks.
        if (!target->flag) hitTarget(*target);
        ++target->index;
        const size_t length = target->template_ ? target->template_->frames.size() : 0;
        // Finished entries are nulled here and removed after the loop, since erasing inside it
        // would invalidate the iteration. With a template of 3 frames the entry goes when its
        // index reaches 3; without a template it goes on its first pass.
        if (static_cast<size_t>(target->index) >= length) target.reset();
    }
    std::erase(attackTargets, nullptr);
    // Every other tick, so these two effects run at half the speed of the hit marks.
    if (MainCanvas::gameTick % 2 == 0) advanceServerEffects();
}

void Char::hitTarget(AttackTarget& target) {
    if (const auto& c = target.character) {
        // A character with a negative id gets the marker but no shake.
        if (c->id >= 0) c->playHitShake();
        GameScreen::addSpecialMarker(c->cx, c->cy - c->height / 2, dir);
    } else if (const auto& mob = target.mob) {
        mob->setInjure();
        // Held weakly, so the mob does not keep its injurer alive.
        mob->injurer = weak_from_this();
        GameScreen::addSpecialMarker(mob->x, mob->y - mob->h / 2, dir);
    }
    target.flag = true;
}

void Char::advanceServerEffects() {
    auto step = [](std::shared_ptr<EffectTemplate>& effect, int32_t& index) {
        if (index < 0 || !effect) return;
        if (static_cast<size_t>(++index) < effect->frames.size()) return;
        // The -1 marks the slot as finished, and both this step and paintHitMarks skip it until a
        // new index is set.
        index = -1;
        effect = nullptr;
    };
    step(skillFxA, skillFxIndexA);
    step(skillFxB, skillFxIndexB);
}

// ---- Sounds

void Char::playSkillSounds() {
    auto& sound = SoundEffects::getInstance();
    if (isMe && state == 10 && frame == 8 && idleFrames > 20 && MainCanvas::gameTick % 20 == 0)
        sound.playState10Sound();
    const auto* frames = getCurrentSkillAnimation();
    if (!frames || static_cast<size_t>(skillFrame) >= frames->size() || !isSkillPaintInList()) return;
    // At most one sound in five ticks. Other characters are heard while they are within the
    // camera's width; their height is not checked.
    if (MainCanvas::gameTick % 5 != 0) return;
    if (!isMe && (cx < GameScreen::cmx || cx > GameScreen::cmx + GameScreen::screenWidth)) return;
    const int32_t pose = (*frames)[static_cast<size_t>(skillFrame)].values[0];
    sound.playRandomHitSound(pose >= 9 && pose <= 11, 0.1f);
}
