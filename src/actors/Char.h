#pragma once

// A character of the map. Stub: the aura switch the settings use; the characters' own work
// completes it.
class Char {
  public:
    // Special auras are painted; stored as the record "isPaintAura".
    static inline bool isPaintAura = true;
};
