#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/TouchKeyboard.h"

namespace testsupport {

// Stands in for a phone's on-screen keyboard while alive: records every open and hands out a keyboard
// that a test can report done with a text.
class FakeTouchKeyboard {
  public:
    struct OpenCall {
        std::string text;
        TouchKeyboard::KeyboardKind kind;
        bool autocorrection, multiline, secure, alert;
        std::string placeholder;
    };

    FakeTouchKeyboard();
    ~FakeTouchKeyboard();
    FakeTouchKeyboard(const FakeTouchKeyboard&) = delete;
    FakeTouchKeyboard& operator=(const FakeTouchKeyboard&) = delete;

    std::vector<OpenCall> opened;
    // The keyboard of the last open, or none.
    std::shared_ptr<TouchKeyboard> last;
    // The user typed text and pressed done on the last keyboard.
    void finish(const std::string& text);
};

}  // namespace testsupport
