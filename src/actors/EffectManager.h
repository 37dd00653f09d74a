#pragma once

class DrawContext;

// The running effects. Stub: the top layer the canvas paints last; the effects' work completes it.
class EffectManager {
  public:
    static void paintLayer4(DrawContext&) {}
};
