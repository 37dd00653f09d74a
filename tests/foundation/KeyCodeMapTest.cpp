/*
 * Pins the mapping from physical keys to game key numbers: the listed letters, digits, space,
 * minus, period and at sign give their ASCII codes, the other mapped keys give negative numbers,
 * and the rest give 0.
 */
#include <gtest/gtest.h>

#include "foundation/KeyCodeMap.h"

using platform::Key;

TEST(KeyCodeMap, PhysicalKeysGiveTheGameKeyNumbers) {
    // Equals gives -25, not its ASCII code 61.
    const std::pair<Key, int32_t> cases[] = {
        {Key::A, 97},      {Key::Z, 122},    {Key::Num0, 48},   {Key::Num5, 53},      {Key::Num9, 57},
        {Key::Space, 32},  {Key::Minus, 45}, {Key::Period, 46}, {Key::At, 64},        {Key::Equals, -25},
        {Key::F1, -21},    {Key::F2, -22},   {Key::F3, -23},    {Key::Up, -1},        {Key::Down, -2},
        {Key::Left, -3},   {Key::Right, -4}, {Key::Return, -5}, {Key::Backspace, -8}, {Key::Tab, -26},
        {Key::Keypad5, 0}, {Key::F4, 0},     {Key::Escape, 0},  {Key::Delete, 0},     {Key::KeypadEnter, 0},
        {Key::Unknown, 0}, {Key::Other, 0},
    };
    for (const auto& [key, code] : cases)
        EXPECT_EQ(KeyCodeMap::toGameKey(key), code) << static_cast<int>(key);
}
