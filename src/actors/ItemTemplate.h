#pragma once
#include <cstdint>
#include <memory>
#include <string>

// One kind of item. Thin holder of the fields the item messages and the map items read; the
// game-data work completes it.
class ItemTemplate {
  public:
    ItemTemplate() = default;
    ItemTemplate(int16_t templateID, int8_t type, int8_t gender, std::string name, std::string description,
                 int8_t level, int32_t strRequire, int16_t iconID, int16_t part, bool isUpToUp)
        : templateID(templateID),
          type(type),
          gender(gender),
          name(std::move(name)),
          description(std::move(description)),
          level(level),
          strRequire(strRequire),
          iconID(iconID),
          part(part),
          isUpToUp(isUpToUp) {}

    int16_t templateID = 0;
    // 0 upper body, 1 lower body, 6 beans, 22 the ring item.
    int8_t type = 0;
    int8_t gender = 0;
    std::string name;
    std::string description;
    int8_t level = 0;
    int32_t strRequire = 0;
    int16_t iconID = 0;
    // The part worn with it; -1 none.
    int16_t part = -1;
    bool isUpToUp = false;
};
using ItemTemplatePtr = std::shared_ptr<ItemTemplate>;
