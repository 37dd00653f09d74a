/*
 * Turns boss messages into attacks, moves and form changes of the monster they concern. The action
 * byte selects the operation, and for command 102 also the kind of monster. Attacks share
 * readTargetList, and removals share sendAway. A monster that is not found ends the handling
 * without an error.
 */
#include "dispatch/BossMessages.h"

#include <exception>

#include "actors/BigMob.h"
#include "actors/BossMonster.h"
#include "actors/Char.h"
#include "actors/GiantMob.h"
#include "actors/Mob.h"
#include "actors/TwoFormBoss.h"
#include "dispatch/ActorLookup.h"
#include "foundation/ByteReader.h"

namespace {

constexpr int32_t kFarAway = -1000;

template <class Boss>
void setHomeAndTarget(Boss& boss, int16_t x, int16_t y) {
    boss.xFirst = boss.xTo = x;
    boss.yFirst = boss.yTo = y;
}

}  // namespace

// The two lists run in parallel: entry i of values belongs to entry i of chars. A character that
// is not on the map is kept as null, so the positions still match. A negative count skips the loop
// and gives empty lists.
BossMessages::TargetList BossMessages::readTargetList(ByteReader& reader) {
    TargetList list;
    const int8_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) {
        list.chars.push_back(ActorLookup::charOrMe(reader.readInt()));
        list.values.push_back(reader.readInt());
    }
    return list;
}

// Moves position, home and destination together, so that neither the home nor the destination
// still points into the map. The destination comes in by reference because the callers pass the
// fields of different boss types.
void BossMessages::sendAway(Mob& mob, int32_t& xTo, int32_t& yTo) {
    mob.xFirst = xTo = mob.x = kFarAway;
    mob.yFirst = yTo = mob.y = kFarAway;
}

// ---- 101: the two-form boss

void BossMessages::onCommand101(const MessagePtr& message) {
    const auto boss = Mob::findTwoFormBoss();
    if (!boss) return;
    ByteReader& reader = *message->reader;
    const int32_t action = reader.readUnsignedByte();
    switch (action) {
        case 0:
        case 1:
        case 2:
        case 4: {
            const TargetList list = readTargetList(reader);
            boss->setAttack(list.chars, list.values, static_cast<int8_t>(action));
            return;
        }
        case 3: {
            const int16_t x = reader.readShort();
            // x is read in its own statement because C++ does not fix the order in which arguments
            // are evaluated; two reads in one call could swap x and y.
            setHomeAndTarget(*boss, x, reader.readShort());
            boss->startJump();
            return;
        }
        case 5:
            boss->isSecondForm = true;
            boss->status = Mob::STATUS_STAND;
            return;
        case 6: {
            const int16_t x = reader.readShort();
            const int16_t y = reader.readShort();
            // Loaded first, so that the position from the message is the one that remains.
            boss->loadSecondForm();
            boss->x = x;
            boss->y = y;
            return;
        }
        case 7: boss->setAttack({}, {}, 7); return;
        case 8: {
            const int16_t x = reader.readShort();
            setHomeAndTarget(*boss, x, reader.readShort());
            boss->status = Mob::STATUS_STAND;
            return;
        }
        case 9: sendAway(*boss, boss->xTo, boss->yTo); return;
        default: return;
    }
}

// ---- 102: the boss monster, the giant mob and the big mobs

void BossMessages::onCommand102(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t action = reader.readByte();
    // Actions 0, 1, 2 and 6 belong to the boss monster, 3, 4, 5 and 7 to the giant mob, and 10 to
    // 29 to the big mobs; 8, 9 and the rest do nothing.
    if (action == 0 || action == 1 || action == 2 || action == 6) return bossMonsterAction(reader, action);
    if (action == 3 || action == 4 || action == 5 || action == 7) return giantMobAction(reader, action);
    if (action >= 10 && action <= 29) bigMobAction(reader, action);
}

void BossMessages::bossMonsterAction(ByteReader& reader, int8_t action) {
    const auto boss = Mob::findBossMonster();
    if (!boss) return;
    if (action == 6) return sendAway(*boss, boss->xTo, boss->yTo);
    const TargetList list = readTargetList(reader);
    boss->setAttack(list.chars, list.values, action);
}

void BossMessages::giantMobAction(ByteReader& reader, int8_t action) {
    const auto giant = Mob::findGiantMob();
    if (!giant) return;
    // This move carries a single coordinate, unlike those of the other bosses.
    if (action == 5) return giant->moveTo(reader.readShort());
    if (action == 7) return sendAway(*giant, giant->xTo, giant->yTo);
    const TargetList list = readTargetList(reader);
    giant->setAttack(list.chars, list.values, action);
}

void BossMessages::bigMobAction(ByteReader& reader, int8_t action) {
    try {
        // Big mobs have an extra byte in front that says which one is meant; it must be read
        // before the fields of the action.
        const auto big = Mob::getBigMob(reader.readByte());
        if (!big) return;
        if (action == 10) {
            const int16_t x = reader.readShort();
            big->moveTo(x, reader.readShort());
        } else if (action >= 11 && action <= 20) {
            const TargetList list = readTargetList(reader);
            // The attack number starts at 1: action 11 becomes 1 and action 20 becomes 10. The
            // last byte follows the target list in the message, so the list has to be read
            // completely first.
            big->setAttack(list.chars, list.values, static_cast<int8_t>(action - 10), reader.readByte());
        } else if (action == 21) {
            big->xTo = reader.readShort();
            big->yTo = reader.readShort();
            big->startJump();
        } else if (action == 23) {
            big->hide();
        }
    } catch (const std::exception&) {
        // Ends only the big mob's operation.
    }
}
