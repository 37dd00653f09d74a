/*
 * Advances a monster by one tick: hold effects, sheet loading, shadow, any hit still owed, aura,
 * then the step of its current status. The status steps hand over to each other by writing status
 * and resetting stateCounter, stepCounter and attackMode, which carry a different meaning in each
 * state. An attack's damage is tracked by injurePending, which is cleared on delivery so that a
 * hit lands once. The roaming strip is centred on xFirst, with the template's rangeMove on either
 * side. Since y grows downward, negative vertical speeds rise.
 */
#include <algorithm>
#include <cstdlib>
#include <exception>

#include "actors/Char.h"
#include "actors/Dart.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/Mob.h"
#include "app/MainCanvas.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"
#include "world/TileMap.h"

namespace {

int32_t tick() {
    return MainCanvas::gameTick;
}

// A period of 0 answers false instead of dividing by zero. The parameter is 64 bits wide because
// updateHolds passes 2 * mobId + 15, and a summoned monster's mobId can be any int.
bool everyTicks(int64_t n) {
    return n != 0 && tick() % n == 0;
}

// The aim point of a dart at something that is not a character.
CharPtr targetPoint(int32_t x, int32_t y) {
    auto point = std::make_shared<Char>();
    point->cx = x;
    point->cy = y;
    point->id = -100;
    return point;
}

// The same ids that rowOf gives row58; their hurt animation uses frames 15 and 1 where the default
// uses 10 and 11.
bool isRow58(int32_t templateId) {
    return (templateId >= 58 && templateId <= 65) || templateId == 67 || templateId == 68;
}

bool isGround(int32_t x, int32_t y) {
    return TileMap::tileTypeAt(x, y, TileMap::FLAG_GROUND);
}

}  // namespace

// Shows the entry first and advances afterwards, so after the last entry frameIndex equals the
// length. updateAttack relies on that value to know that the sequence has played out. With three
// entries the index goes 1, 2, 3, and the next call starts again at entry 0.
void Mob::nextFrame(const std::vector<int32_t>& seq) {
    if (seq.empty()) return;
    int32_t k = frameIndex;
    if (k < 0 || k > static_cast<int32_t>(seq.size()) - 1) k = 0;
    frame = seq[static_cast<size_t>(k)];
    frameIndex = k + 1;
}

// Unlike nextFrame, the index does not rest at the length: from index 0 the first call shows entry
// 1.
void Mob::stepKindFrame(const std::vector<int32_t>& seq) {
    if (seq.empty()) return;
    ++frameIndex;
    if (frameIndex < 0 || frameIndex > static_cast<int32_t>(seq.size()) - 1) frameIndex = 0;
    frame = seq[static_cast<size_t>(frameIndex)];
}

int32_t Mob::frameAtTick(const std::vector<int32_t>& seq) const {
    if (seq.empty()) return frame;
    const auto length = static_cast<int32_t>(seq.size());
    // The second modulo keeps the index in range for a negative tick: -1 with length 4 gives 3.
    return seq[static_cast<size_t>(((tick() % length) + length) % length)];
}

void Mob::update() {
    if (levelBoss != 0) deathCount = 0;
    loadFrameTable();
    updateHolds();
    const MobTemplatePtr t = getTemplate();
    if (!t) return;
    // A sheet dropped to keep the cache small comes back on the next tick.
    if (!t->spriteSheet) loadData();
    if (!t->spriteSheet || status == STATUS_ABSENT) return;
    if (showShadow) updateShadow();
    // Delivers the hit of an attack that was broken off, for example by a death. A new monster
    // also starts with injurePending set, but with no target the call merely clears it.
    if (status != STATUS_ATTACK && injurePending) applyPendingHit();
    if (levelBoss > 0) updateAura();
    updateStatusStep();
}

// Runs before update() checks for a template or sheet, so hold effects and the daze countdown go
// on without either.
void Mob::updateHolds() {
    if (isStunned && everyTicks(5)) AttachedEffect::addToCharacter(113, x, y, 1);
    if (isHypnotised && everyTicks(10)) EffectManager::addEffect(std::make_shared<Effect>(41, x, y, 3, 1, 1));
    // The period differs by monster, 21 ticks for mobId 3 and 23 for mobId 4, so they do not all
    // fire together.
    if (!MainCanvas::isLowGraphic && status != STATUS_ABSENT && status != STATUS_DYING &&
        everyTicks(2 * int64_t{mobId} + 15))
        launchChargeDarts();
    if (tieSkillId != 0 && everyTicks(5))
        EffectManager::addEffect(std::make_shared<Effect>(tieSkillId, x, y + 24, 3, 5, 1));
    if (isDazed) {
        if (everyTicks(5)) AttachedEffect::addToCharacter(113, x, y, 1);
        const int64_t now = SysUtil::nowMillis();
        if (now - dazeStampMillis >= 1000) {
            dazeStampMillis = now;
            // Runs at most once a second. A dazeSeconds of 2 goes to 1, then 0, and the daze ends
            // on the third step.
            if (--dazeSeconds < 0) {
                isDazed = false;
                dazeSeconds = 0;
            }
        }
        showDazeFlicker();
    }
}

// The frame chosen here stays visible because updateStatusStep skips the standing, attack and
// appearing steps of a dazed monster, and its bob does not touch the frame. Dying and hurt steps
// still run and may choose another.
void Mob::showDazeFlicker() {
    const bool early = tick() % 20 < 6;
    if (isServerFramed())
        frame = frameAtTick(hurtSeq);
    else if (templateId == 76)
        frame = frameAtTick(attackSeq1);
    else if (isRow58(templateId))
        frame = early ? 15 : 1;
    else
        frame = early ? 10 : 11;
}

void Mob::launchChargeDarts() {
    const bool isBoss = isBig || levelBoss > 0;
    std::vector<CharPtr> chargers(GameScreen::chars.begin(), GameScreen::chars.end());
    // The player's own character is added to a copy, leaving the map's list unchanged.
    chargers.push_back(Char::getOwnCharacter());
    for (const CharPtr& c : chargers) {
        // Pose 32 comes only with the rising charge, so either charge's flag counts.
        const bool charging = c && (c->isCharging || c->isChargeB);
        if (!charging || c->frame != 32 || c->planet != 0) continue;
        // Aims at a fixed point at the top of the character, not at the character itself, with
        // -100 in both damage places.
        Dart::add(x + dir * w, y, isBoss, -100, -100, targetPoint(c->cx, c->cy - c->height), 25);
    }
}

// The character goes first, as in landAttackHit. If both targets are gone the hit is dropped, and
// the flag is cleared all the same.
void Mob::applyPendingHit() {
    if (const CharPtr target = targetChar.lock())
        target->takeDamage(dame, dameMp, false, true);
    else if (const MobPtr mob = targetMob.lock())
        mob->setInjure();
    injurePending = false;
}

void Mob::updateAura() {
    static constexpr int32_t kPeriods[] = {25, 4, 7};
    static constexpr int32_t kEffects[] = {114, 132, 131};
    // auraKind indexes both tables, so the range test must come first. Kind 1 shows effect 132
    // every 4 ticks.
    if (auraKind < 0 || auraKind > 2 || !everyTicks(kPeriods[auraKind])) return;
    // A monster not owned by a shared_ptr cannot hand itself over, so its effect goes to its
    // position.
    if (const MobPtr self = weak_from_this().lock())
        AttachedEffect::addToCharacter(kEffects[auraKind], self, 1);
    else
        AttachedEffect::addToCharacter(kEffects[auraKind], x, y, 1);
}

// Holds and daze freeze standing, attacking and appearing, while dying, dropping and hurt run
// regardless. A frozen attack keeps its status, so its owed hit waits for the release.
void Mob::updateStatusStep() {
    const bool dazedOrHeld = isHeld() || isDazed;
    switch (status) {
        case STATUS_STAND:
            if (!dazedOrHeld) updateStand();
            break;
        case STATUS_ATTACK:
            if (!dazedOrHeld) updateAttack();
            break;
        case STATUS_APPEAR:
            if (!dazedOrHeld) updateAppear();
            break;
        case STATUS_MOVE:
            if (isHeld()) break;
            if (isDazed)
                updateDazeBob();
            else
                updateMove();
            break;
        case STATUS_DYING:
            updateDying();
            break;
        case STATUS_DROP:
            updateDrop();
            break;
        case STATUS_HURT:
            updateHurt();
            break;
        default:
            break;
    }
}

void Mob::updateStand() {
    nextFrame(standSeq);
    const int8_t type = getTemplate()->type;
    int32_t limit = 0;
    bool counts = true;
    if (type <= 3)
        limit = mobId % 10 + 10;
    else if (type <= 5)
        limit = mobId % 3;
    else
        counts = false;
    const CharPtr tc = targetChar.lock();
    const MobPtr tm = targetMob.lock();
    if (counts) {
        ++stateCounter;
        // A target within 80 sideways keeps it standing, however high the counter gets.
        const bool near = (tc && std::abs(tc->cx - x) <= 80) || (tm && std::abs(tm->x - x) <= 80);
        if (stateCounter > limit && !near) status = STATUS_MOVE;
    }
    // Guarded: a counter left at -10 would make the period 0.
    const int32_t period = stateCounter % 20 + 10;
    if (period != 0 && tick() % period == 0) {
        if (tc)
            dir = x < tc->cx ? 1 : -1;
        else if (tm)
            dir = x < tm->x ? 1 : -1;
    }
    // Comes last so that it overrides a move to STATUS_MOVE made above in the same call.
    if (pauseTicks > 0) {
        --pauseTicks;
        status = STATUS_STAND;
    }
}

// The body flies the way the attacker faces, or backwards from its own facing when the attacker is
// gone.
int32_t Mob::deathFling(int32_t scale) const {
    const CharPtr by = injurer.lock();
    return by ? by->dir * scale : -dir * scale;
}

void Mob::updateMove() {
    // A monster marked as killed while walking dies here, with a higher and wider fling than
    // endHurt gives.
    if (isKilled) {
        status = STATUS_DYING;
        attackMode = 0;
        stateCounter = -5;
        stepCounter = deathFling(8);
        return;
    }
    // Ice freezes the current frame too, whereas the next two flags stop the walking but let the
    // standing animation play.
    if (isIce) return;
    if (isDontMove || isWind) {
        nextFrame(standSeq);
        return;
    }
    const MobTemplate& t = *getTemplate();
    try {
        switch (t.type) {
            case 0:
                frame = templateId == 76 ? frameAtTick(standSeq) : 0;
                break;
            case 4:
                moveFlyer(t, false);
                break;
            case 5:
                moveFlyer(t, true);
                break;
            case 1:
            case 2:
            case 3:
                moveWalker(t);
                break;
            default:
                break;
        }
    } catch (const std::exception&) {
        // A failed step leaves the monster as it was for this tick.
    }
}

void Mob::moveFlyer(const MobTemplate& t, bool lowFlyer) {
    const auto s = static_cast<int8_t>(t.speed + mobId % 2);
    x += dir * s;
    // Height changes on 7 of every 10 ticks. A low flyer adds 0 or 1 on alternate ticks, which
    // makes its path uneven.
    if (tick() % 10 > 2) y += lowFlyer ? vdir * (s + (tick() + mobId) % 2) : vdir * s;
    bool turned = false;
    if (x > xFirst + t.rangeMove) {
        dir = -1;
        turned = true;
    } else if (x < xFirst - t.rangeMove) {
        dir = 1;
        turned = true;
    }
    if (turned) {
        status = STATUS_STAND;
        stateCounter = 0;
        // A pause of 20 to 39 ticks at the edge of the strip, already facing home.
        pauseTicks = tick() % 20 + 20;
    }
    // With home at 200 it turns up below 224, and turns down somewhere between 179 and 170
    // depending on the tick.
    if (y > yFirst + 24)
        vdir = -1;
    else if (y < yFirst - tick() % 10 - 20)
        vdir = 1;
    if (!lowFlyer) {
        nextFrame(moveSeq);
        return;
    }
    if (!isGround(x, y)) return;
    // On 6 of every 10 ticks a low flyer touching ground bounces off. On the others it settles on
    // the tile and rests in STATUS_APPEAR until updateAppear lifts it, which also replaces a pause
    // begun above.
    if (tick() % 10 < 6) {
        vdir = -1;
        return;
    }
    y = TileMap::alignY(y);
    stateCounter = 0;
    vdir = -1;
    status = STATUS_APPEAR;
}

void Mob::moveWalker(const MobTemplate& t) {
    const bool even = tick() % 2 == 0;
    int32_t step = 0;
    if (t.speed == 1) {
        // Speed 1 skips odd ticks entirely, animation included. Speed 2 alternates between 2 and
        // 1, and higher speeds add 1 for an odd mobId.
        if (!even) return;
        step = 1;
    } else if (t.speed > 2) {
        step = t.speed + mobId % 2;
    } else {
        step = even ? t.speed : t.speed - 1;
    }
    x += dir * step;
    if (x > xFirst + t.rangeMove)
        dir = -1;
    else if (x < xFirst - t.rangeMove)
        dir = 1;
    const CharPtr me = Char::getOwnCharacter();
    if (std::abs(x - me->cx) < 40 && std::abs(x - xFirst) < t.rangeMove) {
        dir = me->cx < x ? -1 : 1;
        // Backs away after turning to the player: with the player at 100 and the monster at 110,
        // dir is -1 and it moves to 120.
        if (std::abs(x - me->cx) < 20) x -= dir * 10;
        status = STATUS_STAND;
        pauseTicks = 20;
    }
    nextFrame(w <= 30 ? moveSmallSeq : moveSeq);
}

// Plays in two phases kept in stateCounter: 0 while striking, 1 once the hit has landed and the
// monster glides home. stepCounter counts the striking ticks, and the hit lands when it reaches
// the sequence length.
void Mob::updateAttack() {
    const bool ranged = attackMode == 1;
    const std::vector<int32_t>& seq = ranged ? attackSeq2 : attackSeq1;
    const auto length = static_cast<int32_t>(seq.size());
    const CharPtr tc = targetChar.lock();
    const MobPtr tm = targetMob.lock();
    if (!tc && !tm) {
        if (awaitsServerHit) return;
        // Nothing left to strike: the attack ends without a hit.
        status = STATUS_STAND;
        // update() would otherwise still treat the hit as owed.
        injurePending = false;
        return;
    }
    const int32_t tx = tc ? tc->cx : tm->x;
    const int32_t ty = tc ? tc->cy : tm->y;
    // Each attack frame plays once, then the last stays on. That leaves frameIndex at length,
    // which the return phase waits for.
    if (frameIndex < length) {
        nextFrame(seq);
        if (!ranged && tick() % 2 == 0 && x >= GameScreen::cmx && x <= GameScreen::cmx + MainCanvas::w)
            SoundEffects::getInstance().playRandomHitSound(false, 0.05f);
    }
    const MobTemplate& t = *getTemplate();
    if (stateCounter == 1) {
        if (t.type != 0 && !isDontMove && !isIce && !isWind) {
            // A quarter of the remaining way each tick: 40 away becomes 30, 23, 18, 14 and so on.
            // Integer division stops moving below 4, so the arrival test has to allow a small
            // distance.
            x += (xFirst - x) / 4;
            y += (yFirst - y) / 4;
        }
        if (std::abs(xFirst - x) <= 4 && std::abs(yFirst - y) <= 4 && frameIndex == length) {
            stepCounter = frameIndex = stateCounter = 0;
            status = STATUS_STAND;
        }
        return;
    }
    // A jump that ended outside the strip strikes on this very tick instead of waiting for the
    // sequence, then heads back. With home 200 and range 50, standing at 260 triggers it.
    // Templates from 73 up, except 76, are exempt.
    if ((templateId < 73 || templateId == 76) && (x < xFirst - t.rangeMove || x > xFirst + t.rangeMove))
        stateCounter = 1;
    // Flyers drift toward the target's height by a twentieth of the gap; gaps under 20 round to
    // nothing.
    if ((t.type == 4 || t.type == 5) && !isDontMove) y += (ty - y) / 20;
    ++stepCounter;
    if (stepCounter >= length || stateCounter == 1) landAttackHit();
    dir = x < tx ? 1 : -1;
}

void Mob::landAttackHit() {
    stateCounter = 1;
    const CharPtr tc = targetChar.lock();
    const MobPtr tm = targetMob.lock();
    if (attackMode == 1) {
        const CharPtr aim = tc ? tc : targetPoint(tm ? tm->x : x, tm ? tm->y : y);
        // The damage travels with the dart. Another monster is aimed at as a point, so setInjure
        // is not called on it here.
        Dart::add(x + dir * w, y, isBig || levelBoss > 0, dame, dameMp, aim, getTemplate()->dartType);
    } else if (tc) {
        tc->takeDamage(dame, dameMp, false, true);
    } else if (tm) {
        tm->setInjure();
    }
    injurePending = false;
}

void Mob::updateHurt() {
    // The frame changes every 4 ticks. From an unrelated frame the default pair shows 10 first,
    // then 11.
    if (!injurePending && everyTicks(4)) {
        if (isServerFramed())
            frame = frameAtTick(hurtSeq);
        else if (templateId == 76)
            frame = frameAtTick(attackSeq1);
        else if (isRow58(templateId))
            frame = frame == 1 ? 15 : 1;
        else
            frame = frame == 10 ? 11 : 10;
    }
    --hurtTimer;
    bool ends = false;
    if (hurtTimer <= 0) {
        // Server-framed sheets and 76 end with the timer. Templates that flicker between two
        // frames wait for the second one, 15 or 11, so their hurt can outlast the timer by some
        // ticks.
        if (isServerFramed() || templateId == 76)
            ends = true;
        else if (templateId == 66 || (templateId >= 69 && templateId <= 72))
            ends = false;
        else if (isRow58(templateId))
            ends = frame == 15;
        else
            ends = frame == 11;
    }
    if (ends) {
        endHurt();
        return;
    }
    const CharPtr by = injurer.lock();
    const int32_t range = getTemplate()->rangeMove;
    // Slides 2 per tick the way the attacker faces, stopping at the edge of the strip.
    if (getTemplate()->type != 0 && by && x > xFirst - range && x < xFirst + range) x += by->dir * 2;
}

void Mob::endHurt() {
    const CharPtr by = injurer.lock();
    if ((by && isKilled) || hp == 0) {
        status = STATUS_DYING;
        attackMode = 0;
        stateCounter = -3;
        stepCounter = deathFling(2);
    } else {
        status = STATUS_MOVE;
        if (by) {
            dir = -by->dir;
            // An attacker within 23 keeps the monster standing in front of it instead of walking
            // on.
            if (std::abs(x - by->cx) <= 23) status = STATUS_STAND;
        }
        attackMode = stateCounter = stepCounter = hurtTimer = 0;
    }
    // Cleared last, because deathFling above still reads it.
    injurer.reset();
}

void Mob::updateDying() {
    // stateCounter is the vertical speed here and stepCounter the sideways one. The sideways speed
    // loses 1 on even ticks until it is down to 1, so a fling of 8 fades but does not stop.
    y += stateCounter;
    isDisable = isDontMove = isFire = isIce = isWind = false;
    if (tick() % 2 == 0 && std::abs(stepCounter) >= 2) stepCounter += stepCounter > 0 ? -1 : 1;
    x += stepCounter;
    if (isServerFramed())
        frame = frameAtTick(hurtSeq);
    else if (templateId == 76)
        frame = frameAtTick(attackSeq1);
    else if (templateId >= 58 && templateId <= 68)
        frame = templateId == 66 ? 11 : 15;
    else
        frame = 11;
    if (vanishNow) {
        vanish();
        return;
    }
    if (isGround(x, y)) {
        // Bounces on the ground: a fall speed of 3 becomes -3, while 5 or more is capped at -4. In
        // the air the speed grows by 1 per tick.
        stateCounter = stateCounter < 5 ? -stateCounter : -4;
        if (attackMode == 0) {
            // The first touch of ground starts the countdown. It runs out 15 ticks later, and
            // vanish follows on the tick after that.
            attackMode = 15;
            return;
        }
    } else {
        ++stateCounter;
    }
    if (attackMode > 0 && --attackMode == 0) vanishNow = true;
}

void Mob::vanish() {
    // Held while the list lets go of a summoned monster.
    const MobPtr self = weak_from_this().lock();
    vanishNow = false;
    if (isSummoned) {
        // Matches are collected first, since removing them inside the loop would change the list
        // being walked. A summoned monster's mobId is its owner's id, so all entries under that
        // owner go.
        std::vector<MobPtr> gone;
        for (const MobPtr& mob : GameScreen::mobs) {
            if (mob && mob->mobId == mobId) gone.push_back(mob);
        }
        for (const MobPtr& mob : gone) GameScreen::mobs.remove(mob);
    }
    stateCounter = stepCounter = x = y = 0;
    const MobTemplatePtr t = getTemplate();
    // Hit points are refilled from the template already, while the status marks the monster as
    // absent.
    hp = t ? t->hp : 0;
    status = STATUS_ABSENT;
    hurtTimer = 0;
}

void Mob::updateAppear() {
    // Rests 41 to 45 ticks by mobId, then rises 2 to leave the ground it settled on.
    if (++stateCounter > mobId % 5 + 40) {
        y -= 2;
        status = STATUS_MOVE;
        stateCounter = 0;
    }
}

void Mob::hitEach(const std::vector<std::weak_ptr<Char>>& targets, const std::vector<int32_t>& damages,
                  int32_t effectId) {
    const size_t count = std::min(targets.size(), damages.size());
    for (size_t i = 0; i < count; ++i) {
        const CharPtr c = targets[i].lock();
        if (!c) continue;
        c->takeDamage(damages[i], 0, false, false);
        if (effectId > 0) AttachedEffect::addToCharacter(effectId, c->cx, c->cy, 1);
    }
}

void Mob::updateDrop() {
    // Speeds up by 1 each tick: starting from 0, a drop of 10 takes four ticks, 1 + 2 + 3 + 4. Any
    // overshoot is clamped to the home height.
    ++stateCounter;
    y += stateCounter;
    if (y >= yFirst) {
        y = yFirst;
        status = STATUS_MOVE;
        stateCounter = 0;
    }
}

void Mob::updateDazeBob() {
    if (getTemplate()->type != 4) return;
    // Ten ticks down and ten up, so flyOffset swings between 0 and 10 when it starts at 0 going
    // down.
    flyOffset += bobUp ? -1 : 1;
    if (++bobTicks >= 10) {
        bobTicks = 0;
        bobUp = !bobUp;
    }
}

void Mob::updateShadow() {
    xSd = x;
    shadowSteps = 0;
    // A shadow point already on ground stays at its height while the monster moves above it.
    if (ySd <= 0 || isGround(xSd, ySd)) return;
    if (TileMap::tileFlagsAt(xSd, ySd) == 0) {
        shadowSearching = true;
    } else {
        xSd = x;
        // Inside a tile that is not ground, the point goes back to the monster's own height, and a
        // search can start from there on the next tick.
        ySd = y;
        shadowSearching = false;
    }
    // Looks down one tile per step, ten at most, so up to 240 per tick. If no ground turns up, the
    // next tick goes on from the depth reached.
    while (shadowSearching && shadowSteps <= 9) {
        ++shadowSteps;
        ySd += 24;
        if (isGround(xSd, ySd)) {
            ySd = TileMap::alignY(ySd);
            shadowSearching = false;
        }
    }
}
