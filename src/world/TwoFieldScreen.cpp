/*
 * Lays out a two-field form once in its constructor, then runs it on top of the game screen, which
 * it keeps updating and painting underneath. Keys go to the focused field and then to the base
 * screen, whose commands come back through perform. A successful submit sends both texts and
 * closes. close drops the shared instance, which may be the last owner, so code that runs after a
 * command must not rely on the form still existing unless it holds its own reference.
 */
#include "world/TwoFieldScreen.h"

#include <algorithm>

#include "app/Command.h"
#include "app/InfoBubble.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "login/ScreenListener.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"

namespace {
constexpr int32_t kLineHeight = 20;

std::unique_ptr<TextField> makeField(const std::string& title, int32_t x, int32_t y, int32_t width) {
    auto field = std::make_unique<TextField>("", 500, TextField::TYPE_ANY);
    field->x = x;
    field->y = y;
    field->width = width;
    field->height = ScreenBase::rowHeight + 2;
    field->hint = title;
    // Without touch each field starts focused, and the constructor then unfocuses the code field
    // so that typing goes to the serial. With touch neither starts focused.
    field->setFocus(!MainCanvas::isTouch);
    return field;
}
}  // namespace

std::shared_ptr<TwoFieldScreen> TwoFieldScreen::getInstance() {
    if (!instance) instance = std::make_shared<TwoFieldScreen>();
    return instance;
}

TwoFieldScreen::TwoFieldScreen() : listener(std::make_shared<ScreenListener>(this)) {
    width = std::min(MainCanvas::w - 20, 320);
    x = (MainCanvas::w - width) / 2;
    if (BitmapFont::tahoma_7b_green2) {
        promptLines = BitmapFont::tahoma_7b_green2->splitFontArray(TextTable::payCardsText, width - 20);
    } else {
        // Without the font the text stays one unsplit line. paint skips the prompt in that case,
        // but the line still counts in the layout.
        promptLines = {TextTable::payCardsText};
    }
    const auto lines = static_cast<int32_t>(promptLines.size());
    // The bottom edge stays 40 pixels above the screen's end however many lines there are, and the
    // box grows upwards. With h 400 and two lines, y is 230, height 130, and the fields sit at 285
    // and 320.
    y = MainCanvas::h - lines * kLineHeight - 130;
    height = lines * kLineHeight + 90;
    const int32_t fieldY = y + lines * kLineHeight + 15;
    serialField = makeField(TextTable::serialNumberText, x + 10, fieldY, width - 20);
    codeField = makeField(TextTable::cardCodeText, x + 10, fieldY + 35, width - 20);
    codeField->setFocus(false);
    left = std::make_shared<Command>(TextTable::closeCaption, listener, ACTION_CLOSE, nullptr);
    center = std::make_shared<Command>(TextTable::payCardText, listener, ACTION_OK, nullptr);
    if (MainCanvas::isTouch) {
        left->x = MainCanvas::w / 2 - 85;
        center->x = MainCanvas::w / 2 + 18;
        left->y = center->y = y + height + 5;
    } else {
        // The right command clears the focused field, and focusFields swaps it when the focus
        // moves.
        right = serialField->clearCommand;
    }
}

TwoFieldScreen::~TwoFieldScreen() {
    listener->detach();
}

void TwoFieldScreen::switchToMe() {
    focusIndex = 0;
    ScreenBase::switchToMe();
}

void TwoFieldScreen::update() {
    // The form does not pause the game: its screen is updated on each tick, if there is one.
    if (const auto game = GameScreen::instance) game->update();
    serialField->update();
    codeField->update();
}

void TwoFieldScreen::keyPress(int32_t keyCode) {
    if (serialField->isFocused) {
        serialField->keyPressed(keyCode);
    } else if (codeField->isFocused) {
        codeField->keyPressed(keyCode);
    }
    // The base screen gets the key as well, even when a field has already taken it.
    ScreenBase::keyPress(keyCode);
}

// Brings both fields and the right command in line with focusIndex, so at most one field has the
// focus afterwards.
void TwoFieldScreen::focusFields() {
    serialField->setFocus(focusIndex == 0);
    codeField->setFocus(focusIndex == 1);
    if (!MainCanvas::isTouch) right = focusIndex == 0 ? serialField->clearCommand : codeField->clearCommand;
}

void TwoFieldScreen::updateKey() {
    auto& keys = MainCanvas::isKeyPressed;
    const bool up = keys.at(Main::isPC ? 21 : 2);
    const bool down = !up && keys.at(Main::isPC ? 22 : 8);
    // Up wraps from the serial to the code field, while down stops at the code field. If both are
    // pressed, up wins.
    if (up) focusIndex = focusIndex == 0 ? 1 : focusIndex - 1;
    if (down) focusIndex = 1;
    if (up || down) {
        // Cleared before the base class runs, so the same press is not handled a second time
        // there.
        MainCanvas::clearKeyPressed();
        focusFields();
    }
    if (MainCanvas::isPointerJustRelease) {
        if (MainCanvas::isPointerHoldIn(serialField->x, serialField->y, serialField->width,
                                        serialField->height)) {
            // A tap records which field was hit, so a later up or down starts from that one.
            focusIndex = 0;
        } else if (MainCanvas::isPointerHoldIn(codeField->x, codeField->y, codeField->width,
                                               codeField->height)) {
            focusIndex = 1;
        }
    }
    [[maybe_unused]] const auto self = shared_from_this();  // a command may close the form
    ScreenBase::updateKey();
    MainCanvas::clearKeyPressed();
}

void TwoFieldScreen::paint(DrawContext& g) {
    if (const auto game = GameScreen::instance) game->paint(g);
    // The game paints shifted by its camera, while the form uses plain screen coordinates.
    MainCanvas::resetTranslate(g);
    InfoBubble::paintPopupFrame(g, x, y, width, height, -1, true);
    if (const auto& font = BitmapFont::tahoma_7b_green2) {
        for (size_t i = 0; i < promptLines.size(); ++i) {
            font->drawString(g, promptLines[i], MainCanvas::w / 2,
                             y + 15 + kLineHeight * static_cast<int32_t>(i), BitmapFont::ALIGN_CENTER);
        }
    }
    serialField->paint(g);
    codeField->paint(g);
    ScreenBase::paint(g);
}

void TwoFieldScreen::perform(int32_t action, std::shared_ptr<void>) {
    if (action == ACTION_OK) {
        submit();
    } else if (action == ACTION_CLOSE) {
        close();
    }
}

// The first empty field, serial before code, brings up a message and leaves the form open with its
// texts intact.
void TwoFieldScreen::submit() {
    const std::string serial = serialField->getText();
    const std::string code = codeField->getText();
    if (serial.empty()) {
        MainCanvas::startOKDialog(TextTable::enterSerialText);
        return;
    }
    if (code.empty()) {
        MainCanvas::startOKDialog(TextTable::enterCardCodeText);
        return;
    }
    RequestSender::getInstance().sendTwoTexts(serial, code);
    // Kept last, since dropping the instance can leave the form alive just through the reference
    // held in updateKey.
    close();
}

// Static, so it needs no member after the instance is gone. The game screen takes over first, and
// then the form is released.
void TwoFieldScreen::close() {
    GameScreen::getInstance()->switchToMe();
    instance = nullptr;
}
