#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/Dialog.h"

// The canvas's one message box: a wrapped text framed above the command bar, up to three commands,
// an optional spinner and an optional close after five seconds.
class MessageDialog : public Dialog {
  public:
    MessageDialog();

    std::vector<std::string> lines;
    bool isBusy = false;
    int32_t height = 0;
    int32_t margin = 35;
    int64_t closeTime = -1;

    void setInfo(const std::string& text, CommandPtr left, CommandPtr center, CommandPtr right);
    // Only the text: the commands, the spinner and the close time stay.
    void setInfoSimple(const std::string& text);
    void showTimedNotice();

    void paint(DrawContext& g) override;
    void update() override;
    void show() override;

    // Width the text is wrapped to.
    int32_t textWidth() const;

  private:
    void setText(const std::string& text);
};
