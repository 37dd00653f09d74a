#pragma once
#include "platform/Key.h"

namespace platform {

// The pointer, wheel and modifier state of one rendered frame. Every GUI event of the frame
// carries the same copy, as a frame-based host reports it.
struct FrameInput {
    float pointerX = 0;       // screen pixels, origin at the left
    float pointerY = 0;       // screen pixels, origin at the bottom
    bool buttonDown = false;  // primary button went down in this frame
    bool buttonHeld = false;  // primary button is down in this frame
    bool buttonUp = false;    // primary button was released in this frame
    float wheel = 0;          // scroll axis of this frame: 0.1 per notch, positive away from the user
    bool shiftHeld = false;
};

// One GUI event: several per frame (input events, then one repaint).
struct GuiEvent {
    enum class Type { Layout, Repaint, KeyDown, KeyUp, Mouse };
    Type type = Type::Repaint;
    Key key = Key::Unknown;  // for KeyDown and KeyUp
    FrameInput input;
};

}  // namespace platform
