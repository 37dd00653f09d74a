#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/ItemOption.h"
#include "actors/ItemTemplate.h"

// An item of a bag, chest, body or shop list. Thin holder of the fields the item messages fill;
// the game-data and panel work completes it.
class Item {
  public:
    // Position in the bag.
    int32_t index = 0;
    // May be none: the flag list keeps items whose template is not registered.
    ItemTemplatePtr template_;
    int32_t quantity = 0;
    std::string info;
    std::string content;
    // Empty when the item has no options.
    std::vector<ItemOptionPtr> options;
    // Result of the last comparison with the worn item.
    int32_t compare = 0;
    int32_t extra1 = -1, extra2 = -1, extra3 = -1, extra4 = -1;

    // Shop and consignment rows: the row's id, its prices, level and sale state (-1 none).
    int32_t shopId = 0;
    int32_t goldPrice = 0, gemPrice = 0;
    int8_t upgradeLevel = 0;
    int8_t consignStatus = -1;

    void setExtras(int32_t a, int32_t b, int32_t c, int32_t d) {
        extra1 = a, extra2 = b, extra3 = c, extra4 = d;
    }
};

using ItemPtr = std::shared_ptr<Item>;
