/*
 * Applies the server's combat results to the monsters of the map: hits, misses, attacks, deaths,
 * drops, respawns and state flags. Messages name a monster by its index in the map's list, and
 * fields are read strictly in wire order. Where a monster's health is sent, it is taken as it
 * stands, while damage figures feed the flying text. Attack amounts are stored on the monster
 * before setAttack starts the attack, unless an earlier hit is still pending; then the character
 * takes the damage at once.
 */
#include "dispatch/MobMessages.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "actors/Char.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "dispatch/ActorLookup.h"
#include "foundation/ByteReader.h"
#include "foundation/GameMath.h"
#include "foundation/TextTable.h"
#include "foundation/Wrapping.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"

namespace {

using GS = GameScreen;

// The monster of the index; a read that fails leaves it absent.
MobPtr readMobGuarded(ByteReader& reader) {
    try {
        return ActorLookup::mobAt(reader.readUnsignedByte());
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Unlike the guarded variant, a failed read here throws out of the handler and ends the message.
MobPtr readMob(ByteReader& reader) {
    return ActorLookup::mobAt(reader.readUnsignedByte());
}

// The rest of the message may hold the value; without it the default stands.
template <typename Read, typename Value>
Value readOr(Read read, Value fallback) {
    // The result is converted to the fallback's type, so the fallback decides what type the caller
    // gets.
    try {
        return read();
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

void MobMessages::onCommandMinus9(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const MobPtr mob = readMobGuarded(reader);
    if (!mob) return;
    // Health is set before the damage is looked at, so a silent tick still updates it.
    mob->hp = reader.readInt();
    const int32_t damage = reader.readInt();
    // A damage of exactly 1 is the server's silent tick.
    if (damage == 1) return;
    const bool isCrit = readOr([&] { return reader.readBool(); }, false);
    const int8_t effectId = reader.readByte();
    // An effect id of -1 means no effect; otherwise it plays where the monster stands.
    if (effectId != -1) EffectManager::addEffect(std::make_shared<Effect>(effectId, mob->x, mob->y, 3, 1, -1));
    if (isCrit)
        ActorLookup::mobFlyText(*mob, "-" + std::to_string(damage), 3);
    else
        ActorLookup::showMobDamage(*mob, damage);
}

void MobMessages::onCommandMinus10(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const MobPtr mob = readMobGuarded(reader);
    if (!mob) return;
    const CharPtr c = GS::findCharInMap(reader.readInt());
    if (!c) return;
    const int32_t hpAfter = reader.readInt();
    // The server sends the health left, so the damage is derived: with 500 now and 380 after, dame
    // is 120. The character's hp is not changed here; the new value waits in hpAfterHit.
    mob->dame = Wrapping::sub(c->hp, hpAfter);
    mob->dameMp = 0;
    c->hpAfterHit = hpAfter;
    c->mp = readOr([&] { return reader.readInt(); }, c->mp);
    // A hit still pending lands now instead of a second attack.
    if (mob->injurePending)
        c->takeDamage(mob->dame, 0, false, true);
    else
        mob->setAttack(c);
}

void MobMessages::onCommandMinus11(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const MobPtr mob = readMob(reader);
    if (!mob) return;
    const CharPtr me = Char::getOwnCharacter();
    // Both locks are lifted before the amounts are read, so a message that breaks off there still
    // leaves my character free to move.
    me->deathDelayed = false;
    Char::movementLocked = false;
    // These are losses, not remaining values as in command -10, so no subtraction is needed.
    const int32_t hpLoss = reader.readInt();
    const int32_t mpLoss = readOr([&] { return reader.readInt(); }, 0);
    if (mob->injurePending) {
        me->takeDamage(hpLoss, mpLoss, false, true);
        return;
    }
    mob->dame = hpLoss;
    mob->dameMp = mpLoss;
    mob->setAttack(me);
}

void MobMessages::onCommandMinus12(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const MobPtr mob = readMob(reader);
    // For a monster already absent the whole message is ignored, including its dropped items.
    if (!mob || mob->status == Mob::STATUS_ABSENT) return;
    mob->startDie();
    const int32_t damage = reader.readInt();
    const bool isCrit = reader.readBool();
    ActorLookup::mobFlyText(*mob, "-" + std::to_string(damage), isCrit ? 3 : 5);
    const int8_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) readDroppedItem(*mob, reader, true);
}

// The item starts at the monster's position and moves to the end point. The owner id is on the
// wire only in command -12, so withOwner must match the message; otherwise the next item would be
// read from the wrong place.
void MobMessages::readDroppedItem(const Mob& mob, ByteReader& reader, bool withOwner) {
    const int16_t itemMapID = reader.readShort();
    const int16_t itemTemplateID = reader.readShort();
    const int16_t xEnd = reader.readShort();
    const int16_t yEnd = reader.readShort();
    auto item = std::make_shared<MapItem>(itemMapID, itemTemplateID, mob.x, mob.y, xEnd, yEnd);
    if (withOwner) item->playerId = reader.readInt();
    MapItem::addToMap(item);
    ActorLookup::dropFocusNearMe(*item);
}

void MobMessages::onCommandMinus13(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t index = reader.readUnsignedByte();
    // An index past the list is ignored, whereas an empty slot inside it throws below.
    if (index >= GS::mobs.size()) return;
    const MobPtr mob = GS::mobs.at(index);
    const int8_t sys = reader.readByte();
    if (!mob) throw std::out_of_range("empty monster slot");
    mob->sys = sys;
    mob->levelBoss = reader.readByte();
    if (mob->levelBoss != 0) mob->auraKind = GameMath::randomRange(0, 3);
    mob->status = Mob::STATUS_MOVE;
    mob->isKilled = false;
    // The monster returns to its first position, which must be set before the effect at the end
    // uses x and y.
    mob->x = mob->xFirst;
    mob->y = mob->yFirst;
    // One value fills both fields, so the monster comes back at full health.
    mob->hp = mob->maxHp = reader.readInt();
    AttachedEffect::addToCharacter(60, mob->x, mob->y, 1);
}

void MobMessages::onCommand45(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const MobPtr mob = readMob(reader);
    if (!mob) return;
    mob->hp = reader.readInt();
    ActorLookup::mobFlyText(*mob, TextTable::missText, 4);
}

void MobMessages::onCommand74(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const MobPtr mob = readMob(reader);
    if (!mob || mob->status == Mob::STATUS_ABSENT) return;
    AttachedEffect::addToCharacter(60, mob->x, mob->y, 1);
    // Goes absent at once, without startDie. Its position is still used as the start of the single
    // item, which carries no owner.
    mob->status = Mob::STATUS_ABSENT;
    readDroppedItem(*mob, reader, false);
}

// The reference carries no share of ownership, so the flag handlers use it at once and do not
// store it.
Mob& MobMessages::readFlagTarget(ByteReader& reader, bool& value) {
    const MobPtr mob = readMob(reader);
    value = reader.readBool();
    if (!mob) throw std::out_of_range("monster not on the map");
    return *mob;
}

void MobMessages::onCommand81(const MessagePtr& message) {
    bool value = false;
    Mob& mob = readFlagTarget(*message->reader, value);
    mob.isDisable = value;
}

void MobMessages::onCommand82(const MessagePtr& message) {
    bool value = false;
    Mob& mob = readFlagTarget(*message->reader, value);
    mob.isDontMove = value;
}

void MobMessages::onCommand85(const MessagePtr& message) {
    bool value = false;
    Mob& mob = readFlagTarget(*message->reader, value);
    mob.isFire = value;
}

void MobMessages::onCommand86(const MessagePtr& message) {
    bool value = false;
    Mob& mob = readFlagTarget(*message->reader, value);
    mob.isIce = value;
    // The ice breaks with a burst just above the feet.
    if (!value) AttachedEffect::addToCharacter(77, mob.x, mob.y - 9, 1);
}

void MobMessages::onCommand87(const MessagePtr& message) {
    bool value = false;
    Mob& mob = readFlagTarget(*message->reader, value);
    mob.isWind = value;
}

void MobMessages::onCommand83(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    // The owner may be my own character or another one. Without an owner, the monster index is not
    // even read.
    const CharPtr owner = ActorLookup::charOrMe(reader.readInt());
    if (!owner) return;
    const MobPtr mob = readMob(reader);
    if (owner->summonedMob) owner->summonedMob->setAttackMob(mob);
}
