#pragma once
#include <cstdint>
#include <string>

class DrawContext;

// The single-line text box. Stub: the members the text popup uses; its own work completes it
// (keys, caret, scrolling, drawing, the on-screen keyboard).
class TextField {
  public:
    static constexpr int32_t TYPE_ANY = 0;
    static constexpr int32_t TYPE_NUMERIC = 1;
    static constexpr int32_t TYPE_PASSWORD = 2;
    static constexpr int32_t TYPE_ALPHANUMERIC = 3;

    int32_t x = 0, y = 0, width = 0, height = 0;
    std::string text;
    int32_t maxLen = 500;
    int32_t inputType = TYPE_ANY;
    bool isFocused = false;
    // The device has a full keyboard; never changed.
    static inline bool isQwerty = true;

    void setText(const std::string& value) { text = value; }
    std::string getText() const { return text; }
    void setInputType(int32_t type) {
        inputType = type;
        maxLen = 500;
    }
    // Appends printable codes up to maxLen; code 8 deletes the last character.
    bool keyPressed(int32_t keyCode);
    void update() {}
    void paint(DrawContext&) {}
};
