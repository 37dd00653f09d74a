#pragma once

// Bridge from the native keyboard to a waiting command. Stub: its own work completes it.
class KeyboardInput {
  public:
    static void update() {}
};
