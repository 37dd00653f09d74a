#pragma once
#include <cstdint>
#include <memory>

// An item of a bag, body or box list. Stub: what the item requests read; the item's own work completes it.
class Item {
  public:
    int32_t index = 0;
    // Stub members of the prize game's ticket count.
    int16_t templateId = 0;
    int32_t quantity = 0;
};

using ItemPtr = std::shared_ptr<Item>;
