#pragma once
#include <cstdint>

#include "dispatch/MessagePtr.h"

class ByteReader;
class Char;

// Fights, summoned creatures and changes of actors on the map.
class FightMessages {
  public:
    static void onCommandMinus112(const MessagePtr& message);
    static void onCommandMinus95(const MessagePtr& message);
    static void onCommandMinus90(const MessagePtr& message);
    static void onCommandMinus84(const MessagePtr& message);
    static void onCommandMinus75(const MessagePtr& message);
    static void onCommandMinus73(const MessagePtr& message);
    static void onCommandMinus65(const MessagePtr& message);
    static void onCommandMinus64(const MessagePtr& message);
    static void onCommandMinus61(const MessagePtr& message);
    static void onCommandMinus60(const MessagePtr& message);

  private:
    // Another character's skill on characters: the animation, the targets and their focus; the id
    // of the last target, or -1 without targets.
    static int32_t readSkillOnChars(Char& attacker, ByteReader& reader);
    // The damage part of -60 for the victim of that id.
    static void readVictimDamage(int32_t victimId, ByteReader& reader);
    // The kinds of -95.
    static void readSummon(ByteReader& reader);
    static void readCreatureAttacksMob(ByteReader& reader);
    static void readCreatureHitsChar(ByteReader& reader);
    static void readCreatureHitsMob(ByteReader& reader);
    static void readSkillHitsMob(ByteReader& reader);
    static void readCreatureDies(ByteReader& reader);
    static void readCreatureRemoved(ByteReader& reader);
    // -65 for my own character and for another.
    static void teleportMe(int8_t kind);
    static void teleportOther(int32_t charId, int8_t kind);
};
