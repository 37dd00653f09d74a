#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Command.h"

class DrawContext;

// Base of the dialogs the canvas shows in its current-dialog slot: three soft keys, key handling
// and the command bar.
class Dialog : public std::enable_shared_from_this<Dialog> {
  public:
    virtual ~Dialog() = default;
    CommandPtr left, center, right;

    // Paints the command bar over the whole screen.
    virtual void paint(DrawContext& g);
    // Turns a raw key code into the canvas's key flags.
    virtual void keyPress(int32_t keyCode);
    // Performs the soft keys pressed or touched this tick, then consumes every key.
    virtual void update();
    virtual void show() {}

  protected:
    // Lines of text no wider than width in font 8b, and that font's line height.
    static std::vector<std::string> wrap(const std::string& text, int32_t width);
    static int32_t lineHeight();
};
