/*
 * Checks how texts from the server change the screens: command -26 brings an error dialog, command
 * -25 a line for the information bar. Messages are built in memory and delivered to the client,
 * and the effects are then read from static fields. Flags are set by hand before delivery, so a
 * flag found cleared was cleared by the message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
#include "app/AppTestSupport.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/WaitInfo.h"
#include "assistant/InfoBar.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "play/GameScreen.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"

using testsupport::MessageBuilder;

using apptest::dialogText;

TEST(ServerTextMessages, ErrorTextAtLoginShowsTheDialogAndReturnsToTheServerChoice) {
    for (bool onLogin : {true, false}) {
        // The text arrives over a connected session, so showing the start screen connects nothing new.
        testsupport::DispatchClient client;
        ASSERT_TRUE(client.connect());
        MainCanvas::loginScreen = std::make_shared<LoginScreen>();
        if (onLogin) MainCanvas::loginScreen->switchToMe();
        // In the second pass the login screen was not switched to, so the message must leave this
        // screen in place.
        const auto before = MainCanvas::currentScreen;
        LoginScreen::isWaiting = true;
        Char::isLoadingMap = true;
        WaitInfo::showWait();

        MessageBuilder(-26).writeUTF("Sai mật khẩu").deliver();
        EXPECT_EQ(dialogText(), "Sai mật khẩu") << onLogin;
        EXPECT_EQ(ServerSelectScreen::connectionState, 2);
        EXPECT_FALSE(WaitInfo::isShown);
        EXPECT_FALSE(LoginScreen::isWaiting);
        EXPECT_FALSE(Char::isLoadingMap);
        if (onLogin) {
            ASSERT_NE(MainCanvas::serverSelectScreen, nullptr);
            EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
        } else {
            EXPECT_EQ(MainCanvas::currentScreen, before);
        }
    }
}

TEST(ServerTextMessages, ErrorTextCutBeforeItsTextOnlyMarksTheConnection) {
    testsupport::DispatchClient client;
    LoginScreen::isWaiting = true;
    // The short 5 announces a text whose bytes never follow: reading fails after the connection
    // state is set but before the waiting flag is cleared.
    MessageBuilder(-26).writeShort(5).deliver();
    EXPECT_EQ(ServerSelectScreen::connectionState, 2);
    EXPECT_TRUE(LoginScreen::isWaiting);
    EXPECT_EQ(dialogText(), "");
}

TEST(ServerTextMessages, InformationLineSkipsARepeatOfTheLastLine) {
    testsupport::DispatchClient client;
    // The comparison is with the last line alone: the second Hello is dropped, the fourth text is
    // kept because Bye stands between.
    for (const char* text : {"Hello", "Hello", "Bye", "Hello"}) MessageBuilder(-25).writeUTF(text).deliver();
    EXPECT_EQ(GameScreen::infoBar->lines, (std::vector<std::string>{"Hello", "Bye", "Hello"}));
}
