#pragma once

// Auto attack and pick-up settings. Stub: its own work completes it.
class AutoTrainConfig {
  public:
    static void tick() {}
};
