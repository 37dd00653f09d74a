/*
 * Runs one shared chat box that passes typed text to whichever listener opened it last. The open
 * methods store the listener and caption, then show the box unless a dialog is up. Text comes back
 * by two ways: the field with its send and clear commands, or the touch keyboard's callbacks. On a
 * PC, keyPress edits the field first and update then handles the send and clear keys, with
 * isBackspaceTaken keeping the two from acting on the same press.
 */
#include "app/ChatInput.h"

#include <algorithm>

#include "app/InfoBubble.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "app/TextField.h"
#include "app/UiSkin.h"
#include "app/WeakListener.h"
#include "foundation/BitmapFont.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"

namespace {
bool isDialogOpen() {
    return MainCanvas::currentDialog != nullptr;
}

void openTouchKeyboard(const std::string& title, const CommandPtr& receiver) {
    if (ChatInput::openKeyboard) ChatInput::openKeyboard(title, 0, "", receiver);
}
}  // namespace

ChatInput::ChatInput() : textField(std::make_shared<TextField>()) {
    textField->hint = "chat";
    // On a canvas 320 wide the field would be 314; on a PC it is cut to 250 and starts at x 160 -
    // 125 = 35.
    textField->width = MainCanvas::w - 6;
    if (Main::isPC) textField->width = std::min(textField->width, 250);
    textField->height = ScreenBase::rowHeight + 2;
    textField->x = MainCanvas::w / 2 - textField->width / 2;
    textField->isFocused = true;
    textField->maxLen = 80;
    if (Main::IphoneVersionApp) textField->isCaretShown = false;
}

std::shared_ptr<ChatInput> ChatInput::getInstance() {
    // The new box has no commands yet: weak_from_this is empty inside a constructor, so
    // initCommands has to be called afterwards, once the shared pointer owns the box.
    if (!instance) instance = std::make_shared<ChatInput>();
    return instance;
}

// Meant to run once per box, since each call moves the field up by another 5.
void ChatInput::initCommands() {
    const int32_t W = MainCanvas::w, H = MainCanvas::h, A = ScreenBase::cmdH;
    auto self = std::make_shared<WeakListener>(weak_from_this());
    left = std::make_shared<Command>(TextTable::okCaption, self, 8000, nullptr, 1, H - A + 1);
    right = std::make_shared<Command>(TextTable::clearCaption, self, 8001, nullptr, W - 70, H - A + 1);
    center = nullptr;
    w = textField->width + 20;
    h = textField->height + 26;
    x = W / 2 - w / 2;
    // Uses the field's y from before it moves. After both shifts the frame's top is 38 above the
    // old field position and 33 above the new one.
    y = textField->y - 18;
    left->x = x;
    right->x = x + w - 68;
    textField->y -= 5;
    y -= 20;
    h += 30;
    left->x = W / 2 - 73;
    right->x = W / 2 + 5;
    left->y = right->y = H - 30;
    // The box owns these commands, so a callback holding a shared pointer to it would form a cycle
    // and the box would never be freed.
    std::weak_ptr<ChatInput> weak = weak_from_this();
    keyboardCommand = std::make_shared<Command>();
    keyboardCommand->textCallback = [weak](const std::string& text) {
        if (auto box = weak.lock()) box->onKeyboardText(text);
    };
    promptCommand = std::make_shared<Command>();
    promptCommand->textCallback = [weak](const std::string& text) {
        if (auto box = weak.lock()) box->onPromptText(text);
    };
    if (Main::IphoneVersionApp) textField->isCaretShown = false;
}

void ChatInput::setRightCaption(const std::string& text) {
    // Null until initCommands has run.
    if (right) right->caption = text;
}

void ChatInput::open(const std::shared_ptr<ChatListener>& listener, const std::string& openCaption) {
    setRightCaption(TextTable::closeCaption);
    chatListener = listener;
    caption = openCaption;
    // With a dialog up the box is not shown, yet the listener and caption are already replaced and
    // the text is still cleared below.
    if (!isDialogOpen()) {
        isShown = true;
        textField->isFocused = true;
        if (!Main::isPC) openTouchKeyboard(title, keyboardCommand);
        textField->setFocus(true);
    }
    textField->setText("");
}

void ChatInput::showPrompt(const std::shared_ptr<ChatListener>& listener) {
    textField->setFocus(true);
    chatListener = listener;
    if (!isDialogOpen()) {
        isShown = true;
        if (!Main::isPC) openTouchKeyboard(title, promptCommand);
        textField->setFocus(true);
    }
    textField->setText("");
}

void ChatInput::openWithText(const std::shared_ptr<ChatListener>& listener, const std::string& openCaption) {
    caption = openCaption;
    showPrompt(listener);
}

void ChatInput::openPrompt(const std::shared_ptr<ChatListener>& listener, const std::string& promptTitle,
                           const std::string& hint) {
    title = promptTitle;
    textField->hint = hint;
    showPrompt(listener);
}

void ChatInput::openWithKey(int32_t key, const std::shared_ptr<ChatListener>& listener,
                            const std::string& openCaption) {
    setRightCaption(TextTable::closeCaption);
    caption = openCaption;
    // The key goes into the field first, so a key that leaves it empty neither opens the box nor
    // changes the listener, though the captions have changed by then.
    textField->keyPressed(key);
    if (!textField->text.empty() && !isDialogOpen()) {
        chatListener = listener;
        isShown = true;
    }
}

void ChatInput::close() {
    textField->setText("");
    isShown = false;
}

void ChatInput::deliver(const std::string& text) {
    // The listener is held weakly; if it is gone, the text is dropped.
    if (auto listener = chatListener.lock()) listener->onChatText(text, caption);
}

void ChatInput::perform(int32_t action, std::shared_ptr<void>) {
    if (action == 8000) {
        if (chatListener.expired()) return;
        const int64_t now = SysUtil::nowMillis();
        // One send per second: a second one 400 ms later is ignored and its text stays in the
        // field. The listener check comes first, so a send without a listener does not use up the
        // second.
        if (now - lastSendTime < 1000) return;
        lastSendTime = now;
        deliver(textField->text);
        textField->setText("");
        setRightCaption(TextTable::closeCaption);
        textField->clearKeyboardText();
    } else if (action == 8001) {
        // On an empty field the clear command hides the box and tells the listener; otherwise it
        // deletes one character.
        if (textField->text.empty()) {
            isShown = false;
            if (auto listener = chatListener.lock()) listener->onChatCancel();
        }
        textField->backspace();
    }
}

void ChatInput::onKeyboardText(const std::string& text) {
    textField->setText(text);
    // Goes straight to the listener, without the one-second limit, and leaves the box open for the
    // next message.
    deliver(text);
    textField->setText("");
    setRightCaption(TextTable::closeCaption);
}

void ChatInput::onPromptText(const std::string& text) {
    if (!chatListener.expired()) {
        textField->setText(text);
        deliver(text);
        // The field must be empty before the clear command runs, so that it takes its closing
        // branch and calls onChatCancel after the text was delivered. With text left it would only
        // delete a character.
        textField->setText("");
        textField->clearKeyboardText();
        if (right) right->perform();
    }
    isShown = false;
}

void ChatInput::keyPress(int32_t key) {
    if (isShown) {
        // Comparing the text shows whether the key really deleted something; on an empty field the
        // flag stays false and the clear key may close the box.
        const std::string before = textField->text;
        textField->keyPressed(key);
        if (key == -8 && Main::isPC && textField->text != before) isBackspaceTaken = true;
    }
    setRightCaption(textField->text.empty() ? TextTable::closeCaption : TextTable::clearCaption);
}

void ChatInput::update() {
    if (!isShown) return;
    textField->update();
    if (!Main::isPC) return;
    auto& pressed = MainCanvas::isKeyPressed;
    // Both flags are dropped even when there is no text to send, so later readers do not see this
    // press.
    if (pressed[15]) {
        if (!textField->text.empty() && left) left->perform();
        pressed[15] = false;
        pressed[25] = false;
    }
    // A backspace also raises the clear key. When the field already deleted with it, the clear key does
    // nothing more, so one press deletes one character; on an empty field the press still closes the box.
    if (pressed[14]) {
        if (!isBackspaceTaken && right) right->perform();
        pressed[14] = false;
    }
    // Reset only after the clear key was handled, so the mark does not carry over to a later
    // press.
    isBackspaceTaken = false;
}

void ChatInput::paint(DrawContext& g) {
    if (!isShown || Main::IphoneVersionApp) return;
    if (Main::isWindowsPhone) {
        InfoBubble::paintPopupFrame(g, 0, textField->y - 5, MainCanvas::w, h, -1, true);
    } else {
        InfoBubble::paintPopupFrame(g, x, y, w, h, -1, true);
    }
    if (Main::isPC) {
        if (BitmapFont::tahoma_7b_green2) {
            // The label lines up with the field's text, inside the field's frame.
            BitmapFont::tahoma_7b_green2->drawString(g, title + caption, textField->x + 5, textField->y - 17,
                                                     BitmapFont::ALIGN_LEFT);
        }
        UiSkin::paintCommandBar(g, left, center, right);
    }
    textField->paint(g);
}
