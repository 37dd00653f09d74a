#include "app/ConfirmDialog.h"

#include "app/MainCanvas.h"
#include "app/MarqueeText.h"
#include "foundation/CodePoints.h"
#include "foundation/SysUtil.h"
#include "play/GameScreen.h"

namespace {
void giveRoundButton(Command& c) {
    c.image = GameScreen::roundButtonPicture;
    c.focusImage = GameScreen::roundButtonFocusPicture;
    // Sized from the picture once the picture class lands; until then the default touch box stays.
}
}  // namespace

void ConfirmDialog::show(const std::string& text, CommandPtr accept, CommandPtr second) {
    lines = {text};
    acceptCommand = std::move(accept);
    secondCommand = std::move(second);
    height = 29;
    if (acceptCommand) giveRoundButton(*acceptCommand);
    if (secondCommand) giveRoundButton(*secondCommand);
    lastTick = SysUtil::nowMillis();
    const auto length = static_cast<int32_t>(CodePoints::count(text));
    secondsLeft = length < 45 ? 15 : length / 3;
    MarqueeText::reset();
}

void ConfirmDialog::update() {
    if (lines.empty()) return;
    x = MainCanvas::w - width - 5;
    y = 45;
    if (width + 155 < MainCanvas::w - 50) {
        x = MainCanvas::w - width - 55;
        y = 5;
    }
    if (acceptCommand) {
        acceptCommand->x = x - 35;
        acceptCommand->y = y;
    }
    now = SysUtil::nowMillis();
    if (now - lastTick > 999) {
        lastTick = now;
        secondsLeft -= 1;
    }
    if (secondsLeft == 0) {
        auto screen = GameScreen::instance;
        if (screen && screen->confirmDialog.get() == this) screen->confirmDialog.reset();
    }
}

void ConfirmDialog::paint(DrawContext&) {
    // The popup frame, the scrolling text and the countdown are drawn once the drawing members land.
}
