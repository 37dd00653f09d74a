/*
 * Wraps a text into lines, sizes a box for them and paints it near the bottom of the canvas. The
 * margin chosen at construction sets both the frame width and the wrap width, so the two stay in
 * step. Showing the dialog makes it the canvas's current one, and update ends it once closeTime
 * has passed.
 */
#include "app/MessageDialog.h"

#include "app/MainCanvas.h"
#include "app/UiSkin.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"

MessageDialog::MessageDialog() {
    if (MainCanvas::w <= 176) {
        margin = 10;
    } else if (MainCanvas::w > 320) {
        margin = 80;
    }
}

int32_t MessageDialog::textWidth() const {
    // Leaves 10 pixels free on each side inside the frame: a canvas of 240 with margin 35 gives
    // 150.
    return MainCanvas::w - 2 * margin - 20;
}

void MessageDialog::setText(const std::string& text) {
    lines = wrap(text, textWidth());
    const auto count = static_cast<int32_t>(lines.size());
    height = count > 4 ? lineHeight() * count + 20 : 80;
}

void MessageDialog::setInfo(const std::string& text, CommandPtr left, CommandPtr center, CommandPtr right) {
    setText(text);
    this->left = std::move(left);
    this->center = std::move(center);
    this->right = std::move(right);
    const int32_t y = MainCanvas::h - 50;
    if (this->left) this->left->x = MainCanvas::w / 2 - 73, this->left->y = y;
    if (this->center) this->center->x = MainCanvas::w / 2 - 35, this->center->y = y;
    if (this->right) this->right->x = MainCanvas::w / 2 + 5, this->right->y = y;
    // Clears the spinner too, so a caller that wants it sets isBusy after this call.
    isBusy = false;
    closeTime = -1;
}

void MessageDialog::setInfoSimple(const std::string& text) {
    setText(text);
}

void MessageDialog::show() {
    // shared_from_this needs a dialog already owned by a shared_ptr.
    MainCanvas::currentDialog = shared_from_this();
    closeTime = -1;
}

void MessageDialog::showTimedNotice() {
    setInfo(TextTable::pleaseWaitText, nullptr, nullptr, nullptr);
    MainCanvas::currentDialog = shared_from_this();
    // Must follow setInfo, which resets closeTime to -1, the value for no timeout.
    closeTime = SysUtil::nowMillis() + 5000;
}

void MessageDialog::update() {
    Dialog::update();
    if (closeTime != -1 && closeTime < SysUtil::nowMillis()) MainCanvas::endDialog();
}

void MessageDialog::paint(DrawContext& g) {
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
    // The bottom edge stays 38 pixels above the canvas's, so a taller box grows upwards.
    const int32_t top = MainCanvas::h - height - 38;
    const auto count = static_cast<int32_t>(lines.size());
    UiSkin::paintFrame(margin, top, MainCanvas::w - 2 * margin, height, g);
    int32_t ly = top + (height - lineHeight() * count) / 2;
    if (isBusy) {
        MainCanvas::paintLoadingIcon(MainCanvas::w / 2, ly - 6, g);
        ly += 6;
    } else {
        ly -= 2;
    }
    for (const auto& line : lines) {
        if (BitmapFont::tahoma_7b_brown)
            BitmapFont::tahoma_7b_brown->drawString(g, line, MainCanvas::w / 2, ly, BitmapFont::ALIGN_CENTER);
        ly += lineHeight();
    }
    Dialog::paint(g);
}
