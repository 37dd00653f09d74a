#pragma once
#include <cstdint>
#include <memory>
#include <string>

class Char;

// A line of a bubble, or a friend, enemy or message row. Stub: the members the chat bubble uses;
// the character work completes it.
class CharacterNote {
  public:
    explicit CharacterNote(std::string text) : text(std::move(text)) {}

    std::string text;
    int32_t size = 20;  // ticks shown
    std::shared_ptr<Char> character;
    bool isHighlighted = false;
    // A friend or enemy row: the player is online.
    bool isOnline = false;
    int32_t holdTicks = 0;
    int32_t holdTotal = 0;
    int64_t startTime = 0;
};
