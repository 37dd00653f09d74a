#include "app/Command.h"

#include "app/MainCanvas.h"
#include "app/ScreenBase.h"

Command::Command() : w(ScreenBase::cmdW), h(ScreenBase::cmdH) {}

Command::Command(const std::string& caption, std::shared_ptr<ActionListener> actionListener, int32_t action,
                 std::shared_ptr<void> p)
    : caption(caption),
      actionListener(std::move(actionListener)),
      action(action),
      p(std::move(p)),
      w(ScreenBase::cmdW),
      h(ScreenBase::cmdH) {}

bool Command::isPressed() {
    isFocused = false;
    if (!MainCanvas::isPointerHoldIn(x, y, w, h)) return false;
    if (MainCanvas::isPointerDown) isFocused = true;
    return MainCanvas::isPointerJustRelease && MainCanvas::isPointerClick;
}

void Command::paint(DrawContext&) {}

void Command::perform() {
    MainCanvas::clearPointerEvents();
    if (action > 0 && actionListener) actionListener->perform(action, p);
}
