/*
 * Applies one server message about skill use to the characters and monsters of the map. The
 * message starts with an action, a character id and a skill animation id, and the action picks the
 * handler that reads whatever follows. The handlers treat my own character apart from the others,
 * since several effects are meant for one side only. Charges and stuns are stored as a duration
 * with the current time as their start. A character who is not on the map is skipped by some
 * handlers, while those that use requireOther end the message with an exception.
 */
#include "dispatch/SkillUseMessages.h"

#include <stdexcept>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "foundation/ByteReader.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "net/NetMessage.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
bool isMyId(int32_t charId) {
    return charId == Char::getOwnCharacter()->id;
}

bool isChargingChar(const Char& c) {
    return c.isChargeB || c.isCharging;
}
}  // namespace

void SkillUseMessages::onCommandMinus45(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t action = reader.readUnsignedByte();
    const int32_t charId = reader.readInt();
    const int16_t skillPaintId = reader.readShort();
    switch (action) {
        case 0: return useSkillWithTargets(reader, charId, skillPaintId);
        case 1:
            // Switching regeneration on passes over my own character, while action 3 switches it
            // off for me as well.
            if (!isMyId(charId)) regenerate(charId, true);
            return;
        case 3: return regenerate(charId, false);
        case 4: return startCharging(reader, charId, skillPaintId);
        case 5:
            if (const auto c = findChar(charId)) c->stopAttackState();
            return;
        case 6: return autoSkillPaint(charId, skillPaintId, true);
        case 7: return startRising(reader, charId);
        case 8: return autoSkillPaint(charId, skillPaintId, false);
        default: return;
    }
}

std::shared_ptr<SkillPaint> SkillUseMessages::skillPaintAt(int16_t skillPaintId) {
    // A negative id cast to size_t would become a huge number, so it is refused before the cast;
    // at() refuses the ids past the end.
    if (skillPaintId < 0) throw std::out_of_range("skill animation id");
    return GameScreen::skillPaints.at(static_cast<size_t>(skillPaintId));
}

std::shared_ptr<Char> SkillUseMessages::findChar(int32_t charId) {
    return isMyId(charId) ? Char::getOwnCharacter() : GameScreen::findCharInMap(charId);
}

std::shared_ptr<Char> SkillUseMessages::requireOther(int32_t charId) {
    auto c = GameScreen::findCharInMap(charId);
    if (!c) throw std::out_of_range("character not on the map");
    return c;
}

void SkillUseMessages::useSkillWithTargets(ByteReader& reader, int32_t charId, int16_t skillPaintId) {
    // My own use skips the animation but goes on to the target lists, which are read whoever used
    // the skill. For another character, a missing one or an unknown animation throws before any
    // target is stunned.
    if (!isMyId(charId)) {
        const auto c = requireOther(charId);
        const auto animation = skillPaintAt(skillPaintId);
        if (TileMap::tileTypeAt(c->cx, c->cy, 2)) {
            c->useSkill(animation, 0);
        } else {
            c->useSkill(animation, 1);
            c->hoverFrames = 20;
        }
    }
    const bool stun = isStunSkill(skillPaintId);
    // The character list begins where the monster list ends, so the two calls cannot change
    // places.
    stunTargetMobs(reader, stun);
    stunTargetChars(reader, stun);
}

void SkillUseMessages::stunTargetMobs(ByteReader& reader, bool stun) {
    const int8_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) {
        const int8_t mobIndex = reader.readByte();
        const int8_t seconds = reader.readByte();
        // The pair is read before this test, so a skill that does not stun still moves the reader
        // past the list.
        if (!stun) continue;
        const auto mob = GameScreen::mobs.at(mobIndex);
        // A missing monster ends the whole message: those before it in the list stay dazed, and no
        // character target is handled.
        if (!mob) throw std::out_of_range("monster index");
        // The timed stun is the monster's daze; its untimed stun is another message's.
        mob->isDazed = true;
        mob->dazeSeconds = seconds;
        mob->dazeStampMillis = SysUtil::nowMillis();
    }
}

void SkillUseMessages::stunTargetChars(ByteReader& reader, bool stun) {
    const int8_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t targetId = reader.readInt();
        const int8_t seconds = reader.readByte();
        if (!stun) continue;
        const int64_t now = SysUtil::nowMillis();
        if (isMyId(targetId)) {
            const auto me = Char::getOwnCharacter();
            // A charging character is not held by the stun; the loop simply goes on with the next
            // target.
            if (isChargingChar(*me)) continue;
            // For my own character the stun also suspends the game screen, locks movement and
            // drops the step under way, which is not done for others.
            GameScreen::isSuspended = true;
            me->isSuspended = true;
            me->suspendSeconds = seconds;
            me->suspendStart = me->suspendTick = now;
            me->isMoveLocked = true;
            me->moveStep.reset();
            continue;
        }
        const auto c = GameScreen::findCharInMap(targetId);
        if (!c || isChargingChar(*c)) continue;
        c->isSuspended = true;
        c->chargeDuration = c->suspendSeconds = seconds;
        c->suspendStart = c->suspendTick = now;
    }
}

// The id may be mine or another's; another one who is not on the map throws instead of being
// skipped.
void SkillUseMessages::regenerate(int32_t charId, bool on) {
    const auto c = isMyId(charId) ? Char::getOwnCharacter() : requireOther(charId);
    c->isRegenerating = on;
}

void SkillUseMessages::startCharging(ByteReader& reader, int32_t charId, int16_t skillPaintId) {
    if (isMyId(charId)) {
        const auto me = Char::getOwnCharacter();
        // My own charge is stored 1000 shorter than sent, so 3000 becomes 2000; another
        // character's charge keeps the full value.
        me->chargeDuration = reader.readShort() - 1000;
        me->chargeStart = SysUtil::nowMillis();
        return;
    }
    const auto c = GameScreen::findCharInMap(charId);
    if (!c) return;
    // Planet 0 and planet 1 differ in the flag passed on. On any other planet startCharge is not
    // called, yet the fields below are still set.
    if (c->planet == 0) c->startCharge(false);
    if (c->planet == 1) c->startCharge(true);
    c->chargeSkillPaintId = skillPaintId;
    c->isAirSkill = true;
    c->chargeDuration = reader.readShort();
    c->chargeStart = SysUtil::nowMillis();
}

// Unlike startCharging, this keeps the full duration for my character too, and for others it calls
// startCharge on every planet and plays the skill sound.
void SkillUseMessages::startRising(ByteReader& reader, int32_t charId) {
    if (isMyId(charId)) {
        const auto me = Char::getOwnCharacter();
        me->chargeDuration = reader.readShort();
        me->chargeStart = SysUtil::nowMillis();
        return;
    }
    const auto c = GameScreen::findCharInMap(charId);
    if (!c) return;
    c->startCharge(true);
    c->chargeDuration = reader.readShort();
    c->chargeStart = SysUtil::nowMillis();
    SoundEffects::getInstance().playSkillSound();
}

// Action 6 passes true: my character gets the animation too, and another one's comes with the
// sound. Action 8 passes false: only others get it, without the sound.
void SkillUseMessages::autoSkillPaint(int32_t charId, int16_t skillPaintId, bool mineToo) {
    if (isMyId(charId)) {
        if (mineToo) Char::getOwnCharacter()->setAutoSkillPaint(skillPaintAt(skillPaintId), 0);
        return;
    }
    const auto c = GameScreen::findCharInMap(charId);
    if (!c) return;
    c->setAutoSkillPaint(skillPaintAt(skillPaintId), 0);
    if (mineToo) SoundEffects::getInstance().playSkillSound();
}
