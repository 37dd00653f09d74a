#pragma once
#include <cstdint>

#include "dispatch/MessagePtr.h"

class ByteReader;
class Mob;

// Monsters hit, attacking, dying and coming back.
class MobMessages {
  public:
    static void onCommandMinus13(const MessagePtr& message);
    static void onCommandMinus12(const MessagePtr& message);
    static void onCommandMinus11(const MessagePtr& message);
    static void onCommandMinus10(const MessagePtr& message);
    static void onCommandMinus9(const MessagePtr& message);
    static void onCommand45(const MessagePtr& message);
    static void onCommand74(const MessagePtr& message);
    static void onCommand81(const MessagePtr& message);
    static void onCommand82(const MessagePtr& message);
    static void onCommand83(const MessagePtr& message);
    static void onCommand85(const MessagePtr& message);
    static void onCommand86(const MessagePtr& message);
    static void onCommand87(const MessagePtr& message);

  private:
    // The four shorts of an item falling from the monster to its end point, added to the map's items.
    static void readDroppedItem(const Mob& mob, ByteReader& reader, bool withOwner);
    // The monster of the index and the bool of a state flag; a missing monster throws.
    static Mob& readFlagTarget(ByteReader& reader, bool& value);
};
