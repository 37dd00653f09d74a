#pragma once
#include <cstdint>

// What a panel's yes command carries back: a kind and an id.
struct PanelConfirmArgs {
    int8_t c = 0;
    int16_t a = 0;
};
