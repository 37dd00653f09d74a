#pragma once

// A character of the map. Stub: the aura switch the settings use and the key lock the canvas's key
// mapping reads; the characters' own work completes it.
class Char {
  public:
    // Special auras are painted; stored as the record "isPaintAura".
    static inline bool isPaintAura = true;
    // While set, the play screen's direction and fire keys do nothing.
    static inline bool movementLocked = false;
    // Waiting for the server (a map or an answer): the canvas paints its wait overlay.
    static inline bool isLoadingMap = false;
};
