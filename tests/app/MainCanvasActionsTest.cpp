/*
 * Checks what the canvas does for its numbered actions and message dialogs, from the private
 * password to NPC menu choices and the reset to the login screen. A test sets up the static state
 * an action reads, such as the popup's text, the menu's selected row or the focused NPC, and then
 * calls perform. The result is read from the messages recorded by the main session, the current
 * dialog or the info bar. Much of this state is static and outlives a test, so TearDown resets it
 * and runs the base fixture's part last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/ChatBubble.h"
#include "actors/EffectManager.h"
#include "actors/Npc.h"
#include "app/AppTestSupport.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/TextField.h"
#include "app/TextPopup.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "foundation/BitmapFont.h"
#include "foundation/TextTable.h"
#include "net/RequestSenderFixture.h"
#include "platform/Thread.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "world/GuideHand.h"
#include "world/NpcTextBubble.h"

using requesttest::Bytes;

namespace {
class CanvasActions : public requesttest::RequestSenderFixture {
  protected:
    void SetUp() override {
        RequestSenderFixture::SetUp();
        canvas = apptest::makeBareCanvas();
        MainCanvas::inputPopup = std::make_shared<TextPopup>();
        MainCanvas::currentScreen = std::make_shared<ScreenBase>();
    }
    void TearDown() override {
        // A new bar takes the place of the old one, so later tests find an empty bar instead of a
        // null pointer.
        GameScreen::infoBar = std::make_shared<InfoBar>();
        GameScreen::clearInstance();
        Char::clearOwnCharacter();
        testsupport::HeadlessHost::resetClientState();
        RequestSenderFixture::TearDown();
    }
    // Compares with the message dialog itself, so an open input popup does not count.
    bool dialogOpen() const { return MainCanvas::currentDialog == MainCanvas::messageDialog; }
    std::shared_ptr<MainCanvas> canvas;
};
}  // namespace

TEST_F(CanvasActions, WaitAndShortageTextsGoToTheInfoBarWhilePlaying) {
    struct Case {
        const char* text;
        bool onPlayScreen;
        bool autoMode;
        bool dialog;
        size_t barLines;
    };
    // A matching text avoids the dialog when either the play screen is current or auto mode is on.
    // The fourth case has neither and gets the dialog, and the last has a text that does not
    // match. The second text is swallowed: it opens no dialog and adds no line to the bar.
    const Case cases[] = {
        {"Bạn không đủ vàng", true, false, false, 1},
        {"KHÔNG thể đổi khu vực trong map này ", true, false, false, 0},
        {"Chờ 5 giây", false, true, false, 1},
        {"Bạn không đủ vàng", false, false, true, 0},
        {"Welcome", true, false, true, 0},
    };
    for (const Case& c : cases) {
        MainCanvas::currentDialog.reset();
        GameScreen::infoBar = std::make_shared<InfoBar>();
        MainCanvas::currentScreen =
            c.onPlayScreen ? GameScreen::getInstance() : std::make_shared<ScreenBase>();
        AutoAssistant::isAutoMode = c.autoMode;
        // Cleared for each case, so a value of 30 afterwards was set by this call. That happens
        // whenever the dialog is held back, even if the bar gets no line.
        AutoAssistant::lagCountdown = 0;
        MainCanvas::startOKDialog(c.text);
        EXPECT_EQ(dialogOpen(), c.dialog) << c.text;
        EXPECT_EQ(GameScreen::infoBar->lines.size(), c.barLines) << c.text;
        EXPECT_EQ(AutoAssistant::lagCountdown, c.dialog ? 0 : 30) << c.text;
    }
}

TEST_F(CanvasActions, PrivatePasswordNeedsSixDigits) {
    struct Case {
        const char* typed;
        std::vector<Bytes> sent;
        std::string message;
    };
    // One case for each outcome: too short, accepted, and the right length but with letters in it.
    // Just the accepted one sends a message.
    const Case cases[] = {
        {"12345", {}, "Password must be 6 characters length."},
        {"123456", {requesttest::cat({requesttest::B(37), requesttest::I(123456)})}, ""},
        {"12ab56", {}, "Enter number for private password only."},
    };
    for (const Case& c : cases) {
        main.clear();
        MainCanvas::currentDialog.reset();
        // The text is set on the field directly, so the check in perform is tested apart from
        // limits on typing.
        MainCanvas::inputPopup->textField->setText(c.typed);
        canvas->perform(888361, nullptr);
        std::vector<Bytes> payloads;
        for (const auto& s : main.sent()) payloads.push_back(s.payload);
        EXPECT_EQ(payloads, c.sent) << c.typed;
        EXPECT_EQ(dialogOpen(), !c.message.empty()) << c.typed;
        std::string shown;
        for (const auto& line : MainCanvas::messageDialog->lines) shown += (shown.empty() ? "" : " ") + line;
        // The dialog object is kept between cases and can still hold the text of an earlier one,
        // so the text is compared only where a message is expected.
        if (!c.message.empty()) {
            EXPECT_EQ(shown, c.message);
        }
        // The typed password is dropped in all three cases, including the refused ones.
        EXPECT_TRUE(MainCanvas::inputPopup->textField->getText().empty()) << c.typed;
    }
}

TEST_F(CanvasActions, OnlyPlainWebAddressesAreOpened) {
    std::vector<std::string> opened;
    GameApp::onPlatformRequest = [&](const std::string& url) { opened.push_back(url); };
    // These fail for different reasons: another scheme, a space or line break inside, an empty
    // text, or nothing after the scheme.
    const std::vector<std::string> refused{"file:///etc/passwd",
                                           "javascript:alert(1)",
                                           "http://a b",
                                           "https://x\n",
                                           "ftp://host",
                                           "",
                                           "http://"};
    for (const auto& url : refused) canvas->perform(8881, std::make_shared<std::string>(url));
    // A null payload is accepted and opens nothing.
    canvas->perform(8881, nullptr);
    EXPECT_TRUE(opened.empty());
    canvas->perform(8881, std::make_shared<std::string>("https://example.org/news?id=1"));
    // The case of the scheme does not matter, and the address is passed on exactly as it was
    // given.
    canvas->perform(8881, std::make_shared<std::string>("HTTP://example.org"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/news?id=1", "HTTP://example.org"}));
    EXPECT_EQ(MainCanvas::currentDialog, nullptr);
}

TEST_F(CanvasActions, NpcMenuRowSendsItsChoiceOrOpensTheSubMenu) {
    MainCanvas::menu = std::make_shared<CommandMenu>();
    MainCanvas::menu->selected = 3;
    using Row = std::vector<std::string>;
    // Without a focused NPC nothing happens.
    canvas->perform(88820, std::make_shared<Row>(Row{"Only"}));
    EXPECT_TRUE(main.sent().empty());

    auto npc = std::make_shared<Npc>();
    npc->npcTemplate = std::make_shared<NpcTemplate>();
    npc->npcTemplate->npcTemplateId = 7;
    Char::getOwnCharacter()->npcFocus = npc;
    // A row with nothing but its caption has no sub-menu, so the choice is sent at once. The
    // payload is the NPC's template number 7, the selected row 3 and a 0.
    canvas->perform(88820, std::make_shared<Row>(Row{"Only"}));
    ASSERT_EQ(main.sent().size(), 1u);
    EXPECT_EQ(main.sent().front().command, 22);
    EXPECT_EQ(main.sent().front().payload, (Bytes{7, 3, 0}));

    main.clear();
    // Strings after the caption make a sub-menu, so the menu opens and nothing is sent yet.
    canvas->perform(88820, std::make_shared<Row>(Row{"Caption", "First", "Second"}));
    EXPECT_TRUE(main.sent().empty());
    EXPECT_TRUE(MainCanvas::menu->isShown);
    // The reset hides the menu again.
    canvas->doResetToLoginScr(nullptr);
    EXPECT_FALSE(MainCanvas::menu->isShown);
}

TEST_F(CanvasActions, NpcChoicesShowAnEmptyBubbleOverTheFocusedNpcFirst) {
    MainCanvas::menu = std::make_shared<CommandMenu>();
    MainCanvas::menu->selected = 2;
    auto npc = std::make_shared<Npc>();
    npc->npcTemplate = std::make_shared<NpcTemplate>();
    npc->npcTemplate->npcTemplateId = 9;
    Char::getOwnCharacter()->npcFocus = npc;
    struct Case {
        int32_t action;
        std::shared_ptr<void> p;
        Bytes payload;
    };
    // The first two actions send the template number 9, the selected row 2 and a 0. The third
    // takes the number it was given, 4, as the choice and puts the selected row after it.
    const Case cases[] = {
        {88817, nullptr, {9, 2, 0}},
        {88822, nullptr, {9, 2, 0}},
        {88821, std::make_shared<int32_t>(4), {9, 4, 2}},
    };
    for (const Case& c : cases) {
        main.clear();
        // Removes the bubble of the case before, so the one found after perform must be new.
        Char::npcBubble.reset();
        canvas->perform(c.action, c.p);
        ASSERT_NE(Char::npcBubble, nullptr) << c.action;
        EXPECT_EQ(Char::npcBubble->npc, npc) << c.action;
        ASSERT_TRUE(Char::npcBubble->pages) << c.action;
        EXPECT_EQ(Char::npcBubble->pages->at(0), "") << c.action;
        EXPECT_EQ(Char::npcBubble->timeout, 1) << c.action;
        ASSERT_EQ(main.sent().size(), 1u) << c.action;
        EXPECT_EQ(main.sent().front().command, 22) << c.action;
        EXPECT_EQ(main.sent().front().payload, c.payload) << c.action;
    }
    // The bubble is static and refers to the NPC made here, so it is dropped with the test.
    Char::npcBubble.reset();
}

TEST_F(CanvasActions, ResetEmptiesTheBarsTheGuideAndTheEffects) {
    BitmapFont::init();
    // Everything the reset should empty is filled first. Otherwise the checks after it would pass
    // on state that was empty all along.
    GameScreen::chatBar = std::make_shared<InfoBar>();
    GameScreen::chatBar->bubble->addMessage("hi", 0, nullptr, false);
    GameScreen::chatBar->replyCommand = std::make_shared<Command>();
    GuideHand::visible = true;
    MainCanvas::isLoadingMap = true;
    EffectManager::addEffect(std::make_shared<Effect>(19, 0, 0, 2, 1, -1));
    canvas->doResetToLoginScr(nullptr);
    EXPECT_FALSE(MainCanvas::isLoadingMap);
    EXPECT_EQ(GameScreen::chatBar->bubble->queue.size(), 0);
    EXPECT_EQ(GameScreen::chatBar->replyCommand, nullptr);
    EXPECT_FALSE(GuideHand::visible);
    EXPECT_EQ(EffectManager::effects.size(), 0);
    // TearDown renews just the info bar, so this test replaces the chat bar itself.
    GameScreen::chatBar = std::make_shared<InfoBar>();
}

TEST_F(CanvasActions, CancelDialogsShowTheSpinnerAndOkDialogsDoNot) {
    MainCanvas::startCancelDialogWithId("Message delivered", 0);
    ASSERT_TRUE(dialogOpen());
    EXPECT_TRUE(MainCanvas::messageDialog->isBusy);
    EXPECT_EQ(MainCanvas::messageDialog->center->caption, "Cancel");
    EXPECT_EQ(MainCanvas::messageDialog->center->action, 8882);
    // Both calls use the same dialog object, so the OK dialog has to switch off the spinner left
    // on by the cancel dialog. Opening it second is what tests that.
    MainCanvas::startOKDialog("Welcome");
    EXPECT_FALSE(MainCanvas::messageDialog->isBusy);
}
