#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "actors/PartImage.h"

// A body part template: head (type 0), body (1), legs (2) or type 3, with one picture per pose slot.
class PartTemplate {
  public:
    // Sizes the pictures by the type; other types have none.
    explicit PartTemplate(int32_t type);

    // The number of pictures of a type, or none for a type outside 0 to 3.
    static std::optional<int32_t> imageCountOf(int32_t type);

    int32_t type;
    // None for a type outside 0 to 3.
    std::optional<std::vector<PartImage>> images;
};
using PartTemplatePtr = std::shared_ptr<PartTemplate>;
