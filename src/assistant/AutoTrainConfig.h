#pragma once
#include <string>

// Auto attack and pick-up settings. Stub: its own work completes it.
class AutoTrainConfig {
  public:
    static void tick() {}
    // True when the chat text was one of the assistant's commands and was handled.
    static bool handleCommand(const std::string& /*text*/) { return false; }
};
