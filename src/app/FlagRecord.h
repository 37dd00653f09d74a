#pragma once
#include <cstdint>

// One tick's result of a scroller's pointer handling.
struct FlagRecord {
    bool isDragging = false;  // a drag is in progress after this tick
    int32_t index = -1;       // the scroller's selected item, -1 when none
    bool isSelected = false;  // this tick ended in a selection
};
