#include "app/Command.h"

#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "foundation/SoundEffects.h"
#include "login/TextTable.h"
#include "play/GameScreen.h"

Command::Command() : w(ScreenBase::cmdW), h(ScreenBase::cmdH) {}

Command::Command(const std::string& caption, std::shared_ptr<ActionListener> actionListener, int32_t action,
                 std::shared_ptr<void> p)
    : caption(caption),
      actionListener(std::move(actionListener)),
      action(action),
      w(ScreenBase::cmdW),
      h(ScreenBase::cmdH),
      p(std::move(p)) {}

Command::Command(const std::string& caption, int32_t action, int32_t x, int32_t y) : Command() {
    this->caption = caption;
    this->action = action;
    this->x = x;
    this->y = y;
}

Command::Command(const std::string& caption, int32_t action) : Command() {
    this->caption = caption;
    this->action = action;
}

Command::Command(const std::string& caption, int32_t action, std::shared_ptr<void> p)
    : Command(caption, nullptr, action, std::move(p)) {}

Command::Command(const std::string& caption, std::shared_ptr<ActionListener> actionListener, int32_t action,
                 std::shared_ptr<void> p, int32_t x, int32_t y)
    : Command(caption, std::move(actionListener), action, std::move(p)) {
    this->x = x;
    this->y = y;
}

void Command::setWide() {
    type = 1;
    w = 160;
    halfWidth = 80;
}

void Command::setText(const std::string& text) {
    if (textCallback) textCallback(text);
}

bool Command::isPressed() {
    isFocused = false;
    if (!MainCanvas::isPointerHoldIn(x, y, w, h)) return false;
    if (MainCanvas::isPointerDown) isFocused = true;
    return MainCanvas::isPointerJustRelease && MainCanvas::isPointerClick;
}

void Command::perform() {
    // The tap is used up, so no second command reacts to it in this tick.
    MainCanvas::clearPointerEvents();
    if (isClickSound && (image || (!caption.empty() && caption != TextTable::chatCaption)))
        SoundEffects::playClickSound();
    if (action <= 0) return;
    if (actionListener) {
        actionListener->perform(action, p);
    } else {
        GameScreen::getInstance()->perform(action, p);
    }
}
