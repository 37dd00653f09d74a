#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/ActionListener.h"
#include "app/Command.h"
#include "net/ClientInfo.h"

class DrawContext;
class Picture;
class TouchKeyboard;

// Single-line editable text box: its own text, caret and horizontal scroll, drawn from a skin picture.
// Characters are code points: maxLen, the caret and deletion count them, never bytes.
class TextField : public ActionListener {
  public:
    static constexpr int32_t TYPE_ANY = 0;
    static constexpr int32_t TYPE_NUMERIC = 1;
    static constexpr int32_t TYPE_PASSWORD = 2;
    static constexpr int32_t TYPE_ALPHANUMERIC = 3;

    TextField();
    TextField(const std::string& text, int32_t maxLen, int32_t inputType);
    ~TextField() override;
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    bool isFocused = false;
    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0;
    std::string text;
    std::string maskedText;
    std::string shownText;
    int32_t caret = 0;
    int32_t blinkCounter = 0;
    int32_t maxLen = 500;
    int32_t offsetX = 0;  // never above 0
    int32_t caretSolidTimer = 10;
    int32_t inputType = TYPE_ANY;
    bool isCaretShown = true;
    std::string hint;
    CommandPtr clearCommand;
    int32_t backspaceGuard = 0;  // desktop: a backspace was taken this tick
    bool isUpdated = false;

    static inline bool& isQwerty = ClientInfo::isQwerty;
    static inline TextField* focusedField = nullptr;  // not owning: identity of the field that took the focus
    static inline std::shared_ptr<TouchKeyboard> keyboard;
    static inline std::shared_ptr<Picture> frameImage;
    static inline int32_t caretHeight = 0;

    void init();
    void setText(const std::string* value);
    void setText(const std::string& value) { setText(&value); }
    void setInputType(int32_t type);
    void setFocus(bool focused);
    std::string getText() const { return text; }
    // True when the code was taken as an edit or a caret key.
    bool keyPressed(int32_t keyCode);
    void clearKeyboardText();
    void perform(int32_t action, std::shared_ptr<void> p) override;
    void update();
    void paint(DrawContext& g);

    void backspace();
    void insertChar(int32_t code);
    void clear();
    void handlePointer();
    void releaseFocus();
    void updateMask();
    void scrollToCaret();
    void scrollToEnd();
    void paintFrame(DrawContext& g, int32_t frameX, int32_t frameY, int32_t frameWidth, bool focused);

  private:
    void copyToKeyboard();
    void moveCaret(int32_t step);
    int32_t widthBeforeCaret() const;
    std::shared_ptr<ActionListener> clearTarget;  // forwards the clear command while this field lives
};
