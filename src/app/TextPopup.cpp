#include "app/TextPopup.h"

#include "app/MainCanvas.h"
#include "login/TextTable.h"

namespace {
constexpr int32_t fieldHeight = 27;
}

TextPopup::TextPopup() : textField(std::make_shared<TextField>()) {}

void TextPopup::show(const std::string& text, CommandPtr command, int32_t inputType) {
    textField->setText("");
    textField->setInputType(inputType);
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

void TextPopup::show() {
    MainCanvas::currentDialog = shared_from_this();
}

void TextPopup::paint(DrawContext& g) {
    // The prompt lines are drawn above the field once the font handles land.
    textField->paint(g);
    Dialog::paint(g);
}

void TextPopup::keyPress(int32_t keyCode) {
    if (!textField->keyPressed(keyCode)) Dialog::keyPress(keyCode);
}

void TextPopup::update() {
    textField->update();
    Dialog::update();
}
