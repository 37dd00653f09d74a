/*
 * Applies server messages about characters on the map to the shared list GameScreen::chars:
 * arrival, leaving, movement, death, item drops, skill targets and health. The handlers read their
 * fields in wire order, look the character up by id and return without effect when the lookup
 * finds nobody. Arrival is the exception, since it builds the character and adds it to the list.
 * Target lists and trailing fields of variable length are read under a catch, so the end of the
 * message ends the list; other read errors pass to the caller.
 */
#include "dispatch/PlayerMessages.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "actors/Char.h"
#include "actors/EffectCharacter.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/TransportShip.h"
#include "dispatch/ActorLookup.h"
#include "dispatch/CharSubCommands.h"
#include "foundation/ByteReader.h"
#include "foundation/SysUtil.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"

namespace {

using GS = GameScreen;

// An attack names at most this many targets.
constexpr int32_t kMaxTargets = 10;
// Drawn from effect data instead of parts.
constexpr int32_t kEffectDrawnClan = -100;

}  // namespace

// Null entries are skipped but still counted, so the result is a true position for at and
// removeAt. With a list of null and then id 7, looking for 7 gives 1. A miss gives -1, which the
// callers pass straight to at and then test the result for null.
int32_t PlayerMessages::indexOfChar(int32_t charId) {
    int32_t index = 0;
    for (const auto& c : GS::chars) {
        if (c && c->id == charId) return index;
        ++index;
    }
    return -1;
}

// ---- -5: a player enters the map

void PlayerMessages::onCommandMinus5(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t charId = reader.readInt();
    const int32_t clanId = reader.readInt();
    // Both ids are read before the object exists because the clan id picks its class.
    const CharPtr c = clanId == kEffectDrawnClan ? std::make_shared<EffectCharacter>() : std::make_shared<Char>();
    c->clanId = clanId;
    c->id = charId;
    if (clanId == -2) c->specialAura = true;
    // Looks that fail to read leave the character off the map; the flag still follows.
    if (CharSubCommands::readCharInfo(*c, reader)) placeArrival(c, reader);
    // After a successful placeArrival the reader has moved past the arrival byte, the form byte
    // and the mount short, so the flag byte is next.
    c->flagId = reader.readByte();
    c->isFused = reader.readByte() == 1;
    // The fields are assigned one by one, so a message that ends after the aura keeps auraId and
    // leaves the set effect and hat at their defaults.
    try {
        c->auraId = reader.readShort();
        c->setEffectId = reader.readByte();
        c->hatId = reader.readShort();
    } catch (const std::exception&) {
        // An older server ends before the aura, set effect and hat.
    }
    // The call goes by id, comes after the character was added to the list, and is made even when
    // the catch above was taken.
    GS::getInstance()->setCharFlag(charId, c->flagId);
}

void PlayerMessages::placeArrival(const CharPtr& c, ByteReader& reader) {
    const int8_t arrival = reader.readByte();
    // A ship brings the character only for an arrival other than 0 and 2, and only when cy is at
    // most 10. Arrival 1 passes the character's own planet to the ship, while another value such
    // as 3 is passed on as it stands. At cy 11 no ship is made and the character is not hidden.
    if (arrival != 0 && c->cy <= 10 && arrival != 2) {
        auto ship = std::make_shared<TransportShip>(c->cx, c->cy, c->head, c->dir, 1, false,
                                                    arrival == 1 ? c->planet : arrival);
        ship->charId = c->id;
        c->isTeleportHidden = true;
        TransportShip::add(ship);
    }
    if (arrival == 2) c->appearWithEffect();
    // Binds the first summoned monster whose mobId equals this character's id, and sets it to the
    // character's x and to 40 less than its y. The break means one monster at most is bound.
    for (const auto& mob : GS::mobs) {
        if (!mob || !mob->isSummoned || mob->mobId != c->id) continue;
        c->summonedMob = mob;
        mob->x = c->cx;
        mob->y = c->cy - 40;
        break;
    }
    // The lookup keeps a repeated arrival from adding the same id twice. The two reads below
    // happen either way, because the caller goes on reading after them.
    if (!GS::findCharInMap(c->id)) GS::chars.add(c);
    c->transformKind = reader.readByte();
    readMount(*c, reader.readShort());
}

// Mount -1 means none. The order of the tests matters: the second branch is reached only by ids
// below 349, so 350 gives variant 1 and 348 gives variant 0. The single ids 532 and 396 are tested
// before the open range from serverMountBase, and another id below that base sets hasMount alone.
void PlayerMessages::readMount(Char& c, int16_t mount) {
    c.hasMount = mount != -1;
    if (!c.hasMount) return;
    if (mount >= 349 && mount <= 351)
        c.mountVariant = 1;
    else if (mount <= 351)
        c.mountVariant = 0;
    else if (mount == 532)
        c.isSpriteMount = true;
    else if (mount == 396)
        c.isDragonMount = true;
    else if (mount >= Char::serverMountBase)
        c.mountId = mount;
}

// ---- -6, -7, -8, -14: leaving, walking, dying, dropping

void PlayerMessages::onCommandMinus6(const MessagePtr& message) {
    // The index is kept beside the pointer because the removal below goes by position.
    const int32_t index = indexOfChar(message->reader->readInt());
    const CharPtr c = GS::chars.at(index);
    // A character leaving by its own teleport removes itself.
    if (!c || c->isLeavingMap) return;
    if (!c->isInvisible) AttachedEffect::addToCharacter(60, c->cx, c->cy, 1);
    GS::chars.removeAt(index);
}

void PlayerMessages::onCommandMinus7(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr c = GS::chars.at(indexOfChar(reader.readInt()));
    if (!c) return;
    const int16_t x = reader.readShort();
    const int16_t y = reader.readShort();
    c->moveTo(x, y, 0);
    // Stamped along with the move, as command 18 does when it writes a position.
    c->lastSyncTime = SysUtil::nowMillis();
}

void PlayerMessages::onCommandMinus8(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr c = GS::findCharInMap(reader.readInt());
    if (!c) return;
    c->pkPoints = reader.readByte();
    const int16_t x = reader.readShort();
    const int16_t y = reader.readShort();
    // The position is handed over as a pending move; cx and cy are not written here.
    c->setPendingMove(x, y);
}

void PlayerMessages::onCommandMinus14(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr c = GS::findCharInMap(reader.readInt());
    if (!c) return;
    const int16_t itemMapID = reader.readShort();
    const int16_t itemTemplateID = reader.readShort();
    const int16_t xEnd = reader.readShort();
    const int16_t yEnd = reader.readShort();
    MapItem::addToMap(std::make_shared<MapItem>(itemMapID, itemTemplateID, c->cx, c->cy, xEnd, yEnd));
}

// ---- -4 and 54: skills on monsters and characters

void PlayerMessages::onCommandMinus4(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr attacker = GS::findCharInMap(reader.readInt());
    if (!attacker) return;
    ActorLookup::startSkill(*attacker, reader.readUnsignedByte());
    const int8_t mobCount = reader.readByte();
    // Must come before the cast to size_t, which would turn -1 into a huge size.
    if (mobCount < 0) throw std::out_of_range("negative monster count");
    // The list is filled with nulls up front so that slot i matches entry i of the message. A
    // later monster that is not found leaves a null in its slot, so readers of attackMobs must
    // expect one, while a missing first monster throws.
    attacker->attackMobs.assign(static_cast<size_t>(mobCount), nullptr);
    for (int32_t i = 0; i < mobCount; ++i) {
        const MobPtr mob = ActorLookup::mobAt(reader.readByte());
        attacker->attackMobs[static_cast<size_t>(i)] = mob;
        // Only the first monster decides which way the attacker faces.
        if (i > 0) continue;
        if (!mob) throw std::out_of_range("first monster not on the map");
        attacker->dir = ActorLookup::dirToward(*attacker, mob->x);
    }
    attacker->charFocus = nullptr;
    // With a count of 0 the attacker has an empty attackMobs and no charFocus, mobFocus keeps its
    // former value, and no character targets are read.
    if (mobCount == 0) return;
    attacker->mobFocus = attacker->attackMobs.front();
    readCharTargets(*attacker, reader);
}

// Reads ids until there are ten, the message ends or the first id is unknown. With three ids left,
// the fourth readInt throws and the three already collected are used. Later unknown ids are kept
// as nulls. Until the list is known to hold something, only the attacker's direction changes;
// after that the first character takes the focus from the monster set by the caller.
void PlayerMessages::readCharTargets(Char& attacker, ByteReader& reader) {
    std::vector<CharPtr> targets;
    try {
        while (targets.size() < kMaxTargets) {
            const CharPtr target = ActorLookup::charOrMe(reader.readInt());
            if (targets.empty()) {
                if (!target) break;
                attacker.dir = ActorLookup::dirToward(attacker, target->cx);
            }
            targets.push_back(target);
        }
    } catch (const std::exception&) {
        // The list runs to the end of the message.
    }
    if (targets.empty()) return;
    attacker.attackChars = targets;
    attacker.mobFocus = nullptr;
    attacker.charFocus = targets.front();
}

void PlayerMessages::onCommand54(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr attacker = GS::findCharInMap(reader.readInt());
    if (!attacker) return;
    ActorLookup::startSkill(*attacker, reader.readUnsignedByte());
    // Works like readCharTargets, but with one byte per monster. If the first monster is unknown,
    // the former targets and focus stay, although the skill has already been started.
    std::vector<MobPtr> targets;
    try {
        while (targets.size() < kMaxTargets) {
            const MobPtr mob = ActorLookup::mobAt(reader.readByte());
            if (targets.empty()) {
                if (!mob) break;
                attacker->dir = ActorLookup::dirToward(*attacker, mob->x);
            }
            targets.push_back(mob);
        }
    } catch (const std::exception&) {
        // The list runs to the end of the message.
    }
    if (targets.empty()) return;
    attacker->attackMobs = targets;
    attacker->charFocus = nullptr;
    attacker->mobFocus = targets.front();
}

// ---- 18 and 58: positions

void PlayerMessages::onCommand18(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t charId = reader.readInt();
        const int16_t x = reader.readShort();
        const int16_t y = reader.readShort();
        const int32_t hp = reader.readInt();
        // The lookup waits until all four fields are read, so an unknown character skips just its
        // own record and the next one starts at the right byte. A zero or negative count runs no
        // round.
        const CharPtr c = GS::findCharInMap(charId);
        if (!c) continue;
        c->hpSync = c->hp = hp;
        c->cx = x;
        c->cy = y;
        c->lastSyncTime = SysUtil::nowMillis();
    }
}

void PlayerMessages::onCommand58(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr first = ActorLookup::charOrMe(reader.readInt());
    if (!first) return;
    const int16_t x = reader.readShort();
    const int16_t y = reader.readShort();
    first->teleportIn = std::array<int16_t, 3>{0, x, y};
    // The second id is optional. The first character gets x and y as a teleportIn entry, whereas
    // the second, when its id is present and known, has cx and cy set to the same point right
    // here.
    int32_t secondId = 0;
    try {
        secondId = reader.readInt();
    } catch (const std::exception&) {
        return;  // no one is placed at once
    }
    if (const CharPtr second = ActorLookup::charOrMe(secondId)) {
        second->cx = x;
        second->cy = y;
    }
}
