#pragma once

// The canvas. Only the second-session connect exists yet; the shell work completes the canvas.
class MainCanvas {
  public:
    // Connects the second session to GameApp.host2:port2 unless it is connected.
    static void connectSecondSession();
};
