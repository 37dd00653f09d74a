#pragma once
#include <cstdint>

// The values a yes to an item confirmation sends back.
struct PanelConfirmArgs {
    int32_t kind = 0;
    int32_t second = 0;
    int32_t third = 0;
};
