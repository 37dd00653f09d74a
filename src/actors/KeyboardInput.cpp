#include "actors/KeyboardInput.h"

#include <exception>

#include "app/TouchKeyboard.h"

void KeyboardInput::open(const std::string& placeholder, int32_t kind, const std::string& text,
                         const CommandPtr& receiver) {
    command = receiver;
    TouchKeyboard::isVisible = false;
    const int32_t layout = (kind & ~2) != 0 ? NUMBER_LAYOUT : TEXT_LAYOUT;
    const auto keyboardKind = layout == NUMBER_LAYOUT ? TouchKeyboard::KeyboardKind::NumberPad
                                                      : TouchKeyboard::KeyboardKind::ASCIICapable;
    keyboard = TouchKeyboard::open(text, keyboardKind, false, false, kind == 2, false, placeholder);
}

void KeyboardInput::update() {
    if (!keyboard || !keyboard->done) return;
    // Closed before the hand-over, so a failing receiver is not handed the text again every tick.
    const auto finished = std::move(keyboard);
    keyboard.reset();
    TouchKeyboard::isVisible = false;
    const std::string text = std::move(finished->text);
    finished->text.clear();
    try {
        if (command) command->setText(text);
    } catch (const std::exception&) {
        // Ignored: the typed text is simply lost.
    }
}
