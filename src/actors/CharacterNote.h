#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/BitmapFont.h"

class Char;

// A line of a bubble, or a friend, enemy, message or clan member row.
class CharacterNote {
  public:
    // A bubble line: shown for 20 ticks in the plain green font.
    explicit CharacterNote(std::string text);
    // A row of the character with that id.
    explicit CharacterNote(int32_t charID);

    std::string text;
    FontPtr font;
    int32_t size = 70;  // ticks shown
    std::shared_ptr<Char> character;
    bool isHighlighted = false;
    bool isOnline = false;
    bool isMarked = false;
    int32_t holdTicks = 0;
    int32_t holdTotal = 0;
    int64_t startTime = 0;
    int64_t lastStep = 0;
};
