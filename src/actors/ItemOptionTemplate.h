#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The kind of an item option; its name holds "#" where the value goes.
class ItemOptionTemplate {
  public:
    int32_t id = 0;
    std::string name;
    int32_t type = 0;
};
using ItemOptionTemplatePtr = std::shared_ptr<ItemOptionTemplate>;
