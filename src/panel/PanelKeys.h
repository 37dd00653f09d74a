#pragma once
#include <cstdint>

#include "app/Main.h"

// Indices of the panel's keys in the canvas's key arrays, by platform.
struct PanelKeys {
    int32_t up, down, left, right, fire;
    static constexpr int32_t leftSoft = 12, back = 13;
    static PanelKeys current() { return Main::isPC ? PanelKeys{21, 22, 23, 24, 25} : PanelKeys{2, 8, 4, 6, 5}; }
};
