#pragma once

#include "app/ScreenBase.h"

// The server chooser: a grid of server names over the drifting map background. Stub: the screen the
// canvas makes at start-up; its own work completes it.
class CommandListScreen : public ScreenBase {};
