#pragma once

// An action of the play screen run a little later. Stub: the per-tick step the canvas calls; the
// effects' work completes it.
class DelayedAction {
  public:
    static void update() {}
};
