#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/ItemOption.h"
#include "actors/ItemTemplate.h"

// An item of a bag, chest, body or shop list.
class Item {
  public:
    // Position in the bag.
    int32_t index = 0;
    // May be none: the flag list keeps items whose template is not registered.
    ItemTemplatePtr template_;
    int32_t quantity = 0;
    std::string info;
    std::string content;
    // Empty when the item has no options; entries may be none.
    std::vector<ItemOptionPtr> options;
    // Result of the last comparison with the worn item.
    int32_t compare = 0;
    bool isSelected = false;
    // Shop fields: prices, the consignment sale, payment with an item, the extra line, the marker.
    int32_t goldPrice = 0, gemPrice = 0;
    int64_t potentialPrice = 0;
    int32_t shopId = 0;
    // The price and quantity typed for consigning this item.
    int32_t consignPrice = 0, consignQuantity = 0;
    int8_t upgradeLevel = 0, consignStatus = 0;
    int16_t specialPriceIcon = 0;
    int32_t specialPrice = 0;
    bool isSpecialBuy = false;
    std::string extraInfo;
    bool isNewMark = false;
    // Shown in the green name font in the consignment market.
    bool isHighlighted = false;
    // Second option list of a worn item; the server sends it with the item's details.
    std::vector<ItemOptionPtr> options2;
    int32_t detailValue = 0;
    int8_t detailByte = 0;
    int32_t extra1 = -1, extra2 = -1, extra3 = -1, extra4 = -1;
    // The chest sort leaves locked items alone and merges only items of one bound state.
    bool isLocked = false, isBound = false;

    static constexpr std::array<int32_t, 18> colours{
        0x000000, 0x000000, 0x000000, 0x000000, 0x092B09, 0x092B09, 0x0A300A, 0x0A300A, 0x331200,
        0x331100, 0x401500, 0x4D1A00, 0x320033, 0x3C0033, 0x460033, 0x4D0008, 0x66000A, 0x334400};
    // Colour ramps, light to dark: blue, green, orange, purple, red.
    static constexpr std::array<std::array<int32_t, 6>, 5> shades{{
        {0x0048FF, 0x0041E5, 0x003ACC, 0x0033B3, 0x002B99, 0x002480},
        {0x00B300, 0x009900, 0x008000, 0x006600, 0x004D00, 0x003300},
        {0xFF7F00, 0xE57300, 0xCC6600, 0xB35900, 0x994C00, 0x804000},
        {0xCE00FF, 0xB800E5, 0xA300CC, 0x8F00B3, 0x7A0099, 0x660080},
        {0xFF0019, 0xE50017, 0xCC0014, 0xB30012, 0x99000F, 0x80000D},
    }};
    static constexpr std::array<int32_t, 6> shadeSteps{2, 1, 1, 1, 1, 1};

    void setExtras(int32_t a, int32_t b, int32_t c, int32_t d) {
        extra1 = a, extra2 = b, extra3 = c, extra4 = d;
    }
    // Whether an option of that template id is present.
    bool hasOption(int32_t id) const;
    // Worn kinds: types 0 to 5, 11, 23, 32 and 35. False without a template.
    bool isEquipType() const;
    // Asks the panel to compare this item with the worn one; nothing while there is no panel.
    void compareWithEquipped();
};

using ItemPtr = std::shared_ptr<Item>;
