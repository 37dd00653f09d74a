#pragma once

class DrawContext;

// The tutorial pointer. Stub: the steps and the flag the canvas uses; the map screens' work completes it.
class GuideHand {
  public:
    static inline bool visible = false;
    static void update() {}
    static void paint(DrawContext&) {}
};
