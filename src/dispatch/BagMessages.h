#pragma once
#include <memory>

#include "dispatch/MessagePtr.h"

class ByteReader;
class Item;

// My worn items, bag and chest.
class BagMessages {
  public:
    static void onCommandMinus37(const MessagePtr& message);
    static void onCommandMinus36(const MessagePtr& message);
    static void onCommandMinus35(const MessagePtr& message);

    // The shared item record: null for an empty slot (template id -1). A template id that is not
    // registered throws, so the slot stays empty and the handling ends.
    static std::shared_ptr<Item> readItem(ByteReader& reader);

  private:
    static void readWornItems(ByteReader& reader);
    static void readBag(ByteReader& reader);
    static void setBagQuantity(ByteReader& reader);
    static void readChest(ByteReader& reader);
    static void openChest(ByteReader& reader);
    static void setChestQuantity(ByteReader& reader);
};
