#pragma once

// The pop-up command menu. Stub: its own work completes it.
class CommandMenu {
  public:
    bool isShown = false;
    static void loadImages();
};
