#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One row of the travel's map chooser: its caption and its maps in menu order.
struct MapGroup {
    std::string nameGroup;
    std::vector<int32_t> idMaps;
};
