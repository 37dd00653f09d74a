#pragma once

// The play screen. Stub: what Main's set-up uses; its own work completes it.
class GameScreen {
  public:
    static void loadHudPictures();
};
