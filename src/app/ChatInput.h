#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/ActionListener.h"
#include "app/ChatListener.h"
#include "app/Command.h"

class DrawContext;
class TextField;

// The one chat text box: a framed field near the bottom of the screen with OK and Clear/Close.
// What is entered goes to the listener with the caption given at opening.
class ChatInput : public ActionListener, public std::enable_shared_from_this<ChatInput> {
  public:
    ChatInput();

    static inline std::shared_ptr<ChatInput> instance;
    static std::shared_ptr<ChatInput> getInstance();

    // Opens the on-screen keyboard (placeholder, kind, text, receiver) where there is no desktop keyboard;
    // the game's start-up sets it (see Main::installHooks).
    static inline std::function<void(const std::string&, int32_t, const std::string&, const CommandPtr&)>
        openKeyboard;

    std::shared_ptr<TextField> textField;
    bool isShown = false;
    std::weak_ptr<ChatListener> chatListener;  // owners outlive the box's use of them
    int64_t lastSendTime = 0;
    CommandPtr left;             // OK, 8000
    CommandPtr keyboardCommand;  // receives the keyboard's text
    CommandPtr right;            // Clear or Close, 8001
    CommandPtr center;
    int32_t x = 0, y = 0, w = 0, h = 0;
    CommandPtr promptCommand;  // receives a one-shot prompt's text
    std::string caption;
    std::string title = "Chat ";

    void initCommands();
    void open(const std::shared_ptr<ChatListener>& listener, const std::string& caption);
    void openWithText(const std::shared_ptr<ChatListener>& listener, const std::string& caption);
    void openPrompt(const std::shared_ptr<ChatListener>& listener, const std::string& title,
                    const std::string& hint);
    void openWithKey(int32_t key, const std::shared_ptr<ChatListener>& listener, const std::string& caption);
    void close();
    void perform(int32_t action, std::shared_ptr<void> p) override;
    void keyPress(int32_t key);
    void update();
    void paint(DrawContext& g);
    void onKeyboardText(const std::string& text);
    void onPromptText(const std::string& text);

  private:
    // Desktop: the field itself took this tick's backspace, so the clear key's flag deletes nothing more.
    bool isBackspaceTaken = false;
    void showPrompt(const std::shared_ptr<ChatListener>& listener);
    void setRightCaption(const std::string& text);
    void deliver(const std::string& text);
};
