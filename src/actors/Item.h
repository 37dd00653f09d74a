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
    bool isSelected = false;
    // Shop fields: prices, the consignment sale, payment with an item, the extra line, the marker.
    int32_t goldPrice = 0, gemPrice = 0;
    int64_t potentialPrice = 0;
    int32_t shopId = 0;
    int8_t upgradeLevel = 0, consignStatus = 0;
    int16_t specialPriceIcon = 0;
    int32_t specialPrice = 0;
    bool isSpecialBuy = false;
    std::string extraInfo;
    bool isNewMark = false;
    // Second option list of a worn item; the server sends it with the item's details.
    std::vector<ItemOptionPtr> options2;
    int32_t detailValue = 0;
    int8_t detailByte = 0;
    int32_t extra1 = -1, extra2 = -1, extra3 = -1, extra4 = -1;

    void setExtras(int32_t a, int32_t b, int32_t c, int32_t d) {
        extra1 = a, extra2 = b, extra3 = c, extra4 = d;
    }
};

using ItemPtr = std::shared_ptr<Item>;
