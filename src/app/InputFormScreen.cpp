/*
 * Lays out and runs a form of text fields above the play screen, which keeps being updated and
 * painted underneath. open checks the count, builds the layout from the canvas size and the
 * wrapped title, then makes the form current. The two commands come back through perform: 1 closes
 * the form and drops the shared instance, 2 sends the texts once every field is filled.
 */
#include "app/InputFormScreen.h"

#include <algorithm>

#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "app/WeakListener.h"
#include "foundation/BitmapFont.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"

namespace {
// The play screen, or none without the hook.
ScreenPtr playScreenOrNone() {
    return InputFormScreen::playScreen ? InputFormScreen::playScreen() : nullptr;
}

void returnToPlay() {
    if (const auto screen = playScreenOrNone()) screen->switchToMe();
}
}  // namespace

std::shared_ptr<InputFormScreen> InputFormScreen::getInstance() {
    if (!instance) instance = std::make_shared<InputFormScreen>();
    return instance;
}

bool InputFormScreen::open(int32_t count, const std::string& title) {
    // Checked before anything changes, so a refused request leaves a form already on display as it
    // was.
    if (count < 0 || count > MAX_FIELDS) return false;
    fieldCount = count;
    build(title);
    switchToMe();
    return true;
}

void InputFormScreen::build(const std::string& title) {
    const int32_t W = MainCanvas::w, H = MainCanvas::h;
    // At most 320 wide with at least 10 pixels free on each side: a canvas of 400 gives x 40, one
    // of 240 gives w 220 and x 10.
    w = std::min(W - 20, 320);
    x = (W - w) / 2;
    titleLines.clear();
    if (BitmapFont::tahoma_7b_brown) titleLines = BitmapFont::tahoma_7b_brown->splitFontArray(title, w - 20);
    const auto lines = static_cast<int32_t>(titleLines.size());
    // Two title lines and three fields give h 165 and y H - 225, so the box ends at H - 60 and the
    // buttons stand at H - 55. The fields then start at y + 55, y + 90 and y + 125.
    h = 20 * lines + 35 * fieldCount + 20;
    y = H - 40 - 40 * lines - 35 * fieldCount;
    fields.clear();
    for (int32_t i = 0; i < fieldCount; ++i) {
        auto field = std::make_shared<TextField>();
        field->x = x + 10;
        field->y = y + 20 * lines + 15 + 35 * i;
        field->width = w - 20;
        field->height = ScreenBase::rowHeight + 2;
        fields.push_back(field);
    }
    // The screen owns its commands, so a strong pointer back to it would form a cycle and keep it
    // alive. shared_from_this needs the screen to be held by a shared_ptr already, as getInstance
    // ensures.
    auto self = std::make_shared<WeakListener>(
        std::weak_ptr<ActionListener>(std::static_pointer_cast<InputFormScreen>(shared_from_this())));
    left = std::make_shared<Command>(TextTable::closeCaption, self, 1, nullptr, W / 2 - 85, y + h + 5);
    right = std::make_shared<Command>(TextTable::okCaption, self, 2, nullptr, W / 2 + 18, y + h + 5);
}

void InputFormScreen::switchToMe() {
    focusIndex = 0;
    ScreenBase::switchToMe();
}

void InputFormScreen::update() {
    if (const auto screen = playScreenOrNone()) screen->update();
    for (const auto& f : fields) f->update();
}

void InputFormScreen::moveFocus() {
    auto& keys = MainCanvas::isKeyPressed;
    const auto n = static_cast<int32_t>(fields.size());
    if (keys[2]) {
        // Focus wraps at both ends: with three fields, up from 0 goes to 2 and down from 2 goes to
        // 0.
        focusIndex = focusIndex <= 0 ? n - 1 : focusIndex - 1;
    } else if (keys[8]) {
        focusIndex = focusIndex >= n - 1 ? 0 : focusIndex + 1;
    } else {
        return;
    }
    MainCanvas::clearKeyPressed();
    for (int32_t i = 0; i < n; ++i) {
        TextField& f = *fields[static_cast<size_t>(i)];
        f.setFocus(i == focusIndex);
        if (MainCanvas::isPointerJustRelease && MainCanvas::isPointerHoldIn(f.x, f.y, f.width, f.height)) {
            focusIndex = i;
            break;
        }
    }
}

void InputFormScreen::updateKey() {
    // Runs before the base class: a key that moved the focus is cleared by then and does not act a
    // second time.
    moveFocus();
    ScreenBase::updateKey();
    MainCanvas::clearKeyPressed();
}

void InputFormScreen::keyPress(int32_t keyCode) {
    const auto focused =
        std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f->isFocused; });
    // With no focused field the key is dropped.
    if (focused != fields.end()) (*focused)->keyPressed(keyCode);
}

void InputFormScreen::paint(DrawContext& g) {
    if (const auto screen = playScreenOrNone()) screen->paint(g);
    InfoBubble::paintPopupFrame(g, x, y, w, h, -1, true);
    if (const auto& font = BitmapFont::tahoma_7b_green2) {
        for (size_t k = 0; k < titleLines.size(); ++k) {
            font->drawString(g, titleLines[k], MainCanvas::w / 2, y + 15 + 20 * static_cast<int32_t>(k),
                             BitmapFont::ALIGN_CENTER);
        }
    }
    for (const auto& f : fields) f->paint(g);
    ScreenBase::paint(g);
}

void InputFormScreen::submit() {
    // One empty field stops the sending and the form stays as it is. A form with no fields passes
    // and sends an empty list.
    const bool anyEmpty =
        std::any_of(fields.begin(), fields.end(), [](const auto& f) { return f->text.empty(); });
    if (anyEmpty) {
        MainCanvas::startOKDialog(TextTable::fillAllFieldsText);
        return;
    }
    std::vector<std::string> texts;
    for (const auto& f : fields) texts.push_back(f->text);
    RequestSender::getInstance().sendInputForm(texts);
    returnToPlay();
}

void InputFormScreen::perform(int32_t action, std::shared_ptr<void>) {
    if (action == 1) {
        // The instance is released last, as that may destroy this object; touch no member
        // afterwards.
        returnToPlay();
        instance.reset();
    } else if (action == 2) {
        submit();
    }
}
