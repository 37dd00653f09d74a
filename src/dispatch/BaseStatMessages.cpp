/*
 * Copies two messages field by field into my character: one holds the numeric stats, the other the
 * list of power level names.
 */
#include "dispatch/BaseStatMessages.h"

#include <stdexcept>

#include "actors/Char.h"
#include "app/WaitInfo.h"
#include "foundation/ByteReader.h"
#include "play/GameScreen.h"

void BaseStatMessages::onCommandMinus42(const MessagePtr& message) {
    ByteReader& r = *message->reader;
    auto me = Char::getOwnCharacter();
    // The order and width of these reads are the message layout. Fields of 1, 2, 4 and 8 bytes are
    // mixed, so swapping or dropping one line shifts all values after it.
    me->baseHp = r.readInt();
    me->baseMp = r.readInt();
    me->baseDamage = r.readInt();
    me->maxHp = r.readInt();
    me->maxMp = r.readInt();
    me->hp = r.readInt();
    me->mp = r.readInt();
    me->speed = r.readByte();
    me->hpPerPoint = r.readByte();
    me->mpPerPoint = r.readByte();
    me->damagePerPoint = r.readByte();
    me->damage = r.readInt();
    me->defense = r.readInt();
    me->critical = r.readByte();
    me->potential = r.readLong();
    me->pointCost = r.readShort();
    me->baseDefense = r.readShort();
    me->baseCritical = r.readByte();
    // Called after the reads, so it runs with this message's hp in place.
    GameScreen::leaveDeathStateWhenAlive();
    WaitInfo::hide();
}

void BaseStatMessages::onCommandMinus41(const MessagePtr& message) {
    ByteReader& r = *message->reader;
    const int8_t count = r.readByte();
    // Checked before the cast to size_t, where -1 would become an enormous list size.
    if (count < 0) throw std::out_of_range("negative count of level names");
    auto me = Char::getOwnCharacter();
    me->powerLevelNames.assign(static_cast<size_t>(count), "");
    for (int32_t i = 0; i < count; ++i) me->powerLevelNames[static_cast<size_t>(i)] = r.readUTF();
}
