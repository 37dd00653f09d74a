#pragma once
#include <cstdint>
#include <string>

#include "actors/Char.h"
#include "actors/Mob.h"

class MapItem;

// Lookups and small reactions the fight, monster, player and item messages share.
class ActorLookup {
  public:
    // My own character for my id, else the character of that id on the map; null when absent.
    static CharPtr charOrMe(int32_t charId);
    // The entry of the map's monster list at that index; null outside the list.
    static MobPtr mobAt(int32_t index);
    // Starts entry skillPaintId of the skill animation table on the character; an id beyond the table
    // throws. The flag is 0 over a tile with flag bit 1, else 1.
    static void startSkill(Char& c, int32_t skillPaintId);
    // Facing right when the character's x is not greater than x.
    static int32_t dirToward(const Char& c, int32_t x) { return c.cx <= x ? 1 : -1; }
    // "-" and the damage in colour 5 above the monster; for 0 the monster goes home first and
    // "Miss" shows in colour 4.
    static void showMobDamage(Mob& mob, int32_t damage);
    // A text above the monster with the arguments 0 and -2.
    static void mobFlyText(const Mob& mob, const std::string& text, int32_t colour);
    // An item that starts within 23 pixels of my feet takes my character focus away.
    static void dropFocusNearMe(const MapItem& item);
    // "+" and the amount when it is above 0, else the amount alone.
    static std::string signedAmount(int64_t amount);
};
