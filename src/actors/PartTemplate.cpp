/*
 * Fixes the number of pictures once, at construction, from a table indexed by type: type 1 gets 17
 * default pictures.
 */
#include "actors/PartTemplate.h"

#include <array>

std::optional<int32_t> PartTemplate::imageCountOf(int32_t type) {
    static constexpr std::array<int32_t, 4> counts{3, 17, 14, 2};
    if (type < 0 || type >= static_cast<int32_t>(counts.size())) return std::nullopt;
    return counts[static_cast<size_t>(type)];
}

PartTemplate::PartTemplate(int32_t type) : type(type) {
    if (const auto count = imageCountOf(type)) images.emplace(static_cast<size_t>(*count));
}
