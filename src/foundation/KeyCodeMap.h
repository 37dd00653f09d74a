#pragma once
#include <cstdint>

#include "platform/Key.h"

// Physical keyboard keys to the game's phone-style key numbers.
class KeyCodeMap {
  public:
    // 0 for keys the game does not use.
    static int32_t toGameKey(platform::Key key);
};
