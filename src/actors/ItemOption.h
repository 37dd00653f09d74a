#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "actors/ItemOptionTemplate.h"

// One option of an item: its kind, its value and the upgrade level from which it counts.
class ItemOption {
  public:
    ItemOption() = default;
    // Options 22 and 23 come in thousands and share the texts of options 6 and 7.
    ItemOption(int32_t optionTemplateId, int32_t param);

    ItemOptionTemplatePtr template_;
    int32_t param = 0;
    int8_t activeLevel = 0;

    // The name with every "#" replaced by the value; empty without a template.
    std::string getText() const;
    // The name without its "$" marks; empty without a template.
    std::string getTextPlain() const;
};
using ItemOptionPtr = std::shared_ptr<ItemOption>;
