/*
 * Runs a one-line prompt with a countdown. show fills it and starts the clock, update places the
 * box and its button and counts down, and paint draws at the position update left. At zero the
 * prompt leaves GameScreen's slot without performing either command.
 */
#include "play/ConfirmDialog.h"

#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/MarqueeText.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/Picture.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "play/GameScreen.h"

namespace {
void giveRoundButton(Command& c) {
    c.image = GameScreen::roundButtonPicture;
    c.focusImage = GameScreen::roundButtonFocusPicture;
    if (c.image) {
        c.w = c.image->getWidth();
        c.h = c.image->getHeight();
    }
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
    // One second per three characters, but at least 15: 44 characters give 15 s, 45 also give 15,
    // and 90 give 30.
    secondsLeft = length < 45 ? 15 : length / 3;
    MarqueeText::reset();
}

void ConfirmDialog::update() {
    if (lines.empty()) return;
    x = MainCanvas::w - width - 5;
    y = 45;
    // At the default width of 120, a canvas wider than 325 px moves the box up to y 5 and leaves
    // 55 px free at its right.
    if (width + 155 < MainCanvas::w - 50) {
        x = MainCanvas::w - width - 55;
        y = 5;
    }
    if (acceptCommand) {
        acceptCommand->x = x - 35;
        acceptCommand->y = y;
    }
    now = SysUtil::nowMillis();
    // Each pass takes off at most one second, however late it comes, so the count cannot skip 0,
    // which the equality test below needs.
    if (now - lastTick > 999) {
        lastTick = now;
        secondsLeft -= 1;
    }
    if (secondsLeft == 0) {
        auto screen = GameScreen::instance;
        // A prompt already replaced in the slot must not remove its successor.
        if (!screen || screen->confirmDialog.get() != this) return;
        // The slot may hold the only reference: keep this prompt alive until the update returns.
        const auto self = std::move(screen->confirmDialog);
    }
}

void ConfirmDialog::paint(DrawContext& g) {
    InfoBubble::paintPopupFrame(g, x, y, width, height, 0xFFFFFF, false);
    if (lines.empty()) return;
    MarqueeText::paint(g, lines.front(), x + 5, y + height / 2 - 4, width - 10, height, BitmapFont::tahoma_7);
    const std::string seconds = std::to_string(secondsLeft);
    // On touch the seconds stand under the accept button, so without that command no count is
    // drawn.
    if (MainCanvas::isTouch) {
        if (!acceptCommand) return;
        acceptCommand->paint(g);
        if (BitmapFont::tahoma_7_yellow && BitmapFont::tahoma_7_grey)
            BitmapFont::tahoma_7_yellow->drawStringShadow(
                g, seconds, acceptCommand->x + acceptCommand->w / 2, acceptCommand->y + acceptCommand->h + 5,
                BitmapFont::ALIGN_CENTER, BitmapFont::tahoma_7_grey);
        return;
    }
    // The device always has a full keyboard, so the hint names Y.
    if (BitmapFont::tahoma_7b_blue)
        BitmapFont::tahoma_7b_blue->drawString(g, TextTable::acceptHintY + seconds + ")", x + width / 2,
                                               y + height - 6, BitmapFont::ALIGN_CENTER);
}
