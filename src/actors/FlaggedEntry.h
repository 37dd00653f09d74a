#pragma once
#include <cstdint>
#include <string>

// A notification of the news list: read once the record named by its id is stored.
struct FlaggedEntry {
    int16_t id = 0;
    std::string title;
    std::string text;
    bool isRead = false;
};
