#pragma once

// A character. Stub: the key lock the canvas's key mapping reads; its own work completes it.
class Char {
  public:
    // While set, the play screen's direction and fire keys do nothing.
    static inline bool movementLocked = false;
};
