/*
 * Lays out and runs a modal prompt around one reused text field. The longer show resets the field,
 * places it above the command bar and wraps the prompt, then calls the short show to become the
 * current dialog. After that, paint, keyPress and update serve the field first and then the Dialog
 * base.
 */
#include "app/TextPopup.h"

#include "app/MainCanvas.h"
#include "app/UiSkin.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"

namespace {
constexpr int32_t fieldHeight = 27;
}

TextPopup::TextPopup() : textField(std::make_shared<TextField>()) {}

void TextPopup::show(const std::string& text, CommandPtr command, int32_t inputType) {
    textField->setText("");
    textField->setInputType(inputType);
    // Comes after setInputType, so a private-password command overrides the caller's type. It must
    // also stay ahead of the std::move below, which empties command.
    if (command && MainCanvas::isPrivatePasswordAction(command->action))
        textField->inputType = TextField::TYPE_PASSWORD;
    lines = wrap(text, MainCanvas::w - 2 * margin);
    left = std::make_shared<Command>(TextTable::closeCaption, MainCanvas::instance.lock(), 8882, nullptr);
    center = std::move(command);
    textField->x = margin;
    textField->width = MainCanvas::w - 2 * margin;
    textField->height = fieldHeight;
    textField->y = MainCanvas::h - ScreenBase::cmdH - 20 - fieldHeight;
    textField->isFocused = true;
    show();
}

// shared_from_this needs the popup to be owned by a shared_ptr already.
void TextPopup::show() {
    MainCanvas::currentDialog = shared_from_this();
}

// The prompt stands above the field, both in one frame.
void TextPopup::paint(DrawContext& g) {
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
    const int32_t lh = lineHeight();
    // The prompt grows upward from the field: with y 200, two lines and a line height of 12, the
    // text starts at 170 and the frame at 162.
    const int32_t linesTop = textField->y - 6 - lh * static_cast<int32_t>(lines.size());
    const int32_t frameTop = linesTop - 8;
    UiSkin::paintFrame(margin - 5, frameTop, MainCanvas::w - 2 * margin + 10,
                       textField->y + textField->height + 8 - frameTop, g);
    int32_t ly = linesTop;
    for (const auto& line : lines) {
        if (BitmapFont::tahoma_7b_brown)
            BitmapFont::tahoma_7b_brown->drawString(g, line, MainCanvas::w / 2, ly, BitmapFont::ALIGN_CENTER);
        ly += lh;
    }
    textField->paint(g);
    Dialog::paint(g);
}

// Keys the field does not take go on to the dialog.
void TextPopup::keyPress(int32_t keyCode) {
    if (!textField->keyPressed(keyCode)) Dialog::keyPress(keyCode);
}

void TextPopup::update() {
    textField->update();
    Dialog::update();
}
