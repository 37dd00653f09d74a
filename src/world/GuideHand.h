#pragma once

class DrawContext;

// The tutorial pointer. Stub: the steps and flags the canvas and the info bubbles use; the map screens'
// work completes it.
class GuideHand {
  public:
    static inline bool visible = false;
    // The target point is in map pixels.
    static inline bool world = false;
    // The bubble flag: a map exit's bubble has been shown to a player without a task.
    static inline bool edgeArrow = false;
    static void update() {}
    static void paint(DrawContext&) {}
};
