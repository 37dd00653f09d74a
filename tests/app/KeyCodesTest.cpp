/*
 * Checks the key numbers before and after the desktop setup, and the touch keyboard with and
 * without a phone behind it. The key numbers and the platform flag are static, so the key test
 * resets them between its parts and at the end.
 */
#include <gtest/gtest.h>

#include "app/KeyCodes.h"
#include "app/Main.h"
#include "app/TouchKeyboard.h"
#include "support/FakeTouchKeyboard.h"
#include "support/HeadlessHost.h"

TEST(KeyCodes, DesktopKeysMoveTheTwelfthToFifteenth) {
    testsupport::HeadlessHost::resetClientState();
    EXPECT_EQ(KeyCodes::UP, 2);
    EXPECT_EQ(KeyCodes::DOWN, 8);
    EXPECT_EQ(KeyCodes::KEY_11, 11);
    // Moves keys 12 to 15 up to 15 to 18 and leaves the others checked here alone, so on a desktop
    // key 13 and key 16 share the number 16.
    KeyCodes::initPcKeys();
    EXPECT_EQ(KeyCodes::KEY_11, 11);
    EXPECT_EQ(KeyCodes::KEY_12, 15);
    EXPECT_EQ(KeyCodes::KEY_13, 16);
    EXPECT_EQ(KeyCodes::KEY_14, 17);
    EXPECT_EQ(KeyCodes::KEY_15, 18);
    EXPECT_EQ(KeyCodes::KEY_16, 16);

    testsupport::HeadlessHost::resetClientState();
    // Off the desktop the same call changes nothing.
    Main::isPC = false;
    KeyCodes::initPcKeys();
    EXPECT_EQ(KeyCodes::KEY_12, 12);
    testsupport::HeadlessHost::resetClientState();
}

TEST(TouchKeyboard, DesktopOpensNone) {
    auto keyboard =
        TouchKeyboard::open("abc", TouchKeyboard::KeyboardKind::NumberPad, false, false, true, false, "hint");
    EXPECT_EQ(keyboard, nullptr);
    EXPECT_FALSE(TouchKeyboard::isVisible);
}

TEST(TouchKeyboard, PhoneKeyboardIsOpenedWithTheCallersSettings) {
    testsupport::FakeTouchKeyboard phone;
    auto keyboard =
        TouchKeyboard::open("abc", TouchKeyboard::KeyboardKind::NumberPad, false, false, true, false, "hint");
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(keyboard, phone.last);
    EXPECT_EQ(keyboard->text, "abc");
    EXPECT_FALSE(keyboard->done);
    ASSERT_EQ(phone.opened.size(), 1u);
    EXPECT_EQ(phone.opened[0].kind, TouchKeyboard::KeyboardKind::NumberPad);
    // Matches the one flag that was passed as true.
    EXPECT_TRUE(phone.opened[0].secure);
    EXPECT_EQ(phone.opened[0].placeholder, "hint");
    // Finishing fills in the keyboard object the caller already holds, so it can be polled for
    // done and text.
    phone.finish("42");
    EXPECT_TRUE(keyboard->done);
    EXPECT_EQ(keyboard->text, "42");
}
