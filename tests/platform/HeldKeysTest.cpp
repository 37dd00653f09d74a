/*
 * Feeds key events through the host's event step and reads the result from HeldKeys.
 */
#include <gtest/gtest.h>

#include "platform/GuiEvent.h"
#include "platform/HeldKeys.h"
#include "platform/Host.h"

namespace {

using platform::GuiEvent;
using platform::HeldKeys;
using platform::Key;

void keyEvent(GuiEvent::Type type, Key key) {
    GuiEvent event;
    event.type = type;
    event.key = key;
    platform::Host::stepEvent(event);
}

TEST(HeldKeysTest, KeyEventsOfTheHostHoldAndReleaseKeys) {
    // The held keys are static and shared by the whole process, so a key left down elsewhere would
    // upset the checks; the test also ends with everything released.
    HeldKeys::releaseAll();
    keyEvent(GuiEvent::Type::KeyDown, Key::Q);
    keyEvent(GuiEvent::Type::KeyDown, Key::F1);  // outside the table: ignored
    EXPECT_TRUE(HeldKeys::isHeld(Key::Q));
    EXPECT_FALSE(HeldKeys::isHeld(Key::A));
    EXPECT_FALSE(HeldKeys::isHeld(Key::F1));
    keyEvent(GuiEvent::Type::KeyUp, Key::Q);
    EXPECT_FALSE(HeldKeys::isHeld(Key::Q));
    HeldKeys::press(Key::Q);
    HeldKeys::releaseAll();
    EXPECT_FALSE(HeldKeys::isHeld(Key::Q));
}

}  // namespace
