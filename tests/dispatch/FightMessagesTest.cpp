/*
 * Delivers fight messages and checks what they do to attackers, victims, monsters, summoned
 * creatures and NPCs. Results are read from the actors that the fixture helpers add, from the
 * lists in GameScreen and from static flags in Char. Several tests also count the bytes a handler
 * has read, which shows where it stops when the character, monster, clan or NPC it needs is
 * absent. State carries over between the messages of a test, so their order is part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include "actors/ClanInfo.h"
#include "actors/EffectManager.h"
#include "actors/MobTemplate.h"
#include "actors/Npc.h"
#include "app/MainCanvas.h"
#include "dispatch/FightFixture.h"
#include "dispatch/MessageDispatcher.h"
#include "support/CapturingSession.h"
#include "support/MessageBuilder.h"
#include "support/SeededRandom.h"

using namespace testsupport;
using namespace dispatchtest;

namespace {

class FightMessagesTest : public FightFixture {};

// -60 from another character on characters, with the damage part.
MessageBuilder skillOnChars(int32_t attackerId, const std::vector<int32_t>& targets, int8_t skillType,
                            int32_t damage, bool dies = false) {
    // The payload is the attacker id, an animation index, the target count and four bytes per
    // target, then eight bytes of damage part: a flag, the skill type, the damage, and the dies
    // and critical flags. Two targets make 4 + 2 + 8 + 8 = 22 bytes. The count is one signed byte,
    // so keep target lists below 128.
    MessageBuilder m(-60);
    m.writeInt(attackerId).writeByte(1).writeByte(static_cast<int8_t>(targets.size()));
    for (int32_t id : targets) m.writeInt(id);
    m.writeByte(1).writeByte(skillType).writeInt(damage).writeBool(dies).writeBool(false);
    return m;
}

}  // namespace

TEST_F(FightMessagesTest, MyOwnSkillOnCharactersOnlyCarriesTheDamage) {
    const auto victim = addChar(7, 200, 192);
    // The second 9 stands where other attackers send their target count, yet only one id follows.
    // For my own id the handler takes that id as the victim and goes straight on to the damage
    // part.
    MessageBuilder(-60).writeInt(1).writeByte(9).writeByte(9).writeInt(7).writeByte(1).writeByte(0)
        .writeInt(50).writeBool(false).writeBool(true).deliver();
    EXPECT_EQ(me->skillPaint, nullptr);
    EXPECT_EQ(victim->lastHitDamage, 50);
    EXPECT_TRUE(victim->lastHitCrit);
    EXPECT_LT(victim->hp, 500);
    // A bool byte of 128 to 255 reads as false.
    MessageBuilder(-60).writeInt(1).writeByte(9).writeByte(9).writeInt(7).writeByte(1).writeByte(2)
        .writeInt(50).writeByte(-1).writeByte(-128).deliver();
    // For skill type 2 a dies flag read as true would set deathDelayed, so this shows that -1 was
    // read as false. The critical flag was left true by the first hit and must be overwritten.
    EXPECT_FALSE(victim->deathDelayed);
    EXPECT_FALSE(victim->lastHitCrit);
}

TEST_F(FightMessagesTest, AnotherCharactersSkillTurnsToAndFocusesItsFirstTarget) {
    const auto attacker = addChar(7, 300, 192);
    const auto victim = addChar(8, 200, 192);
    skillOnChars(7, {1, 8}, 0, 40, true).deliver();
    // The table entry is 1 because skillOnChars always writes that animation index.
    EXPECT_EQ(attacker->skillPaint, GameScreen::skillPaints[1]);
    EXPECT_EQ(attacker->attackChars, (std::vector<CharPtr>{me, victim}));
    EXPECT_EQ(attacker->charFocus, me);
    // The first target is me at 120, left of the attacker at 300, so it turns to -1.
    EXPECT_EQ(attacker->dir, -1);
    // The hit lands at once and the victim dies of it.
    EXPECT_LT(victim->hp, 500);
    EXPECT_FALSE(victim->deathDelayed);
    EXPECT_EQ(victim->state, 5);
    EXPECT_FALSE(Char::movementLocked);
}

TEST_F(FightMessagesTest, ProjectileSkillsOnlyPendTheirHit) {
    addChar(7, 300, 192);
    // Skill type 2 stores the hit instead of applying it: the 40 waits in lastHitDamage while HP
    // stays at 1000, and the dies flag becomes deathDelayed instead of state 5.
    skillOnChars(7, {1}, 2, 40, true).deliver();
    EXPECT_EQ(me->hp, 1000);
    EXPECT_EQ(me->lastHitDamage, 40);
    EXPECT_FALSE(me->lastHitShown);
    EXPECT_TRUE(me->deathDelayed);
    EXPECT_TRUE(Char::movementLocked);
}

TEST_F(FightMessagesTest, NoTargetsOrAnAbsentFirstTargetLeaveTheFocus) {
    const auto attacker = addChar(7, 300, 192);
    const auto mob = addMob(200, 192);
    attacker->mobFocus = mob;
    // The victim id is then -1: no one, so the damage part ends after its first two bytes.
    const auto none = skillOnChars(7, {}, 0, 40).payload();
    // 8 of the 14 bytes are read; the damage and its two flags stay unread.
    EXPECT_EQ(bytesRead(deliver(-60, none), none), 4 + 1 + 1 + 2);
    EXPECT_EQ(attacker->mobFocus, mob);
    EXPECT_TRUE(attacker->attackChars.empty());
    const auto absent = skillOnChars(7, {99, 1}, 0, 40).payload();
    EXPECT_EQ(bytesRead(deliver(-60, absent), absent), 4 + 1 + 1 + 8);
    EXPECT_EQ(me->hp, 1000);
    EXPECT_EQ(attacker->mobFocus, mob);
}

TEST_F(FightMessagesTest, BeingHuntedInAnAutomaticFightAsksOnceForAnotherZone) {
    CapturingSession sent;
    // This time is static, so a request made by an earlier test could otherwise hold this one
    // back.
    RequestSender::lastZoneChangeTime = 0;
    addChar(7, 300, 192);
    GameScreen::autoAttackOn = GameScreen::isAttacking = true;
    skillOnChars(7, {1}, 2, 1).deliver();
    // The same attack again: zoneChangeAsked is already set, so no second request goes out.
    skillOnChars(7, {1}, 2, 1).deliver();
    EXPECT_TRUE(GameScreen::zoneChangeAsked);
    EXPECT_EQ(sent.withCommand(21).size(), 1u);
}

TEST_F(FightMessagesTest, SummonedCreatures) {
    SeededRandom random;
    me->dir = -1;
    MessageBuilder(-95).writeByte(0).writeInt(1).writeShort(0).writeInt(300).deliver();
    ASSERT_NE(me->summonedMob, nullptr);
    const auto mine = me->summonedMob;
    EXPECT_TRUE(mine->isSummoned);
    EXPECT_EQ(mine->x, 80);
    EXPECT_EQ(mine->y, 192);
    EXPECT_EQ(mine->hp, 300);
    EXPECT_EQ(mine->status, Mob::STATUS_APPEAR);
    EXPECT_EQ(me->summonTimer, 30);
    EXPECT_EQ(GameScreen::mobs.at(0), mine);
    ASSERT_EQ(EffectManager::effects.size(), 1);
    EXPECT_EQ(EffectManager::effects.at(0)->id, 18);

    const auto owner = addChar(7, 250, 192);
    MessageBuilder(-95).writeByte(0).writeInt(7).writeShort(0).writeInt(200).deliver();
    ASSERT_NE(owner->summonedMob, nullptr);
    EXPECT_EQ(owner->summonedMob->x, 250);
    // No character has id 55. The creature still joins the list, without an owner to stand by, and
    // is placed at x -100.
    MessageBuilder(-95).writeByte(0).writeInt(55).writeShort(0).writeInt(200).deliver();
    EXPECT_EQ(GameScreen::mobs.size(), 3);
    EXPECT_EQ(GameScreen::mobs.at(2)->x, -100);

    // Type 1: my creature attacks a monster found by its id.
    const auto target = addMob(180, 192);
    // addMob numbers a monster by the list size, which is 3 here after the three creatures. The
    // message carries this id as a single byte.
    MessageBuilder(-95).writeByte(1).writeInt(1).writeByte(static_cast<int8_t>(target->mobId)).deliver();
    EXPECT_EQ(mine->targetMob.lock(), target);

    // Type 2 with the hit not pending: no HP changes, the creature attacks.
    const auto creature = owner->summonedMob;
    // This flag decides how a type 2 message lands: when false, the creature first starts an
    // attack and the new HP waits in hpAfterHit; when true, the hit strikes at once.
    creature->injurePending = false;
    MessageBuilder(-95).writeByte(2).writeInt(7).writeInt(1).writeInt(30).writeInt(970).deliver();
    EXPECT_EQ(me->hp, 1000);
    EXPECT_EQ(me->hpAfterHit, 970);
    EXPECT_EQ(creature->dame, 30);
    EXPECT_EQ(creature->targetChar.lock(), me);

    // Type 6 and 7: the creature dies, then is removed.
    MessageBuilder(-95).writeByte(6).writeInt(7).deliver();
    // Type 6 only marks the creature as killed. Type 7 then takes it from its owner and from the
    // list, and the local pointer keeps the object alive for the last check.
    EXPECT_TRUE(creature->isKilled);
    MessageBuilder(-95).writeByte(7).writeInt(7).deliver();
    EXPECT_EQ(owner->summonedMob, nullptr);
    EXPECT_FALSE(GameScreen::mobs.contains(creature));
}

TEST_F(FightMessagesTest, HitsOnAMonsterShowDamageOrAMissAtHome) {
    const auto mob = addMob(200, 192);
    // Moved 30 away from its spawn point at 200, so the check on x shows that the hit puts it back
    // there.
    mob->x = 230;
    addChar(7, 300, 192);
    MessageBuilder(-95).writeByte(3).writeInt(7).writeInt(mob->mobId).writeInt(80).writeInt(0).deliver();
    EXPECT_EQ(mob->hp, 80);
    EXPECT_EQ(mob->x, 200);
    EXPECT_EQ(shownFlyTexts(), (std::vector<FlyText>{{"Miss", 4}}));
    GameScreen::flyTextState.fill(-1);
    const auto c = GameScreen::findCharInMap(7);
    // Type 5 sends the damage before the HP left (15, then 65), while type 3 above sends the HP
    // left first (80, then 0). Swapping them would mix up the HP and the text.
    MessageBuilder(-95).writeByte(5).writeInt(7).writeByte(2).writeInt(mob->mobId).writeInt(15).writeInt(65)
        .deliver();
    EXPECT_EQ(c->skillPaint, GameScreen::skillPaints[2]);
    EXPECT_EQ(c->mobFocus, mob);
    EXPECT_EQ(c->dir, -1);
    EXPECT_EQ(mob->hp, 65);
    EXPECT_EQ(shownFlyTexts(), (std::vector<FlyText>{{"-15", 5}}));

    // An animation id past the table (200 read unsigned) plays none; the hit still lands.
    GameScreen::flyTextState.fill(-1);
    // Cleared because the previous message left animation 2 here; only then does a null show that
    // none was started.
    c->skillPaint = nullptr;
    MessageBuilder(-95)
        .writeByte(5)
        .writeInt(7)
        .writeByte(static_cast<int8_t>(200))
        .writeInt(mob->mobId)
        .writeInt(9)
        .writeInt(56)
        .deliver();
    EXPECT_EQ(c->skillPaint, nullptr);
    EXPECT_EQ(mob->hp, 56);
    EXPECT_EQ(shownFlyTexts(), (std::vector<FlyText>{{"-9", 5}}));
}

TEST_F(FightMessagesTest, ACreatureAttackOnAnAbsentMonsterLetsTheNextHitLandAtOnce) {
    const auto owner = addChar(7, 250, 192);
    MessageBuilder(-95).writeByte(0).writeInt(7).writeShort(0).writeInt(200).deliver();
    const auto creature = owner->summonedMob;
    ASSERT_NE(creature, nullptr);
    creature->injurePending = false;
    // The creature's template has its pictures, so its updates run as in play.
    const auto savedTemplates = Mob::templates;
    // The creature was summoned with template 0, so the single entry at index 0 is the one it
    // uses. The table is static and is put back at the end.
    auto t = std::make_shared<MobTemplate>();
    t->spriteSheet = std::make_shared<SpriteSheet>();
    Mob::templates = {t};
    // No monster has id 99. The creature goes into its attack all the same, and injurePending
    // turns true with no target to strike.
    MessageBuilder(-95).writeByte(3).writeInt(7).writeInt(99).writeInt(80).writeInt(5).deliver();
    EXPECT_TRUE(creature->injurePending);
    EXPECT_EQ(creature->status, Mob::STATUS_ATTACK);
    // The hit comes ticks later.
    for (int i = 0; i < 40; ++i) {
        ++MainCanvas::gameTick;
        creature->update();
    }
    EXPECT_TRUE(creature->injurePending);
    EXPECT_EQ(creature->status, Mob::STATUS_ATTACK);
    MessageBuilder(-95).writeByte(2).writeInt(7).writeInt(me->id).writeInt(30).writeInt(970).deliver();
    EXPECT_LT(me->hp, 1000);  // struck at once
    EXPECT_FALSE(creature->injurePending) << "the attack ends with its hit";
    EXPECT_NE(creature->status, Mob::STATUS_ATTACK);
    const int32_t hp = me->hp;
    // The next hit is an attack of its own again.
    MessageBuilder(-95).writeByte(2).writeInt(7).writeInt(me->id).writeInt(30).writeInt(940).deliver();
    EXPECT_EQ(me->hp, hp);
    EXPECT_EQ(creature->status, Mob::STATUS_ATTACK);
    Mob::templates = savedTemplates;
}

TEST_F(FightMessagesTest, Transformations) {
    const auto c = addChar(7, 300, 192);
    c->head = 1;
    c->body = 2;
    c->leg = 3;
    // A part of -1 keeps the current look: head 1 and leg 3 stay, and only the body changes to 5.
    // The last byte is the kind of transformation.
    MessageBuilder(-90).writeByte(1).writeInt(7).writeShort(-1).writeShort(5).writeShort(-1).writeByte(1)
        .deliver();
    EXPECT_TRUE(c->isTransformed);
    EXPECT_EQ(c->transformKind, 1);
    EXPECT_EQ(c->head, 1);
    EXPECT_EQ(c->body, 5);
    EXPECT_EQ(c->leg, 3);
    const auto end = MessageBuilder(-90).writeByte(-1).writeInt(7).writeShort(9).payload();
    // Ending needs just the kind byte and the id, 1 + 4 = 5 bytes; the short after them stays
    // unread.
    EXPECT_EQ(bytesRead(deliver(-90, end), end), 5);
    EXPECT_FALSE(c->isTransformed);
    EXPECT_EQ(c->transformKind, 0);
}

TEST_F(FightMessagesTest, TeleportsOfOthers) {
    const auto c = addChar(7, 300, 192);
    c->planet = 2;
    MessageBuilder(-65).writeInt(7).writeByte(0).deliver();
    EXPECT_FALSE(c->isLeavingMap);
    EXPECT_EQ(TransportShip::ships.size(), 0);
    // Kind 0 above changed nothing. Kind 1 marks the character as leaving and starts a ship that
    // carries its planet and id.
    MessageBuilder(-65).writeInt(7).writeByte(1).deliver();
    EXPECT_TRUE(c->isLeavingMap);
    ASSERT_EQ(TransportShip::ships.size(), 1);
    EXPECT_EQ(TransportShip::ships.at(0)->planet, 2);
    EXPECT_EQ(TransportShip::ships.at(0)->charId, 7);
}

TEST_F(FightMessagesTest, SmallChangesOfActors) {
    SeededRandom random;
    const auto c = addChar(7, 300, 192);
    const auto mob = addMob(200, 192);
    MessageBuilder(-64).writeInt(7).writeByte(200).deliver();
    // The bag is read unsigned: as a signed byte, 200 would come out as -56.
    EXPECT_EQ(c->bag, 200);
    MessageBuilder(-61).writeInt(7).writeInt(-2).deliver();
    EXPECT_EQ(c->clanId, -2);
    EXPECT_TRUE(c->specialAura);
    const auto noClan = MessageBuilder(-61).writeInt(1).writeInt(5).payload();
    EXPECT_EQ(bytesRead(deliver(-61, noClan), noClan), 4);
    me->clan = std::make_shared<ClanInfo>();
    deliver(-61, noClan);
    EXPECT_EQ(me->clan->clanId, 5);
    MessageBuilder(-112).writeByte(1).writeByte(0).writeShort(44).deliver();
    EXPECT_TRUE(mob->showIcon);
    EXPECT_EQ(mob->iconId, 44);
    // Switching the icon off takes no icon id, so this payload is two bytes shorter.
    MessageBuilder(-112).writeByte(0).writeByte(0).deliver();
    EXPECT_FALSE(mob->showIcon);
    MessageBuilder(-84).writeByte(0).writeInt(4000).deliver();
    EXPECT_EQ(mob->maxHp, 4000);
    MessageBuilder(-75).writeByte(0).writeByte(1).deliver();
    EXPECT_EQ(mob->levelBoss, 1);
    // The message does not carry the aura kind, so only its range is checked.
    EXPECT_GE(mob->auraKind, 0);
    EXPECT_LE(mob->auraKind, 2);
}

TEST_F(FightMessagesTest, HidingNpcsChangesOnlyTheFirstOfTheTemplate) {
    auto t = std::make_shared<NpcTemplate>();
    t->npcTemplateId = 6;
    std::vector<std::shared_ptr<Npc>> made;
    for (int i = 0; i < 2; ++i) {
        auto npc = std::make_shared<Npc>();
        npc->npcTemplate = t;
        GameScreen::npcs.add(npc);
        made.push_back(npc);
    }
    MessageBuilder(-73).writeByte(6).writeByte(1).deliver();
    // Both NPCs share template 6, but only the one added first to the list is hidden.
    EXPECT_TRUE(made[0]->hidden);
    EXPECT_FALSE(made[1]->hidden);
    const auto none = MessageBuilder(-73).writeByte(5).writeByte(1).payload();
    // No NPC has template 5, so the handler stops after that one byte and leaves the hide flag
    // unread.
    EXPECT_EQ(bytesRead(deliver(-73, none), none), 1);
}
