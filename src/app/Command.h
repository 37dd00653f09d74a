#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/ActionListener.h"

class DrawContext;

// A soft key or button. Stub: the members the screen base uses; its own work completes it.
class Command {
  public:
    Command();
    Command(const std::string& caption, std::shared_ptr<ActionListener> actionListener, int32_t action,
            std::shared_ptr<void> p);

    std::string caption;
    std::shared_ptr<ActionListener> actionListener;
    int32_t action = 0;
    std::shared_ptr<void> p;
    int32_t x = 0, y = 0, w, h;
    bool isFocused = false;

    bool isPressed();
    void perform();
    // Stub: the command's own work draws its button here.
    void paint(DrawContext& g);
};
using CommandPtr = std::shared_ptr<Command>;
