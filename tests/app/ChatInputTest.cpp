/*
 * Types into the shared chat box through host key events and checks what reaches its listener. A
 * hosted screen stands between them: it passes key codes to the box and updates it on each tick,
 * so a soft key takes effect only after a tick. A fake clock controls the wait between two
 * accepted lines. The listener writes texts and cancels into one list, which also fixes their
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "actors/KeyboardInput.h"
#include "app/ChatInput.h"
#include "app/Dialog.h"
#include "app/HostedScreen.h"
#include "app/Main.h"
#include "app/TextField.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "support/FakeClock.h"
#include "support/FakeTouchKeyboard.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"

using platform::Key;
using testsupport::FakeClock;
using testsupport::HeadlessHost;
using testsupport::HostedScreen;

namespace {
class RecordingChatListener : public ChatListener {
  public:
    std::vector<std::string> events;
    void onChatText(const std::string& text, const std::string& caption) override {
        // Text and caption are joined with a bar, so an empty line sent under caption c appears as
        // "|c".
        events.push_back(text + "|" + caption);
    }
    void onChatCancel() override { events.push_back("cancel"); }
};

// The chat box laid out as the play screen lays it out, with a hosted screen forwarding keys and ticks.
class ChatInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The texts are set before initCommands, and three different words let the tests tell from
        // the caption what the right key will do.
        TextTable::okCaption = "OK";
        TextTable::clearCaption = "Clear";
        TextTable::closeCaption = "Close";
        // The lambda reads the chat member when it runs, not when it is made, so the box can be
        // fetched on the next line.
        auto screen = HostedScreen::install(host, [this] { chat->update(); });
        chat = ChatInput::getInstance();
        screen->onKey = [this](int32_t code) { chat->keyPress(code); };
        chat->textField->y = MainCanvas::h - chat->textField->height - 35;
        chat->initCommands();
        listener = std::make_shared<RecordingChatListener>();
    }
    void TearDown() override {
        TextTable::okCaption = TextTable::clearCaption = TextTable::closeCaption = "";
    }
    void press(Key key) {
        host.keyDown(key);
        host.keyUp(key);
    }
    void typeText(const std::string& letters) {
        // Works for characters whose key code equals the character itself, such as the small
        // letters used here.
        for (char c : letters) press(static_cast<Key>(c));
    }
    void okSoftKey() {
        press(Key::F1);
        // The key press is only noted; the box acts on it in its next update.
        host.tick();
    }

    // Built before the host, so the client runs on the fake time from its start.
    FakeClock clock;
    HeadlessHost host;
    std::shared_ptr<ChatInput> chat;
    std::shared_ptr<RecordingChatListener> listener;
};
}  // namespace

TEST_F(ChatInputTest, OksLessThanASecondApartDeliverOneLine) {
    chat->open(listener, "world");
    typeText("hi");
    okSoftKey();
    typeText("yo");
    // The time since the first OK is now 999 ms, so this one is dropped. One more millisecond
    // makes 1000, and the same OK is accepted.
    clock.advance(999);
    okSoftKey();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"hi|world"}));
    EXPECT_EQ(chat->textField->text, "yo") << "a dropped OK keeps the text";
    clock.advance(1);
    okSoftKey();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"hi|world", "yo|world"}));
    EXPECT_TRUE(chat->isShown);
    // The delivered text has left the field, and with nothing to delete the right key closes
    // again.
    EXPECT_EQ(chat->right->caption, "Close");
}

// The two ways to confirm differ on an empty field: the OK soft key sends an empty line, while
// Return sends nothing. With text in the field both deliver.
TEST_F(ChatInputTest, EmptyOkStillDeliversButTheFireKeyDoesNot) {
    chat->open(listener, "c");
    press(Key::Return);
    host.tick();
    EXPECT_TRUE(listener->events.empty());
    okSoftKey();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"|c"}));
    typeText("a");
    // The empty line counted as a delivery too, so a full second must pass before Return can send
    // the next one.
    clock.advance(1000);
    press(Key::Return);
    host.tick();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"|c", "a|c"}));
}

TEST_F(ChatInputTest, RightKeyDeletesOnTextAndClosesWithACancelWhenEmpty) {
    chat->open(listener, "c");
    typeText("ab");
    EXPECT_EQ(chat->right->caption, "Clear");
    // The first two presses take "ab" to "a" and then to empty. The third finds nothing to delete,
    // so it closes the box and reports the cancel.
    chat->right->perform();
    EXPECT_EQ(chat->textField->text, "a");
    EXPECT_TRUE(chat->isShown);
    chat->right->perform();
    chat->right->perform();
    EXPECT_FALSE(chat->isShown);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"cancel"}));
}

TEST_F(ChatInputTest, DesktopBackspaceDeletesOneCharacterPerPressAndClosesOnlyWhenEmpty) {
    chat->open(listener, "c");
    typeText("abc");
    press(Key::Backspace);
    host.tick();
    EXPECT_EQ(chat->textField->text, "ab");
    press(Key::Backspace);
    host.tick();
    // No tick may handle the deletion of the last character and the closing together; that is why
    // each press here gets a tick of its own.
    press(Key::Backspace);
    host.tick();
    EXPECT_EQ(chat->textField->text, "");
    EXPECT_TRUE(chat->isShown) << "deleting the last character keeps the box";
    EXPECT_TRUE(listener->events.empty());
    // Only this fourth press starts with an empty field, and so it is the one that closes.
    press(Key::Backspace);
    host.tick();
    EXPECT_FALSE(chat->isShown);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"cancel"}));
}

TEST_F(ChatInputTest, OpeningUnderADialogStaysHiddenButEmptiesTheField) {
    chat->textField->setText("old");
    // Any current dialog blocks the box from showing, but the old text is cleared all the same.
    MainCanvas::currentDialog = std::make_shared<Dialog>();
    chat->open(listener, "c");
    EXPECT_FALSE(chat->isShown);
    EXPECT_EQ(chat->textField->text, "");
    MainCanvas::currentDialog.reset();
}

TEST_F(ChatInputTest, OneShotPromptDeliversThenCancelsAndEndsHidden) {
    chat->openPrompt(listener, "Amount ", "number");
    EXPECT_TRUE(chat->isShown);
    EXPECT_EQ(chat->textField->hint, "number");
    // Changed after opening, to show that the delivery uses the caption held at that moment.
    chat->caption = "stat";
    // Stands for the text coming back from the prompt: it delivers the line and then cancels at
    // once, so the listener gets both events in that order.
    chat->promptCommand->setText("42");
    EXPECT_EQ(listener->events, (std::vector<std::string>{"42|stat", "cancel"}));
    EXPECT_FALSE(chat->isShown);
    EXPECT_EQ(chat->title, "Amount ");
}

TEST_F(ChatInputTest, KeysWhileHiddenOnlyChangeTheRightCaption) {
    chat->textField->setText("x");
    // Wrong on purpose for a field that holds text, so the change to "Clear" shows the key press
    // still refreshed the caption while the letter itself was ignored.
    chat->right->caption = "Close";
    chat->keyPress('z');
    EXPECT_EQ(chat->textField->text, "x");
    EXPECT_EQ(chat->right->caption, "Clear");
}

TEST_F(ChatInputTest, OnAPhoneOpeningTheBoxOpensTheTouchKeyboardForItsLine) {
    testsupport::FakeTouchKeyboard phone;
    // The desktop case comes first because the list of opened keyboards is not emptied between the
    // two, and a call from the phone case would count for it as well.
    for (bool isPC : {true, false}) {
        Main::isPC = isPC;
        // Cleared for each case, so the comparison below cannot succeed through a command left
        // from before.
        KeyboardInput::command.reset();
        chat->open(listener, "all");
        const bool opened = std::any_of(phone.opened.begin(), phone.opened.end(),
                                        [&](const auto& call) { return call.placeholder == chat->title; });
        EXPECT_EQ(opened, !isPC);
        EXPECT_EQ(KeyboardInput::command == chat->keyboardCommand, !isPC);
    }
    ASSERT_NE(KeyboardInput::command, nullptr);
    // Plays the part of the phone's keyboard finishing: its text goes straight to the listener,
    // with no OK needed.
    KeyboardInput::command->setText("hello");
    EXPECT_EQ(listener->events, std::vector<std::string>{"hello|all"});
    // Both are static and would otherwise stay set for the next test.
    KeyboardInput::command.reset();
    KeyboardInput::keyboard.reset();
}

// On the desktop the box's label starts where the field's text starts, inside the field's frame.
TEST_F(ChatInputTest, LabelLinesUpWithTheFieldsText) {
    chat->openPrompt(listener, "Enter money", "");
    ASSERT_TRUE(chat->isShown);
    chat->textField->setText("123");
    testsupport::RecordingSurface surface;
    DrawContext g;
    chat->paint(g);
    std::optional<testsupport::RecordingSurface::Call> label, typed;
    for (const auto& call : surface.callsOf(testsupport::RecordingSurface::Kind::Text)) {
        if (call.text == "Enter money") label = call;
        if (call.text == "123") typed = call;
    }
    // Both texts must have been drawn, since the values are dereferenced below.
    ASSERT_TRUE(label && typed);
    // The field's text is drawn inside its clip, relative to the clip's corner.
    float clipX = 0;
    // Keeps the corner of the last clip opened before the typed text is drawn, and stops there so
    // that later clips do not replace it.
    for (const auto& call : surface.calls) {
        if (call.kind == testsupport::RecordingSurface::Kind::BeginClip) clipX = call.rect.x;
        if (call.kind == testsupport::RecordingSurface::Kind::Text && call.text == "123") break;
    }
    // The label is drawn without that clip, so the clip's x is added to bring both into the same
    // coordinates.
    EXPECT_EQ(label->rect.x, typed->rect.x + clipX);
    chat->close();
    // The prompt replaced the title of the shared box, so the usual one is put back.
    chat->title = "Chat ";
}
