#pragma once

class DrawContext;

// The pop-up command menu. Stub: the steps the canvas calls; its own work completes it.
class CommandMenu {
  public:
    virtual ~CommandMenu() = default;
    bool isShown = false;
    virtual void update() {}
    virtual void updateKeys() {}
    virtual void paint(DrawContext&) {}
    static void loadImages();
};
