#pragma once
#include <cstdint>

// One entry of the assistant's auto-item list: an item template by its icon id and its id.
struct AutoItemEntry {
    int32_t iconID = 0;
    int32_t id = 0;
    bool operator==(const AutoItemEntry&) const = default;
};
