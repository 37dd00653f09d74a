#pragma once
#include <SDL_keycode.h>

#include "platform/Key.h"

namespace platform {

// SDL's key codes to the platform's keys (platform-internal).
Key keyFromSdl(SDL_Keycode code);

}  // namespace platform
