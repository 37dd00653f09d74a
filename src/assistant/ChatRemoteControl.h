#pragma once

// The assistant's chat remote control. Stub: its own work completes it.
class ChatRemoteControl {
  public:
    static void update() {}
};
