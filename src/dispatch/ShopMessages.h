#pragma once
#include <cstdint>

#include "actors/Item.h"
#include "dispatch/MessagePtr.h"

class ByteReader;

// Shop lists and item confirmations.
class ShopMessages {
  public:
    // The goods of a trader: tabs of items with the prices of the shop kind; opens the panels.
    static void onCommandMinus44(const MessagePtr& message);
    // The server asks the player to confirm an item action.
    static void onCommandMinus43(const MessagePtr& message);
    // One shop row; null for an empty slot. An unregistered template ends the handling.
    static ItemPtr readShopItem(ByteReader& reader, int32_t kind);

    // A new item of the registered template; an unregistered one ends the handling, so no slot
    // ever holds a template-less item.
    static ItemPtr newItemOf(int16_t templateId);
    // The option pairs; the comparison with the worn item follows each one.
    static void readComparedOptions(ByteReader& reader, Item& item);

  private:
    static void readShopExtras(ByteReader& reader, Item& item, int32_t kind);
    static void openShopPanels(int32_t kind, bool isWide);
};
