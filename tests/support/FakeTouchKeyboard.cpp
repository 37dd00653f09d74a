/*
 * Installs a lambda in the static TouchKeyboard::opener that logs each open and returns a shared
 * keyboard, which finish later completes.
 */
#include "support/FakeTouchKeyboard.h"

namespace testsupport {

FakeTouchKeyboard::FakeTouchKeyboard() {
    TouchKeyboard::opener = [this](const std::string& text, TouchKeyboard::KeyboardKind kind,
                                   bool autocorrection, bool multiline, bool secure, bool alert,
                                   const std::string& placeholder) {
        opened.push_back({text, kind, autocorrection, multiline, secure, alert, placeholder});
        last = std::make_shared<TouchKeyboard>();
        last->text = text;
        return last;
    };
}

FakeTouchKeyboard::~FakeTouchKeyboard() {
    // The opener captured this object, so it must go before the object does.
    TouchKeyboard::opener = nullptr;
    TouchKeyboard::isVisible = false;
}

void FakeTouchKeyboard::finish(const std::string& text) {
    // Without an earlier open this does nothing.
    if (!last) return;
    last->text = text;
    last->done = true;
}

}  // namespace testsupport
