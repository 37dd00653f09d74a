/*
 * Translates an SDL key code by range first and by table second. Letters, digits and function keys
 * are computed, the remaining named keys are looked up, and a code found in neither becomes Other.
 */
#include "platform/SdlKeys.h"

#include <unordered_map>

namespace platform {
namespace {
// The table is built on the first call and shared afterwards; the language makes that first build
// thread-safe.
const std::unordered_map<SDL_Keycode, Key>& namedKeys() {
    static const std::unordered_map<SDL_Keycode, Key> table = {
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},       {SDLK_RETURN, Key::Return},
        {SDLK_ESCAPE, Key::Escape},       {SDLK_SPACE, Key::Space},   {SDLK_MINUS, Key::Minus},
        {SDLK_PERIOD, Key::Period},       {SDLK_EQUALS, Key::Equals}, {SDLK_AT, Key::At},
        {SDLK_DELETE, Key::Delete},       {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
        {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},   {SDLK_KP_ENTER, Key::KeypadEnter},
        {SDLK_KP_0, Key::Keypad0},        {SDLK_KP_1, Key::Keypad1},  {SDLK_KP_2, Key::Keypad2},
        {SDLK_KP_3, Key::Keypad3},        {SDLK_KP_4, Key::Keypad4},  {SDLK_KP_5, Key::Keypad5},
        {SDLK_KP_6, Key::Keypad6},        {SDLK_KP_7, Key::Keypad7},  {SDLK_KP_8, Key::Keypad8},
        {SDLK_KP_9, Key::Keypad9},
    };
    return table;
}
}  // namespace

Key keyFromSdl(SDL_Keycode code) {
    // The cast relies on Key giving letters, and digits below, the same numbers as SDL.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(code);
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(code);
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        // F5 lies 4 after SDLK_F1 and so becomes Key::F1 + 4, which needs F1 to F12 to be
        // consecutive in Key.
        return static_cast<Key>(static_cast<int32_t>(Key::F1) + (code - SDLK_F1));
    }
    auto it = namedKeys().find(code);
    if (it != namedKeys().end()) return it->second;
    return code == SDLK_UNKNOWN ? Key::Unknown : Key::Other;
}

}  // namespace platform
