#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ActionListener.h"
#include "app/Command.h"

class DrawContext;

// A timed prompt in the top right corner of the play screen; it counts seconds down and drops
// itself from the play screen's slot at zero.
class ConfirmDialog : public ActionListener {
  public:
    CommandPtr acceptCommand;
    CommandPtr secondCommand;  // kept for its owner; never placed, painted or performed here
    std::vector<std::string> lines;
    int32_t x = 0, y = 0;
    int32_t width = 120;
    int32_t height = 0;
    int32_t secondsLeft = 0;
    int64_t lastTick = 0;
    int64_t now = 0;

    void show(const std::string& text, CommandPtr acceptCommand, CommandPtr secondCommand);
    void update();
    void paint(DrawContext& g);
    void perform(int32_t, std::shared_ptr<void>) override {}
};
