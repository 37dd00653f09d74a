#pragma once
#include "app/ScreenBase.h"

// The prize-pick mini-game screen. Stub: the type the canvas's key mapping tests; its own work
// completes it.
class TouchPadScreen : public ScreenBase {};
