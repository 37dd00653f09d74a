/*
 * Tests the login screen's rules one by one: which stored or typed values are sent, what stays in
 * the record store, how registration input is judged and when timed steps run. The base fixture
 * supplies a start screen, a server and a capture of sent messages, and showLogin() opens a new
 * LoginScreen on top. Tests call its methods or commands directly, then compare records, dialog
 * text and captured payloads. Several flags are static and outlive a screen, so tests set or reset
 * them around their checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "app/TextField.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundEffects.h"
#include "login/LoginScreen.h"
#include "login/StartScreenTestSupport.h"
#include "net/GameSession.h"
#include "net/RequestSenderFixture.h"
#include "panel/TabPanel.h"
#include "support/FakeClock.h"

namespace {
using logintest::bytesOf;
using logintest::StartScreenFixture;
using requesttest::B;
using requesttest::Bytes;
using requesttest::cat;
using requesttest::UTF;


class LoginScreenTest : public StartScreenFixture {
  protected:
    void SetUp() override {
        StartScreenFixture::SetUp();
        ServerSelectScreen::parseServerList(oneServer());
        // Cleared last, so that a test counts only messages sent after the set-up.
        capture.clear();
    }
    std::shared_ptr<LoginScreen> showLogin() {
        // A new screen takes its fields and options from the records, so calling this again shows
        // what an earlier screen saved.
        auto login = std::make_shared<LoginScreen>();
        MainCanvas::loginScreen = login;
        login->switchToMe();
        return login;
    }
    // The record is deleted first, so nullopt means no record at all and "" a record with empty
    // text. doLogin() treats the two differently for the password.
    static void store(const char* key, const std::optional<std::string>& value) {
        RecordStore::deleteRecord(key);
        if (value) RecordStore::saveString(key, *value);
    }
};
}  // namespace

TEST_F(LoginScreenTest, DoLoginSendsTheStoredAccountOrTheGuestName) {
    struct Case {
        std::optional<std::string> account, password, guest;
        Bytes sent;  // empty: nothing is sent
        int32_t focusIndex;
    };
    // With no usable account the guest name is sent, with "a" in the password's place and a
    // closing byte 1. An account with an empty password sends nothing and moves the focus to the
    // password, index 1; with no password record the focus stays at 0.
    const Case cases[] = {
        {"player", "pw", std::nullopt, cat({B(0), UTF("player"), UTF("pw"), UTF("2.2.5"), B(0)}), 0},
        {std::nullopt, std::nullopt, "guest7", cat({B(0), UTF("guest7"), UTF("a"), UTF("2.2.5"), B(1)}), 0},
        {"", "pw", "guest7", cat({B(0), UTF("guest7"), UTF("a"), UTF("2.2.5"), B(1)}), 0},
        {"player", "", std::nullopt, {}, 1},
        {"player", std::nullopt, std::nullopt, {}, 0},
        {std::nullopt, "pw", std::nullopt, {}, 0},
        {std::nullopt, "pw", "", {}, 0},
    };
    for (const Case& c : cases) {
        store("acc", c.account);
        store("pass", c.password);
        store("userAo0", c.guest);
        capture.clear();
        const auto login = showLogin();
        login->doLogin();
        const auto sent = capture.withCommand(-29);
        const std::string label = c.account.value_or("(none)") + "/" + c.guest.value_or("(none)");
        if (c.sent.empty()) {
            EXPECT_TRUE(sent.empty()) << label;
        } else {
            ASSERT_EQ(sent.size(), 1u) << label;
            EXPECT_EQ(bytesOf(sent.front().payload), c.sent) << label;
            // The last byte expected is the login type, so it also tells whether guestLogin must
            // be set.
            EXPECT_EQ(login->guestLogin, c.sent.back() == 1) << label;
            EXPECT_TRUE(Char::isLoadingMap) << label;
        }
        EXPECT_EQ(login->focusIndex, c.focusIndex) << label;
        EXPECT_EQ(login->passwordField->isFocused, c.focusIndex == 1) << label;
        // Reset because the flag is static: left true, it would let the next case pass on the
        // strength of this login.
        Char::isLoadingMap = false;
    }
}

TEST_F(LoginScreenTest, OkStoresTheTypedAccountTrimmedAndReturnsToTheStartScreen) {
    const auto login = showLogin();
    // Trimming leaves an empty account, which is stored as such, and turns the password into "pw".
    login->accountField->setText("   ");
    login->passwordField->setText(" pw ");
    login->perform(2008, nullptr);
    EXPECT_EQ(RecordStore::loadString("acc"), "");
    EXPECT_EQ(RecordStore::loadString("pass"), "pw");
    EXPECT_EQ(MainCanvas::currentScreen, screen);
    // An account of blanks counts as none.
    capture.clear();
    showLogin()->doLogin();
    EXPECT_TRUE(capture.withCommand(-29).empty());
}

TEST_F(LoginScreenTest, AcceptedLoginIsRememberedOrForgotten) {
    const std::string password = "Secret-Pass9";
    auto login = showLogin();
    login->accountField->setText(" Player@Example.com ");
    login->passwordField->setText(" " + password + " ");
    login->savePassword();
    // The record "check" holds 1 when the account is to be remembered and 2 when it is to be
    // forgotten.
    EXPECT_EQ(RecordStore::loadInt("check"), 1);
    EXPECT_EQ(RecordStore::loadString("acc"), "player@example.com");
    // The password logs in again as typed, so it keeps its capitals.
    EXPECT_EQ(RecordStore::loadString("pass"), password);
    // Reads the record's file directly, past loadString(), because the point is the bytes on disk:
    // the typed password must not appear among them.
    std::ifstream file(std::filesystem::path(RecordStore::getDataPath()) / "pass", std::ios::binary);
    ASSERT_TRUE(file);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored.find(password), std::string::npos);
    // A new screen reads them back.
    EXPECT_EQ(showLogin()->passwordField->getText(), password);

    login = showLogin();
    // Forgetting replaces the saved account and password with empty text, and the next screen
    // starts with the option off.
    login->rememberPassword = false;
    login->savePassword();
    EXPECT_EQ(RecordStore::loadInt("check"), 2);
    EXPECT_EQ(RecordStore::loadString("acc"), "");
    EXPECT_EQ(RecordStore::loadString("pass"), "");
    EXPECT_FALSE(showLogin()->rememberPassword);
}

TEST_F(LoginScreenTest, RegistrationFormIsCheckedBeforeItIsConfirmed) {
    struct Case {
        int8_t language;
        const char* account;
        const char* password;
        std::string expected;  // the error, or the account line of the confirmation
    };
    // A leading line break marks the cases that expect the confirmation; it is cut off again
    // before the texts are compared.
    const std::string confirm = "\n";
    // Empty input is reported first, then the length, then the form. "abcd" has 4 characters and
    // is too short; "abcde" has 5 and fails only as an email. Accounts of digits are judged as
    // phone numbers: 10 digits pass, 7 and 13 do not. Language 2 refuses even the 10 digits. The
    // texts are copied when the table is built, before the loop changes the language.
    const Case cases[] = {
        {1, "", "pw", "You didn't enter you email or phone number."},
        {1, "abcde@x.com", "", "You didn't enter password"},
        {1, "abcd", "pw", "Account name must be longer than 5 character"},
        {1, "abcde", "pw", TextTable::invalidEmailText},  // five characters pass the length check
        {1, "0912345678", "pw", confirm + "Phone number: 0912345678"},
        {1, "8491234567890", "pw", TextTable::invalidPhoneText},
        {1, "1234567", "pw", TextTable::invalidPhoneText},
        {1, "a@bcom", "pw", TextTable::invalidEmailText},
        {1, "me@example.com", "pw", confirm + "Email: me@example.com"},
        {2, "0912345678", "pw", "Email tidak valid"},
    };
    for (const Case& c : cases) {
        TextTable::setLanguage(c.language);
        const auto login = showLogin();
        login->enterRegisterMode();
        login->accountField->setText(c.account);
        login->passwordField->setText(c.password);
        login->perform(2002, nullptr);
        const bool confirms = c.expected.front() == '\n';
        // An error dialog may have no left command, so the pointer is tested before its action is
        // compared with 4000, the accepting one.
        const auto& accept = MainCanvas::messageDialog->left;
        EXPECT_EQ(accept && accept->action == 4000, confirms) << c.account;
        if (confirms) {
            EXPECT_NE(dialogText().find(c.expected.substr(1)), std::string::npos) << dialogText();
        } else {
            // An error has to begin the dialog text, while the account line of a confirmation may
            // stand anywhere in it.
            EXPECT_EQ(dialogText().rfind(c.expected, 0), 0u) << c.account << " -> " << dialogText();
        }
        // The typed values stay for a correction.
        EXPECT_EQ(login->accountField->getText(), c.account);
    }
    // The language is static, and the last case leaves it at 2.
    TextTable::setLanguage(1);
}

TEST_F(LoginScreenTest, ConfirmedRegistrationTakesOverTheGuestAccount) {
    RecordStore::saveString("userAo0", "guest7");
    const auto login = showLogin();
    login->enterRegisterMode();
    login->accountField->setText("me@example.com");
    login->passwordField->setText("Hidden-99");
    login->perform(2002, nullptr);
    // The confirmation never shows the password itself.
    EXPECT_EQ(dialogText().find("Hidden-99"), std::string::npos);
    ASSERT_NE(MainCanvas::messageDialog->left, nullptr);
    // Accepting sends the registration: first byte 1, the account and password, then the guest's
    // name and "a", the same pair that a guest login sends.
    MainCanvas::messageDialog->left->perform();
    const auto sent = capture.withCommand(-29);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(bytesOf(sent.front().payload),
              cat({B(1), UTF("me@example.com"), UTF("Hidden-99"), UTF("guest7"), UTF("a")}));
    EXPECT_EQ(dialogText(), "Registering");
    // The account is stored as soon as the request goes out; the server has not answered at this
    // point.
    EXPECT_EQ(RecordStore::loadString("acc"), "me@example.com");
    EXPECT_EQ(RecordStore::loadString("pass"), "Hidden-99");
}

TEST_F(LoginScreenTest, RegisterCommandOfTheGameMenuClosesTheSessionAndShowsRegisterMode) {
    screen->switchToMe();
    // The session must be open first, or the close awaited below would prove nothing.
    ASSERT_TRUE(server.waitForClient());
    MainCanvas::panel = std::make_shared<TabPanel>();
    MainCanvas::panel->isShow = true;
    SoundEffects::backToLoginScreen();
    EXPECT_TRUE(server.waitForClientClose());
    EXPECT_FALSE(MainCanvas::panel->isShow);
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::currentScreen);
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->registerMode);
    // The soft keys are compared after an update, once the screen has set them for register mode.
    login->update();
    EXPECT_EQ(login->center, login->registerCommand);
    EXPECT_EQ(login->left, login->cancelCommand);
}

TEST_F(LoginScreenTest, GuestLeavingItsAccountForgetsItAfterTheWarning) {
    RecordStore::saveString("acc", "x");
    RecordStore::saveString("pass", "y");
    MainCanvas::panel = std::make_shared<TabPanel>();
    const auto login = showLogin();
    login->guestLogin = true;
    login->openGuestPrompt();
    EXPECT_EQ(dialogText(),
              "You will lost your account forever if you change to another account,do you agree ?");
    // The left command agrees to the warning. It empties both records and ends guest mode, but the
    // login screen stays, ready for another account.
    MainCanvas::messageDialog->left->perform();
    EXPECT_EQ(RecordStore::loadString("acc"), "");
    EXPECT_EQ(RecordStore::loadString("pass"), "");
    EXPECT_FALSE(login->guestLogin);
    EXPECT_TRUE(login->accountField->getText().empty());
    EXPECT_EQ(MainCanvas::currentScreen, login);
}

TEST_F(LoginScreenTest, ReloginCountdownLogsInAgainAfterThreeSeconds) {
    // Created before nowMillis() is read, so that the countdown starts and runs on the same clock.
    testsupport::FakeClock clock;
    RecordStore::saveString("acc", "player");
    RecordStore::saveString("pass", "pw");
    screen->switchToMe();
    ASSERT_TRUE(server.waitForClient());
    const auto login = showLogin();
    LoginScreen::reloginSeconds = 3;
    LoginScreen::reloginLastTick = LoginScreen::reloginStart = SysUtil::nowMillis();
    for (int second = 0; second < 3; ++second) {
        // With no time passed, this update must change nothing. After 1000 ms the next one takes a
        // second off, so the count goes 3, 2, 1, 0, and on reaching 0 the old session is closed
        // and the login sent.
        login->update();
        EXPECT_TRUE(capture.withCommand(-29).empty()) << second;
        clock.advance(1000);
        login->update();
    }
    EXPECT_EQ(LoginScreen::reloginSeconds, 0);
    EXPECT_TRUE(server.waitForClientClose());
    ASSERT_EQ(capture.withCommand(-29).size(), 1u);
    // No more tries once it has run out.
    clock.advance(5000);
    login->update();
    EXPECT_EQ(capture.withCommand(-29).size(), 1u);
}

TEST_F(LoginScreenTest, UpAndDownMoveTheFocusUnlessAGuestIsPlaying) {
    struct Case {
        bool guest, registerMode;
        bool markMoves;
    };
    // For a guest outside register mode the index still moves, but the password field never gets
    // the focus.
    for (const Case c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
        const auto login = showLogin();
        login->guestLogin = c.guest;
        login->registerMode = c.registerMode;
        login->accountField->setFocus(true);
        for (const int key : {22, 21, 16}) {
            const int32_t before = login->focusIndex;
            MainCanvas::isKeyPressed.at(static_cast<size_t>(key)) = true;
            login->updateKey();
            // With two fields, each of these keys flips the index: from 0, key 22 gives 1, 21
            // gives 0 and 16 gives 1 again.
            EXPECT_EQ(login->focusIndex, 1 - before) << key;
            EXPECT_FALSE(MainCanvas::isKeyPressed.at(static_cast<size_t>(key)));
            EXPECT_EQ(login->passwordField->isFocused, c.markMoves && login->focusIndex == 1) << key;
        }
    }
}

TEST_F(LoginScreenTest, GameDataRequestWaitsForEveryDataCheck) {
    const auto login = showLogin();
    // The request for game data is due, but it must be held back while the map check is still
    // pending.
    LoginScreen::loginDataPending = true;
    LoginScreen::mapDataCheckPending = true;
    login->update();
    EXPECT_TRUE(capture.withCommand(-38).empty());
    LoginScreen::mapDataCheckPending = false;
    login->update();
    // The second update shows that the request goes out once, since sending it clears
    // loginDataPending.
    login->update();
    EXPECT_EQ(capture.withCommand(-38).size(), 1u);
    EXPECT_FALSE(LoginScreen::loginDataPending);
}
