#pragma once
#include <cstdint>

namespace platform {

// Physical keyboard keys as the host reports them. Printable main-row keys carry their
// unshifted character; every other key has a value above 0xFFFF so the two never collide.
enum class Key : int32_t {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = ' ',
    Minus = '-',
    Period = '.',
    Num0 = '0', Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Equals = '=',
    At = '@',
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    F1 = 0x10000, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up = 0x10100, Down, Left, Right,
    Keypad0 = 0x10200, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter = 0x10210,
    Other = 0x1FFFF,
};

}  // namespace platform
