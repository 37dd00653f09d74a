#pragma once
#include <array>
#include <atomic>

#include "platform/Key.h"

namespace platform {

// Which keys of the main row are held, as the host's key events left them; readable from any thread.
class HeldKeys {
  public:
    static void press(Key key) { set(key, true); }
    static void release(Key key) { set(key, false); }
    static bool isHeld(Key key);
    static void releaseAll();

  private:
    static void set(Key key, bool held);
    // Printable keys carry their character, so 128 slots hold every main-row key.
    static inline std::array<std::atomic<bool>, 128> held_{};
};

}  // namespace platform
