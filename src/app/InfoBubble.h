#pragma once

// Name bubbles over map exits. Stub: its own work completes it.
class InfoBubble {
  public:
    static void loadImages();
};
