#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Dialog.h"
#include "app/TextField.h"

// Asks for a line of text: a wrapped prompt, a text field, Close and one caller-supplied command.
class TextPopup : public Dialog {
  public:
    TextPopup();

    std::vector<std::string> lines;
    std::shared_ptr<TextField> textField;
    int32_t margin = 10;

    // Fills the popup and makes it the current dialog. The private-password prompts mask their text.
    void show(const std::string& text, CommandPtr command, int32_t inputType);
    void show() override;
    void paint(DrawContext& g) override;
    void keyPress(int32_t keyCode) override;
    void update() override;
};
