/*
 * Handles a dialog's three soft keys in two stages. keyPress only raises flags in the canvas's
 * shared key arrays; the commands run later, in update, which tries center, then left, then right,
 * and finally clears all key flags.
 */
#include "app/Dialog.h"

#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "app/UiSkin.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"

namespace {
void setKey(int32_t index) {
    MainCanvas::isKeyPressed.at(index) = true;
    MainCanvas::isKeyHold.at(index) = true;
}

// Performs c when its key was pressed or its soft key touched; the copy keeps c alive even when
// performing it replaces the dialog.
void performOnKey(int32_t index, CommandPtr c) {
    if (!c) return;
    // A touch counts as much as the key, so a command can run with no flag raised.
    if (!MainCanvas::isKeyPressed.at(index) && !ScreenBase::isSoftKeyTouched(c)) return;
    // The press and the click are consumed before perform, so code run by the command does not
    // react to the same input again.
    MainCanvas::isKeyPressed.at(index) = false;
    MainCanvas::isPointerClick = false;
    MainCanvas::isPointerJustRelease = false;
    ScreenBase::focusedKey = -1;
    c->perform();
    ScreenBase::focusedKey = -1;
}
}  // namespace

void Dialog::paint(DrawContext& g) {
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
    UiSkin::paintCommandBar(g, left, center, right);
}

void Dialog::keyPress(int32_t keyCode) {
    switch (keyCode) {
        case 10:
        case -5:
            // Desktop uses index 25 where phones use 5. update makes the same choice for center,
            // so change both together.
            setKey(Main::isPC ? 25 : 5);
            break;
        case -1:
        case -38:
            setKey(Main::isPC ? 21 : 2);
            break;
        case -2:
        case -39:
            setKey(Main::isPC ? 22 : 8);
            break;
        case -6:
        case -21:
            setKey(12);
            break;
        case -7:
        case -22:
            setKey(13);
            break;
        default:
            break;
    }
}

void Dialog::update() {
    performOnKey(Main::isPC ? 25 : 5, center);
    performOnKey(12, left);
    performOnKey(13, right);
    MainCanvas::clearKeyPressed();
    MainCanvas::clearKeyHold();
}

std::vector<std::string> Dialog::wrap(const std::string& text, int32_t width) {
    // Without the font the text stays one line, however long.
    if (!BitmapFont::tahoma_8b) return {text};
    return BitmapFont::tahoma_8b->splitFontArray(text, width);
}

int32_t Dialog::lineHeight() {
    return BitmapFont::tahoma_8b ? BitmapFont::tahoma_8b->getHeight() : 0;
}
