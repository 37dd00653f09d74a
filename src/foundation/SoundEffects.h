#pragma once
#include <cstdint>

// The client's sound events. Stub: what Main's set-up uses; its own work completes it.
class SoundEffects {
  public:
    static void loadSounds(int32_t mapId) { (void)mapId; }
    static void playClickSound() {}
};
