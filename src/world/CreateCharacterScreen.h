#pragma once

// The character creation screen. Stub: the flag the play screen clears; the creation screen's work
// completes it.
class CreateCharacterScreen {
  public:
    // The server opened the screen; cleared when the play screen comes back on a preview map.
    static inline bool justOpenedByServer = false;
};
