#pragma once

// The tutorial pointer. Stub: the flag the info bubbles raise and clear; the map screens' work
// completes it.
class GuideHand {
  public:
    // The bubble flag: a map exit's bubble has been shown to a player without a task.
    static inline bool edgeArrow = false;
};
