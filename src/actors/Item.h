#pragma once
#include <cstdint>
#include <memory>

// An item of a bag, body or box list. Stub: what the item requests read; the item's own work completes it.
class Item {
  public:
    int32_t index = 0;
};

using ItemPtr = std::shared_ptr<Item>;
