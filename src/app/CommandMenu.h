#pragma once

#include <cstdint>

#include "app/Command.h"
#include "foundation/ObjectList.h"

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
    // Stub for the canvas's NPC menu actions; the command menu's work completes it.
    int32_t selected = -1;
    void open(const ObjectList<Command>& list) { (void)list, isShown = true; }
};
