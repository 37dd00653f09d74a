/*
 * Translates platform keys to game key numbers through a table built on first use. Letters,
 * digits, space and three marks keep their ASCII codes; the other mapped keys get negative
 * numbers, so the groups cannot collide.
 */
#include "foundation/KeyCodeMap.h"

#include <unordered_map>

namespace {
using platform::Key;

const std::unordered_map<Key, int32_t>& table() {
    static const std::unordered_map<Key, int32_t> keys = [] {
        std::unordered_map<Key, int32_t> t;
        // The casts rely on Key giving letters and digits their ASCII values.
        for (int32_t c = 'a'; c <= 'z'; ++c) t[static_cast<Key>(c)] = c;
        for (int32_t c = '0'; c <= '9'; ++c) t[static_cast<Key>(c)] = c;
        t[Key::Space] = 32;
        t[Key::Minus] = 45;
        t[Key::Period] = 46;
        t[Key::At] = 64;
        t[Key::Equals] = -25;
        t[Key::F1] = -21;
        t[Key::F2] = -22;
        t[Key::F3] = -23;
        t[Key::Up] = -1;
        t[Key::Down] = -2;
        t[Key::Left] = -3;
        t[Key::Right] = -4;
        t[Key::Return] = -5;
        t[Key::Backspace] = -8;
        t[Key::Tab] = -26;
        return t;
    }();
    return keys;
}
}  // namespace

int32_t KeyCodeMap::toGameKey(platform::Key key) {
    auto it = table().find(key);
    return it == table().end() ? 0 : it->second;
}
