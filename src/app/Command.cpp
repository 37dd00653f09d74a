/*
 * Tests the pointer against a button, draws the button, and passes its action on. isPressed
 * refreshes the focus flag that paint reads and reports a finished tap; perform then uses up the
 * pointer events and hands action and p to the listener, or to performDefault when there is none.
 * A command shows either its picture or a frame built from the shared pieces.
 */
#include "app/Command.h"

#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/SoundEffects.h"
#include "foundation/TextTable.h"

// w and h have no default in the class, so each constructor sets them here or by delegating. They
// copy the ScreenBase size at that moment.
Command::Command() : w(ScreenBase::cmdW), h(ScreenBase::cmdH) {}

Command::Command(const std::string& caption, std::shared_ptr<ActionListener> actionListener, int32_t action,
                 std::shared_ptr<void> p)
    : caption(caption),
      actionListener(std::move(actionListener)),
      action(action),
      w(ScreenBase::cmdW),
      h(ScreenBase::cmdH),
      p(std::move(p)) {}

Command::Command(const std::string& caption, int32_t action, int32_t x, int32_t y) : Command() {
    this->caption = caption;
    this->action = action;
    this->x = x;
    this->y = y;
}

Command::Command(const std::string& caption, int32_t action) : Command() {
    this->caption = caption;
    this->action = action;
}

Command::Command(const std::string& caption, int32_t action, std::shared_ptr<void> p)
    : Command(caption, nullptr, action, std::move(p)) {}

Command::Command(const std::string& caption, std::shared_ptr<ActionListener> actionListener, int32_t action,
                 std::shared_ptr<void> p, int32_t x, int32_t y)
    : Command(caption, std::move(actionListener), action, std::move(p)) {
    this->x = x;
    this->y = y;
}

// The 160 here widens the touch area; paint picks its own 160 from type 1, so the two must stay
// equal.
void Command::setWide() {
    type = 1;
    w = 160;
    halfWidth = 80;
}

void Command::setText(const std::string& text) {
    if (textCallback) textCallback(text);
}

// Focus is recomputed on each call, so a command that is no longer polled keeps its last look.
bool Command::isPressed() {
    isFocused = false;
    if (!MainCanvas::isPointerHoldIn(x, y, w, h)) return false;
    if (MainCanvas::isPointerDown) isFocused = true;
    return MainCanvas::isPointerJustRelease && MainCanvas::isPointerClick;
}

void Command::perform() {
    // The tap is used up, so no second command reacts to it in this tick.
    MainCanvas::clearPointerEvents();
    // A picture button clicks even without a caption; a text button stays silent when its caption
    // is empty or the chat caption.
    if (isClickSound && (image || (!caption.empty() && caption != TextTable::chatCaption)))
        SoundEffects::getInstance().playClickSound();
    // Such a command still clears the pointer and may click, but nobody is told.
    if (action <= 0) return;
    if (actionListener) {
        actionListener->perform(action, p);
    } else if (performDefault) {
        performDefault(action, p);
    }
}

void Command::paintButtonFrame(const std::shared_ptr<Picture>& left, const std::shared_ptr<Picture>& middle,
                               const std::shared_ptr<Picture>& right, int32_t x, int32_t y, int32_t width,
                               DrawContext& g) {
    constexpr int32_t topLeft = DrawContext::ANCHOR_TOP | DrawContext::ANCHOR_LEFT;
    // Width 76: middles at 10 to 50 cover up to 60, a 6-pixel strip fills 60 to 66, and the right
    // cap starts at 66. Width 160 leaves no rest, and the middles meet the cap at 150.
    for (int32_t offset = 10; offset <= width - 20; offset += 10) g.drawImage(middle, x + offset, y, topLeft);
    const int32_t rest = width % 10;
    if (rest > 0) g.drawRegion(middle, 0, 0, rest, 24, 0, x + width - rest - 10, y, topLeft);
    g.drawImage(left, x, y, topLeft);
    g.drawImage(right, x + width - 10, y, topLeft);
}

void Command::paintFocus(DrawContext& g) const {
    constexpr int32_t topLeft = DrawContext::ANCHOR_TOP | DrawContext::ANCHOR_LEFT;
    if (focusImage) {
        g.drawImage(focusImage, x, y, topLeft);
        return;
    }
    const std::shared_ptr<Picture> flare = flarePicture ? flarePicture() : nullptr;
    if (isFlareCentred) {
        g.drawImage(flare, x + 8, y + 8, DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    } else {
        // The menu button's flare sits further left.
        const int32_t shift = image && image == menuButtonImage ? 10 : 0;
        g.drawImage(flare, x - shift, y, topLeft);
    }
}

void Command::paint(DrawContext& g) {
    const FontPtr& font = isFocused ? BitmapFont::tahoma_7b_green2 : BitmapFont::tahoma_7b_brown;
    if (!image) {
        if (!caption.empty()) {
            // The drawn width follows type alone, not w; the caption centre below, x + 38, is half
            // of 76.
            const int32_t width = type == 1 ? 160 : 76;
            if (isFocused) {
                paintButtonFrame(focusLeft, focusMiddle, focusRight, x, y, width, g);
            } else {
                paintButtonFrame(normalLeft, normalMiddle, normalRight, x, y, width, g);
            }
        }
        if (font)
            font->drawString(g, caption, type == 1 ? x + halfWidth : x + 38, y + 7, BitmapFont::ALIGN_CENTER);
        return;
    }
    g.drawImage(image, x, y, DrawContext::ANCHOR_TOP | DrawContext::ANCHOR_LEFT);
    if (isFocused) paintFocus(g);
    // The "menu" caption is compared literally and is not drawn over its picture.
    if (font && caption != "menu")
        font->drawString(g, caption, x + image->getWidth() / 2, y + image->getHeight() / 2 - 5,
                         BitmapFont::ALIGN_CENTER);
}
