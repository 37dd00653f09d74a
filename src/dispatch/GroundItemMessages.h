#pragma once
#include <cstdint>
#include <string>

#include "dispatch/MessagePtr.h"

class ByteReader;
class Char;
class MapItem;

// Items on the ground.
class GroundItemMessages {
  public:
    static void onCommandMinus21(const MessagePtr& message);
    static void onCommandMinus20(const MessagePtr& message);
    static void onCommandMinus19(const MessagePtr& message);
    static void onCommandMinus18(const MessagePtr& message);

  private:
    // Index of the first map item with that id, or -1.
    static int32_t findItem(int32_t itemMapID);
    // Adds an amount of a currency type to my purse and renews its text.
    static void addCurrency(Char& me, int8_t type, int32_t amount);
    // The fly text of a currency, or the received line of an item, and the pick-up sound.
    static void announcePickUp(const MapItem& item, bool currency, int32_t value);
};
