#pragma once
#include <cstdint>

// A character flag the client knows: its number and the picture drawn over its carriers.
struct CharFlagRecord {
    int8_t flag = 0;
    int32_t imageId = 0;
};
