#pragma once

// The on-screen direction pad. Stub: the play screen makes a new one with its HUD pictures; the pad's
// own work adds its state, input and paint.
class TouchPad {
  public:
    TouchPad() = default;
};
