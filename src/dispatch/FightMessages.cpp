/*
 * Carries out fight messages on characters, summoned creatures and monsters, along with changes to
 * their looks, clan and visibility. A handler reads the leading fields and hands the same reader
 * to a helper, which goes on where the caller stopped, so both must agree on the layout. A
 * summoned creature is reachable in two ways, through its owner's summonedMob and through
 * GS::mobs, where the owner's id serves as its monster id. When an actor is missing, some paths
 * return quietly and others throw std::out_of_range, which ends the handler with the changes made
 * so far kept.
 */
#include "dispatch/FightMessages.h"

#include <stdexcept>
#include <vector>

#include "actors/Char.h"
#include "actors/ClanInfo.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/TransportShip.h"
#include "dispatch/ActorLookup.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/ByteReader.h"
#include "foundation/GameMath.h"
#include "foundation/SoundEffects.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"

namespace {

using GS = GameScreen;

// Kinds 1 and 3 leave or arrive by ship: kind 1 a ship of the character's planet, kind 3 planet 3.
bool isShipKind(int8_t kind) {
    return kind == 1 || kind == 3;
}

std::shared_ptr<TransportShip> shipFor(const Char& c, int8_t kind, bool isMe) {
    return std::make_shared<TransportShip>(c.cx, c.cy, c.head, c.dir, 0, isMe, kind == 1 ? c.planet : 3);
}

// A creature fighting for its owner, made where it first stands.
MobPtr makeCreature(int32_t ownerId, int16_t templateId, int32_t hp, int16_t x, int16_t y) {
    // The owner's id becomes the monster id, which is how readCreatureHitsChar and
    // readCreatureRemoved find the creature again.
    auto mob = std::make_shared<Mob>(ownerId, false, false, false, false, false, templateId, 1, hp, 0, hp, x,
                                     y, 4, 0);
    mob->isSummoned = true;
    return mob;
}

// My target inside an automatic fight asks once for another zone.
void askZoneChangeWhenHunted() {
    if (!GS::autoAttackOn || !GS::isAttacking || GS::zoneChangeAsked) return;
    RequestSender::getInstance().requestChangeZone(-1, -1);
    GS::zoneChangeAsked = true;
}

}  // namespace

// ---- -60: a character uses a skill on characters

void FightMessages::onCommandMinus60(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t attackerId = reader.readInt();
    int32_t victimId = -1;
    // For my own attack the skill and count bytes are skipped and one id is taken as the victim,
    // so no skill animation is started from here. For anyone else readSkillOnChars reads the same
    // part in full.
    if (attackerId == Char::getOwnCharacter()->id) {
        reader.readByte();
        reader.readByte();
        victimId = reader.readInt();
    } else {
        const CharPtr attacker = GS::findCharInMap(attackerId);
        if (!attacker) return;
        victimId = readSkillOnChars(*attacker, reader);
    }
    // The damage block belongs to the last id of the target list: with targets 11, 12 and 13 it is
    // applied to 13.
    readVictimDamage(victimId, reader);
}

int32_t FightMessages::readSkillOnChars(Char& attacker, ByteReader& reader) {
    // A character still walking is put at the end of its current step before the skill starts. The
    // snapshot must come first, as it takes the position that the next two lines overwrite.
    if (attacker.moveStep) {
        attacker.setMoveSnapshot(attacker.cx, attacker.cy, 10);
        attacker.cx = attacker.moveStep->xEnd;
        attacker.cy = attacker.moveStep->yEnd;
    }
    ActorLookup::startSkill(attacker, reader.readUnsignedByte());
    // The count is signed, so zero or a negative value skips the loop, and -1 goes back as the
    // victim id.
    const int8_t count = reader.readByte();
    const CharPtr me = Char::getOwnCharacter();
    std::vector<CharPtr> targets;
    int32_t lastId = -1;
    for (int32_t i = 0; i < count; ++i) {
        lastId = reader.readInt();
        // A target that is not on the map stays in the list as null, so attackChars can hold empty
        // entries. Only the first one must exist, because direction and focus are taken from it.
        CharPtr target = ActorLookup::charOrMe(lastId);
        if (target == me) askZoneChangeWhenHunted();
        targets.push_back(std::move(target));
    }
    if (targets.empty()) return lastId;
    if (!targets.front()) throw std::out_of_range("first target not on the map");
    attacker.dir = ActorLookup::dirToward(attacker, targets.front()->cx);
    attacker.attackChars = targets;
    attacker.mobFocus = nullptr;
    attacker.charFocus = targets.front();
    return lastId;
}

void FightMessages::readVictimDamage(int32_t victimId, ByteReader& reader) {
    // Any value but 1 means that no damage block follows.
    if (reader.readByte() != 1) return;
    const int8_t skillType = reader.readByte();
    const CharPtr victim = ActorLookup::charOrMe(victimId);
    if (!victim) return;
    const int32_t damage = reader.readInt();
    const bool dies = reader.readBool();
    victim->deathDelayed = dies;
    // The lock set here for my own death is released by DeathMessages::onCommand46.
    if (dies && victim == Char::getOwnCharacter()) Char::movementLocked = true;
    const bool isCrit = reader.readBool();
    // The hit is recorded on the victim whatever the skill type, so that it is still known when it
    // is not applied right here.
    victim->lastHitShown = false;
    victim->lastHitCrit = isCrit;
    victim->lastHitDamage = damage;
    // Other skill types land with their projectile.
    if (skillType == 0) victim->takeDamage(damage, 0, isCrit, false);
}

// ---- -95: summoned creatures and a skill on a monster

void FightMessages::onCommandMinus95(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    // Values without a case, 4 among them, are ignored with the rest of the message unread.
    switch (reader.readByte()) {
        case 0: return readSummon(reader);
        case 1: return readCreatureAttacksMob(reader);
        case 2: return readCreatureHitsChar(reader);
        case 3: return readCreatureHitsMob(reader);
        case 5: return readSkillHitsMob(reader);
        case 6: return readCreatureDies(reader);
        case 7: return readCreatureRemoved(reader);
        default: return;
    }
}

void FightMessages::readSummon(ByteReader& reader) {
    const int32_t ownerId = reader.readInt();
    const int16_t templateId = reader.readShort();
    const int32_t hp = reader.readInt();
    SoundEffects::getInstance().playSkill6Sound();
    const CharPtr me = Char::getOwnCharacter();
    if (ownerId == me->id) {
        // My creature stands 40 in front of me: at cx 200 that is 240 when dir is 1 and 160
        // otherwise. Creatures of other characters start on their owner's own position.
        const auto x = static_cast<int16_t>(me->dir == 1 ? me->cx + 40 : me->cx - 40);
        const auto y = static_cast<int16_t>(me->cy);
        const MobPtr creature = makeCreature(ownerId, templateId, hp, x, y);
        me->summonedMob = creature;
        EffectManager::addEffect(std::make_shared<Effect>(18, x, y, 2, 10, -1));
        me->summonTimer = 30;
        GS::mobs.add(creature);
        return;
    }
    if (const CharPtr owner = GS::findCharInMap(ownerId)) {
        const MobPtr creature = makeCreature(ownerId, templateId, hp, static_cast<int16_t>(owner->cx),
                                             static_cast<int16_t>(owner->cy));
        owner->summonedMob = creature;
        GS::mobs.add(creature);
        return;
    }
    // The owner is not on the map. A creature already listed under this id is kept rather than
    // doubled; otherwise one is added at -100, -100 with no owner pointing to it.
    if (GS::findMob(ownerId)) return;
    GS::mobs.add(makeCreature(ownerId, templateId, hp, -100, -100));
}

void FightMessages::readCreatureAttacksMob(ByteReader& reader) {
    const int32_t ownerId = reader.readInt();
    const int8_t mobId = reader.readByte();
    const CharPtr owner = ActorLookup::charOrMe(ownerId);
    if (!owner) return;
    const MobPtr target = GS::findMob(mobId);
    if (!target) return;
    // An unknown owner or target is skipped quietly, but an owner on the map is expected to have
    // its creature by now.
    if (!owner->summonedMob) throw std::out_of_range("owner without a creature");
    owner->summonedMob->setAttackMob(target);
}

void FightMessages::readCreatureHitsChar(ByteReader& reader) {
    const int32_t ownerId = reader.readInt();
    const int32_t targetId = reader.readInt();
    const int32_t damage = reader.readInt();
    const int32_t targetHp = reader.readInt();
    const CharPtr me = Char::getOwnCharacter();
    MobPtr attacker;
    CharPtr target;
    // My creature is taken from summonedMob, while another's is looked up in the monster list by
    // its owner's id.
    if (ownerId == me->id) {
        attacker = me->summonedMob;
        target = GS::findCharInMap(targetId);
    } else {
        attacker = GS::findMob(ownerId);
        if (!attacker) return;
        target = ActorLookup::charOrMe(targetId);
    }
    if (!target) return;
    // Stored before the hit is started, so the server's hp is in place on both paths below.
    target->hpAfterHit = targetHp;
    // Only my own creature can be missing here, as the other branch has already returned.
    if (!attacker) throw std::out_of_range("no creature of mine");
    // With injurePending set the damage lands now. Otherwise it is left in dame and the creature
    // starts its attack, so dame must be written before setAttack.
    if (attacker->injurePending) {
        target->takeDamage(damage, 0, false, true);
        attacker->onHitLandedAtOnce();
        return;
    }
    attacker->dame = damage;
    attacker->setAttack(target);
}

void FightMessages::readCreatureHitsMob(ByteReader& reader) {
    const int32_t ownerId = reader.readInt();
    const int32_t mobId = reader.readInt();
    const int32_t mobHp = reader.readInt();
    const int32_t damage = reader.readInt();
    const CharPtr owner = ActorLookup::charOrMe(ownerId);
    if (!owner) return;
    const MobPtr mob = GS::findMob(mobId);
    // The creature is optional here: without one the monster still gets its new hp and the damage
    // text.
    if (owner->summonedMob) owner->summonedMob->setAttackMob(mob);
    if (!mob) return;
    mob->hp = mobHp;
    ActorLookup::showMobDamage(*mob, damage);
}

void FightMessages::readSkillHitsMob(ByteReader& reader) {
    const CharPtr c = ActorLookup::charOrMe(reader.readInt());
    if (!c) return;
    // Unsigned, as in the other skill messages; an animation outside the table plays none and the hit
    // still lands.
    const int32_t skillPaintId = reader.readUnsignedByte();
    if (static_cast<size_t>(skillPaintId) < GS::skillPaints.size()) ActorLookup::startSkill(*c, skillPaintId);
    const int32_t mobId = reader.readInt();
    const int32_t damage = reader.readInt();
    const int32_t mobHp = reader.readInt();
    const MobPtr mob = GS::findMob(mobId);
    // The skill animation may already be running when this throws; focus, direction and hp are
    // still unchanged.
    if (!mob) throw std::out_of_range("monster not on the map");
    c->mobFocus = mob;
    c->dir = ActorLookup::dirToward(*c, mob->x);
    mob->hp = mobHp;
    ActorLookup::showMobDamage(*mob, damage);
}

void FightMessages::readCreatureDies(ByteReader& reader) {
    const int32_t ownerId = reader.readInt();
    const CharPtr me = Char::getOwnCharacter();
    const CharPtr owner = ownerId == me->id ? me : GS::findCharInMap(ownerId);
    if (!owner) return;
    if (!owner->summonedMob) throw std::out_of_range("owner without a creature");
    // This only starts the dying. The creature is not taken from the list or from its owner here;
    // readCreatureRemoved does that.
    owner->summonedMob->startDie();
}

void FightMessages::readCreatureRemoved(ByteReader& reader) {
    const int32_t ownerId = reader.readInt();
    // Matches are collected first because removing from GS::mobs inside the loop would change the
    // container being walked. The copies also keep the creatures alive until the removal is done.
    std::vector<MobPtr> gone;
    for (const auto& mob : GS::mobs)
        if (mob && mob->mobId == ownerId) gone.push_back(mob);
    for (const auto& mob : gone) GS::mobs.remove(mob);
    // The owner's pointer has to go too, or it would keep the removed creature alive and in use by
    // later messages.
    if (const CharPtr owner = ActorLookup::charOrMe(ownerId)) owner->summonedMob = nullptr;
}

// ---- -90: transformation and looks

void FightMessages::onCommandMinus90(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t kind = reader.readByte();
    const int32_t charId = reader.readInt();
    // Kind -1 ends the transformation and carries no looks. Only the two transformation fields are
    // reset; head, body and leg keep their current values.
    if (kind == -1) {
        if (const CharPtr c = ActorLookup::charOrMe(charId)) {
            c->isTransformed = false;
            c->transformKind = 0;
        }
        return;
    }
    const int16_t head = reader.readShort();
    const int16_t body = reader.readShort();
    const int16_t leg = reader.readShort();
    const int8_t transformKind = reader.readByte();
    const CharPtr c = ActorLookup::charOrMe(charId);
    if (!c) return;
    c->isTransformed = true;
    c->transformKind = transformKind;
    // A transformation of my own with a kind other than 0 also ends meditation and frees my
    // movement.
    if (c == Char::getOwnCharacter() && transformKind != 0) {
        c->isMeditating = false;
        c->isMoveLocked = false;
    }
    // A part of -1 means no change: head 12, body -1 and leg 30 replace head and leg and keep the
    // body.
    if (head != -1) c->head = head;
    if (body != -1) c->body = body;
    if (leg != -1) c->leg = leg;
}

// ---- -65: teleport of a character

void FightMessages::onCommandMinus65(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t charId = reader.readInt();
    const int8_t kind = reader.readByte();
    if (kind == 0) return;
    if (charId == Char::getOwnCharacter()->id)
        teleportMe(kind);
    else
        teleportOther(charId, kind);
}

void FightMessages::teleportMe(int8_t kind) {
    const CharPtr me = Char::getOwnCharacter();
    MessageDispatcher::isQueueOnHold = true;
    // Kind 2 lowers this to 50 further down, so the 500 stands for the ship kinds and any other
    // kind.
    GS::holdReleaseTicks = 500;
    GS::getInstance()->center = nullptr;
    if (isShipKind(kind)) TransportShip::add(shipFor(*me, kind, true));
    if (kind == 2) {
        GS::holdReleaseTicks = 50;
        me->vanishWithEffect();
    }
}

void FightMessages::teleportOther(int32_t charId, int8_t kind) {
    const CharPtr c = GS::findCharInMap(charId);
    // A ship for a character who is not on the map is skipped without an error, whereas kind 2
    // below throws for one.
    if (isShipKind(kind) && c) {
        c->isLeavingMap = true;
        auto ship = shipFor(*c, kind, false);
        // Ties the ship to its passenger, and is set before the ship is handed over.
        ship->charId = charId;
        TransportShip::add(ship);
    }
    if (kind != 2) return;
    if (!c) throw std::out_of_range("character not on the map");
    c->vanishWithEffect();
}

// ---- Back item, clan id

void FightMessages::onCommandMinus64(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t charId = reader.readInt();
    const int32_t bag = reader.readUnsignedByte();
    if (const CharPtr c = ActorLookup::charOrMe(charId)) c->bag = bag;
}

void FightMessages::onCommandMinus61(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t charId = reader.readInt();
    const CharPtr me = Char::getOwnCharacter();
    if (charId == me->id) {
        // Without a clan object the new id is not read and nothing changes.
        if (me->clan) me->clan->clanId = reader.readInt();
        return;
    }
    const CharPtr c = GS::findCharInMap(charId);
    if (!c) return;
    c->clanId = reader.readInt();
    // -2 is a special clan id that switches the aura on; other ids leave specialAura as it was.
    if (c->clanId == -2) c->specialAura = true;
}

// ---- One monster or npc

void FightMessages::onCommandMinus112(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t action = reader.readByte();
    if (action != 0 && action != 1) return;
    const MobPtr mob = ActorLookup::mobAt(reader.readUnsignedByte());
    if (!mob) throw std::out_of_range("monster not on the map");
    // The icon id is read only for action 1, so clearing must not try to read one.
    if (action == 0)
        mob->clearIcon();
    else
        mob->setIcon(reader.readShort());
}

void FightMessages::onCommandMinus84(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const MobPtr mob = ActorLookup::mobAt(reader.readUnsignedByte());
    if (mob) mob->maxHp = reader.readInt();
}

void FightMessages::onCommandMinus75(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const MobPtr mob = ActorLookup::mobAt(reader.readUnsignedByte());
    if (!mob) return;
    mob->levelBoss = reader.readByte();
    // The message carries no aura, so one is picked at random here. Below level 1 auraKind keeps
    // its value.
    if (mob->levelBoss >= 1) mob->auraKind = GameMath::randomRange(0, 3);
}

void FightMessages::onCommandMinus73(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t templateId = reader.readByte();
    for (const auto& npc : GS::npcs) {
        if (!npc || !npc->npcTemplate || npc->npcTemplate->npcTemplateId != templateId) continue;
        // The flag is read only once a matching npc is found, and the return keeps a second npc
        // with the same template from reading past it. A value of 0 makes the npc visible.
        npc->hidden = reader.readByte() != 0;
        return;
    }
}
