/*
 * Edits one line of text with a caret, on hardware keys or an on-screen keyboard. Keys change text
 * and copy it to the keyboard, while update() copies the keyboard's text back into the focused
 * field, so the two must stay in step. shownText is what gets measured and drawn: the text itself,
 * or stars for a password. offsetX, zero or negative after scrolling, shifts it so that the caret
 * stays visible. focusedField names the field that last took focus through setFocus(), and
 * isFocused is each field's own flag.
 */
#include "app/TextField.h"

#include <algorithm>

#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "app/TouchKeyboard.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/TextTable.h"
#include "platform/Thread.h"

namespace {
constexpr int32_t TILE_W = 29;
constexpr int32_t TILE_H = 27;

// The clear command's listener: forwards to its field only while the field lives.
class ClearTarget : public ActionListener {
  public:
    explicit ClearTarget(TextField* field) : field(field) {}
    void perform(int32_t action, std::shared_ptr<void> p) override {
        if (field) field->perform(action, std::move(p));
    }
    // Set to null by ~TextField(), so a command still held elsewhere does nothing.
    TextField* field;
};

bool isDigitOrLatinLetter(int32_t code) {
    return (code >= 48 && code <= 57) || (code >= 65 && code <= 90) || (code >= 97 && code <= 122);
}

int32_t textWidth(const std::string& s) {
    return BitmapFont::tahoma_8b ? BitmapFont::tahoma_8b->getWidth(s) : 0;
}

// Counts code points, the unit of caret and maxLen; byte positions come from
// CodePoints::byteOffset().
int32_t length(const std::string& s) {
    return static_cast<int32_t>(CodePoints::count(s));
}
}  // namespace

TextField::TextField() {
    init();
}

TextField::TextField(const std::string& initialText, int32_t maxLength, int32_t type)
    : text(initialText), maxLen(maxLength), inputType(type) {
    init();
}

TextField::~TextField() {
    if (auto target = std::static_pointer_cast<ClearTarget>(clearTarget)) target->field = nullptr;
    if (focusedField == this) focusedField = nullptr;
}

void TextField::init() {
    // rowHeight is read once here, so it has to be set before the field is built.
    caretHeight = ScreenBase::rowHeight + 1;
    clearTarget = std::make_shared<ClearTarget>(this);
    clearCommand = std::make_shared<Command>(TextTable::clearCaption, clearTarget, 1000, nullptr);
    if (!frameImage) frameImage = MainCanvas::loadImage("/mainImage/myTexture2dtf.png");
}

void TextField::setText(const std::string* value) {
    if (!value) return;
    text = *value;
    shownText = *value;
    updateMask();
    caret = length(text);
    scrollToEnd();
}

void TextField::setInputType(int32_t type) {
    inputType = type;
    // Replaces the limit given to the constructor.
    maxLen = 500;
    // A text typed before the switch to password is masked at once, not at the next key.
    updateMask();
}

void TextField::setFocus(bool focused) {
    isFocused = focused;
    if (focused) {
        focusedField = this;
    } else if (focusedField == this) {
        focusedField = nullptr;
    }
    // Off the main thread, or with no field focused, no keyboard is opened.
    if (platform::Thread::currentName() != Main::mainThreadName || !focusedField) return;
    const TextField& f = *focusedField;
    const auto kind = f.inputType == TYPE_NUMERIC ? TouchKeyboard::KeyboardKind::NumberPad
                                                  : TouchKeyboard::KeyboardKind::ASCIICapable;
    keyboard = TouchKeyboard::open(f.text, kind, false, false, f.inputType == TYPE_PASSWORD, false, f.hint);
    if (keyboard) keyboard->text = f.text;
}

bool TextField::keyPressed(int32_t keyCode) {
    if (keyCode == -8 && Main::isPC) {
        // The guard lets one backspace through until update() lowers it again; repeats before that
        // are dropped but still count as handled.
        if (backspaceGuard == 0) {
            backspaceGuard = 1;
            backspace();
        }
    } else if (keyCode == 8 || keyCode == 204 || keyCode == -8 || keyCode == 19) {
        // 204 is handled before the character branch, which would insert it as text.
        backspace();
    } else if (keyCode >= 32 && isQwerty) {
        insertChar(keyCode);
    } else if (keyCode == 15) {
        if (caret < length(text)) moveCaret(1);
    } else if (keyCode == 14) {
        if (caret > 0) moveCaret(-1);
    } else {
        return false;
    }
    return true;
}

// Callers check the range first. The timer stops the blinking for about 10 updates, so the caret
// can be followed while it moves.
void TextField::moveCaret(int32_t step) {
    caret += step;
    scrollToCaret();
    caretSolidTimer = 10;
}

void TextField::insertChar(int32_t code) {
    if ((inputType == TYPE_PASSWORD || inputType == TYPE_ALPHANUMERIC) && !isDigitOrLatinLetter(code)) return;
    if (length(text) < maxLen) {
        text.insert(CodePoints::byteOffset(text, static_cast<size_t>(caret)), CodePoints::fromCodePoint(static_cast<uint32_t>(code)));
        ++caret;
        // The mask has to grow first, since scrollToCaret() measures it up to the caret.
        updateMask();
        scrollToCaret();
    }
    copyToKeyboard();
}

void TextField::backspace() {
    if (caret <= 0 || text.empty()) return;
    const size_t from = CodePoints::byteOffset(text, static_cast<size_t>(caret - 1));
    text.erase(from, CodePoints::byteOffset(text, static_cast<size_t>(caret)) - from);
    // Stray bytes on both sides of the removed character may join into one, so the text can lose more
    // than one character: the caret never passes the end.
    caret = std::min(caret - 1, length(text));
    scrollToCaret();
    updateMask();
    copyToKeyboard();
}

void TextField::copyToKeyboard() {
    // update() copies the keyboard's text into the focused field, so an edit not passed on would
    // be undone at the next tick.
    if (keyboard) keyboard->text = text;
}

void TextField::clearKeyboardText() {
    if (keyboard) keyboard->text.clear();
}

void TextField::clear() {
    text.clear();
    clearKeyboardText();
    caret = 0;
    scrollToCaret();
    updateMask();
}

void TextField::updateMask() {
    if (inputType != TYPE_PASSWORD) return;
    // One star per code point, so the caret index fits both texts.
    maskedText.assign(CodePoints::count(text), '*');
}

int32_t TextField::widthBeforeCaret() const {
    return textWidth(CodePoints::cut(shownText, 0, static_cast<size_t>(caret)));
}

void TextField::scrollToCaret() {
    shownText = inputType == TYPE_PASSWORD ? maskedText : text;
    // Keeps the caret 12 pixels from the right edge in a long text: width 100 with 120 before the
    // caret gives -32; with 60 it gives 28, cut to 0.
    offsetX = width - widthBeforeCaret() - 12;
    if (offsetX > 0) offsetX = 0;
}

void TextField::scrollToEnd() {
    shownText = inputType == TYPE_PASSWORD ? maskedText : text;
    const int32_t s = textWidth(shownText);
    const int32_t c = widthBeforeCaret();
    // A scrolled text that became shorter would leave a gap on the right; this pulls it back.
    if (offsetX < 0 && s + offsetX < width - 17) offsetX = width - s - 10;
    // A caret past the left edge is brought 40 pixels in, one near the right edge 18 pixels: width
    // 100, caret at 150 and offset 0 give -68.
    if (offsetX + c <= 0) {
        offsetX = 40 - c;
    } else if (offsetX + c >= width - 12) {
        offsetX = width - c - 18;
    }
    if (offsetX > 0) offsetX = 0;
}

void TextField::perform(int32_t action, std::shared_ptr<void>) {
    // The clear command removes one character; clear() empties the field.
    if (action == 1000) backspace();
}

void TextField::update() {
    isUpdated = true;
    if (Main::isPC && backspaceGuard > 0) --backspaceGuard;
    // Keyboard texts of 40 characters or more are not taken over. setText() also moves the caret
    // to the end.
    if (keyboard && focusedField == this && length(keyboard->text) < 40 && isFocused) setText(keyboard->text);
    ++blinkCounter;
    if (caretSolidTimer > 0) --caretSolidTimer;
    // The release flag stays set, so other fields updated in the same tick see the tap too and
    // drop their focus.
    if (MainCanvas::isPointerJustRelease) handlePointer();
}

void TextField::handlePointer() {
    // The erase area reaches 20 pixels to each side of the right edge and is tested before the
    // field. It does not go through setFocus(), so no keyboard opens.
    if (MainCanvas::isPointerHoldIn(x + width - 20, y, 40, height)) {
        clear();
        isFocused = true;
    } else if (MainCanvas::isPointerHoldIn(x, y, width - 20, height)) {
        setFocus(true);
    } else {
        releaseFocus();
    }
}

void TextField::releaseFocus() {
    // focusedField and the keyboard stay; update() stops copying because it also needs isFocused.
    isFocused = false;
}

void TextField::paintFrame(DrawContext& g, int32_t frameX, int32_t frameY, int32_t frameWidth, bool focused) {
    // The image holds three 27-pixel tiles for the plain frame, then three for the focused one
    // from 81 down.
    const int32_t base = focused ? 3 * TILE_H : 0;
    const int32_t anchor = DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP;
    auto tile = [&](int32_t index, int32_t tileX) {
        g.drawRegion(frameImage, 0, base + index * TILE_H, TILE_W, TILE_H, 0, tileX, frameY, anchor);
    };
    tile(0, frameX);
    tile(2, frameX + frameWidth - TILE_W);
    // Covers what whole tiles leave open: at width 100 the loop fills 29 to 58, this tile 42 to
    // 71, and the right end starts at 71.
    tile(1, frameX + frameWidth - 2 * TILE_W);
    const int32_t inner = frameWidth - 2 * TILE_W;
    if (inner >= TILE_W) {
        for (int32_t i = 0; i < inner / TILE_W; ++i) tile(1, frameX + TILE_W * (i + 1));
    }
}

void TextField::paint(DrawContext& g) {
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
    shownText = inputType == TYPE_PASSWORD ? maskedText : text;
    if (frameImage) paintFrame(g, x, y - 1, width, isFocused);
    g.setClip(x + 3, y, width - 4, height + 5);
    const auto& font = BitmapFont::tahoma_8b;
    if (!font) return;
    const int32_t textY = y + (height - font->getHeight()) / 2 + 2;
    if (!shownText.empty()) {
        font->drawString(g, shownText, x + offsetX + 5, textY, BitmapFont::ALIGN_LEFT);
    } else if (const auto& hintFont =
                   isFocused ? BitmapFont::tahoma_7b_focus : BitmapFont::tahoma_7b_unfocus) {
        hintFont->drawString(g, hint, x + offsetX + 5, textY, BitmapFont::ALIGN_LEFT);
    }
    g.setClip(x + 3, y + 1, width - 4, height - 2);
    g.setColor(0);
    if (!isFocused || !isCaretShown || !isUpdated) return;
    // Lit for 5 of every 20 updates, or steadily while the timer runs.
    if (caretSolidTimer > 0 || (blinkCounter / 5) % 4 == 0) {
        const std::string before = CodePoints::cut(shownText, 0, static_cast<size_t>(caret));
        const int32_t caretX = x + 4 + offsetX + font->getWidth(before + "a") - font->getWidth("a");
        g.setColor(0x7A1125);
        g.fillRect(caretX, y + (height - caretHeight) / 2 + 5, 1, caretHeight);
    }
    MainCanvas::resetTranslate(g);
    // Reached while the field is focused, so an unfocused field shows no erase picture.
    if (!text.empty() && MainCanvas::eraseImage) {
        g.drawImage(MainCanvas::eraseImage, x + width - 13, y + height / 2 + 3,
                    DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    }
}
